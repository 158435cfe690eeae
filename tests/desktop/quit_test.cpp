// When the desktop asks the application to quit (the session ends, the
// platform's own quit), the program ends at once: every window goes, no
// screen's title-bar handler runs, and the event loop returns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "catalog/catalog.h"
#include "desktop/front_end.h"
#include "sample_screen.h"

using zk::testing::settle;

namespace {

// Runs the event loop until it is quit; a loop still running after two
// seconds is ended with 7, so a refused quit fails instead of hanging.
int runUntilQuit() {
    QTimer::singleShot(50, qApp, [] { QCoreApplication::quit(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    watchdog.start(2000);
    return QApplication::exec();
}

}  // namespace

TEST(Quit, ApplicationQuitEndsTheProgramWithTheCountdownOnView) {
    zk::desktop::FrontEnd frontEnd;
    exam::Program program(frontEnd);
    catalog::registerAllScreens(program);
    frontEnd.attach(program);
    program.start(catalog::StartScreen);
    ASSERT_TRUE(program.click("Form1", "Command4"));
    ASSERT_TRUE(program.click("Form21", "Option1", 1));
    ASSERT_TRUE(program.click("Form21", "Command4"));
    ASSERT_TRUE(program.click("Form10", "Command2"));
    ASSERT_TRUE(program.screen("Form20").visible());
    ASSERT_TRUE(program.screen("Form28").visible());

    EXPECT_EQ(runUntilQuit(), 0);
    EXPECT_TRUE(program.ended());
    // Quitting is not the learner closing each window: the paper stays as
    // it was rather than being unloaded by its own close handler.
    EXPECT_TRUE(program.screen("Form28").loaded());
    settle();
}

TEST(Quit, ApplicationQuitRunsNoCloseHandler) {
    zk::testing::Desk desk;
    desk.program.start("Sample");
    desk.program.screen("Other").Show();
    EXPECT_EQ(runUntilQuit(), 0);
    EXPECT_TRUE(desk.program.ended());
    EXPECT_TRUE(desk.program.screen("Sample").loaded());
    EXPECT_TRUE(desk.program.screen("Other").loaded());
    settle();
}
