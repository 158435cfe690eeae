// Runs the front-end tests inside one QApplication on the offscreen
// platform, so they need no display, and fails a test (or the run) on any
// warning of Qt's that nobody expected (qt_warnings.h).
#include <gtest/gtest.h>

#include <QApplication>

#include "qt_warnings.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    zk::testing::watchQtWarnings();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int status = [&] {
        QApplication app(argc, argv);
        return RUN_ALL_TESTS();
    }();
    // Listing the tests runs none: what Qt said while starting is for the
    // tests' own run to judge.
    if (GTEST_FLAG_GET(list_tests)) return status;
    return zk::testing::reportQtWarningsOutsideTests() ? 1 : status;
}
