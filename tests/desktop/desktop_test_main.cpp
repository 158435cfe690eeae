// Runs the front-end tests inside one QApplication on the offscreen
// platform, so they need no display.
#include <gtest/gtest.h>

#include <QApplication>

namespace {

// The offscreen platform warns about every window feature it lacks (raising,
// keyboard grabs); those notes say nothing about the program.
QtMessageHandler standardHandler = nullptr;

void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (standardHandler) standardHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    standardHandler = qInstallMessageHandler(quietPlatformNotes);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
