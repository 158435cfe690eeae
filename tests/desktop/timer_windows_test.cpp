// Windows a timer shows are nobody's action: they take no window's place
// and no focus from wherever the learner is, even while a message box of
// the learner's action waits.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include "placement_desk.h"

using namespace zk::testing;
using exam::EventKind;
using exam::timer;

namespace {

// A screen whose timer, once the screen is loaded, runs `act` once.
class ClockScreen : public exam::Screen {
 public:
    ClockScreen(exam::Program& program, std::string name, std::function<void(Screen&)> act)
        : Screen(program, std::move(name), design()) {
        on("Timer1", EventKind::Timer, [this, act = std::move(act)](const exam::EventArgs&) {
            ctl("Timer1").setEnabled(false);
            act(*this);
        });
    }

 private:
    static exam::ScreenDesign design() {
        exam::ScreenDesign d = windowDesign(WindowBorder::FixedSingle);
        d.add(timer("Timer1", 100));
        return d;
    }
};

struct ClockDesk : PlacementDesk {
    void addClock(std::function<void(Screen&)> act) {
        program.registerScreen("Clock", [act](exam::Program& p, const std::string& n) {
            return std::make_unique<ClockScreen>(p, n, act);
        });
    }
};

ScreenDesign withButton(ScreenDesign d) {
    d.add(exam::button("Command1").at(120, 120, 1200, 375).text("按钮"));
    return d;
}

}  // namespace

TEST(TimerWindows, ATimersWindowDuringAMessageBoxTakesNoPlaceOfTheLearners) {
    // The learner's window hides itself and asks; while the box waits, the
    // timer takes a window away from under another and shows a reminder.
    ClockDesk desk;
    desk.add("Owner", withButton(windowDesign(WindowBorder::FixedSingle, 300, 300)),
             [](Screen& s) { s.form("Child").Show(); });
    desk.add("Child", windowDesign(WindowBorder::FixedSingle, 900, 900));
    desk.add("Drill", withButton(windowDesign(WindowBorder::FixedSingle, 2000, 1500)),
             [](Screen& s) {
                 s.Hide();
                 s.form("Clock").Hide();  // loaded, its timer running
                 s.MsgBox("还有四分钟");
             });
    desk.add("Reminder", windowDesign(WindowBorder::FixedSingle, 2500, 2500));
    desk.addClock([](Screen& s) {
        s.form("Owner").Hide();
        s.form("Reminder").Show();
    });
    ScreenWindow* owner = desk.showActive("Owner");
    ASSERT_NE(owner, nullptr);
    qobject_cast<QAbstractButton*>(owner->controlWidget("Command1"))->click();
    ASSERT_EQ(desk.window("Child")->owner(), owner);

    ScreenWindow* drill = desk.showActive("Drill");
    ASSERT_NE(drill, nullptr);
    bool reminded = false;
    whenMessageBoxOpens([&](QMessageBox& box) {
        reminded = QTest::qWaitFor(
            [&] { return desk.window("Reminder") && desk.window("Reminder")->isVisible(); });
        box.button(QMessageBox::Ok)->click();
    });
    qobject_cast<QAbstractButton*>(drill->controlWidget("Command1"))->click();
    ASSERT_TRUE(reminded) << "the timer showed no reminder while the box waited";
    ScreenWindow* reminder = desk.window("Reminder");
    EXPECT_EQ(reminder->owner(), nullptr);
    ASSERT_TRUE(desk.window("Child")->isVisible());
    EXPECT_EQ(desk.window("Child")->owner(), nullptr)
        << "the child of the window the timer hid went above the reminder";
}

TEST(TimerWindows, ATimerShowingAShownWindowAgainTakesNoFocus) {
    ClockDesk desk;
    desk.add("Notice", windowDesign(WindowBorder::FixedSingle, 300, 300));
    desk.addClock([](Screen& s) { s.form("Notice").Show(); });
    ASSERT_NE(desk.showActive("Notice"), nullptr);
    // The learner turns to another window, not the program's.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &elsewhere; }));
    desk.program.screen("Clock").Hide();  // loaded, its timer running
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !desk.program.screen("Clock").ctl("Timer1").enabled(); }));
    settle(50);
    EXPECT_EQ(QApplication::activeWindow(), &elsewhere) << "the notice took the focus";
}
