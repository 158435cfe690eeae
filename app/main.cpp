// Starts the program on its start screen in a real window.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "catalog/catalog.h"
#include "desktop/front_end.h"
#include "exam/shared/app_identity.h"

namespace {

bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fputs(
            "本程序需要图形桌面才能运行，但没有找到可用的显示器。\n"
            "This program needs a graphical desktop, and no display was found.\n",
            stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QString::fromUtf8(exam::identity::AppId));

    zk::desktop::FrontEnd frontEnd;
    exam::Program program(frontEnd);
    catalog::registerAllScreens(program);
    frontEnd.attach(program);
    try {
        program.start(catalog::StartScreen);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zikao-english: %s\n", e.what());
        return 1;
    }
    if (program.ended()) return 0;
    return QApplication::exec();
}
