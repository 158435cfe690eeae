// A message box whose window a timer of another screen unloads while the
// box is open (box_owner_gone.h), under a real window manager and clicked
// by the learner's mouse: the program goes on, the box stays on the screen
// as the window manager has it, above a window it shows or alone, and the
// handler that asked gets the answer of the button clicked.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QPointer>
#include <QTest>
#include <cstdlib>

#include "box_owner_gone.h"
#include "window_manager_view.h"

using namespace zk::testing;

namespace {

bool viewable(xcb_window_t window) {
    xcb_connection_t* c = x11();
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool on = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return on;
}

// What is wrong with how the box stands, as the program and the X server
// have it, or empty.
std::string standingOnX(const QMessageBox& box) {
    if (std::string fault = boxStandingFault(box); !fault.empty()) return fault;
    if (!managed(id(&box))) return "the window manager does not show the box";
    // Qt makes a dialog without an owner transient for the program's
    // group, its client leader, which is never shown.
    const auto owner = values(id(&box), "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
    const auto group = values(id(&box), "WM_CLIENT_LEADER", XCB_ATOM_WINDOW);
    if (!owner.empty() && owner.front() != XCB_WINDOW_NONE && owner != group &&
        !viewable(owner.front())) {
        return "the box is transient for a window off the screen";
    }
    return {};
}

// A click on the button by the learner's mouse. Weston's window manager
// for XWayland (which keeps no stacking list) places the windows at random,
// one over the other's buttons, and its XWayland's pointer does not always
// follow: there, through the front end.
void click(QAbstractButton* button, const char* what) {
    ASSERT_NE(button, nullptr) << what;
    if (supported("_NET_CLIENT_LIST_STACKING")) {
        clickWidget(button, what);
    } else {
        button->click();
    }
}

}  // namespace

TEST(BoxOwnerGoneOnX, TheBoxStaysOpenAndAnswersWhenATimerUnloadsItsWindow) {
    if (!windowManagerRuns()) GTEST_SKIP() << "no window manager runs";
    const struct {
        const char* what;
        const char* first;
        const char* shows;  // the first window's button that shows the second
    } roads[] = {
        {"the asking window kept above the timer's", "Keeper", "Command1"},
        {"the timer's window kept above the asking one", "Asker", "Command2"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        BoxOwnerGoneDesk desk;
        desk.program.start(road.first);
        ASSERT_TRUE(shownByManager(desk.window(road.first), road.first));
        click(desk.widget<QAbstractButton>(road.shows, road.first), road.shows);
        ASSERT_TRUE(shownByManager(desk.window("Asker"), "Asker") &&
                    shownByManager(desk.window("Keeper"), "Keeper"));

        std::string standing = "no box opened";
        whenMessageBoxOpens([&](QMessageBox& opened) {
            const QPointer<QMessageBox> box(&opened);
            if (!QTest::qWaitFor([&] { return !desk.program.screen("Asker").loaded(); }, 5000)) {
                standing = "Asker was not unloaded";
            } else if (!box) {
                standing = "the box went with its window";  // and exec() uses it still
                return;
            } else {
                // Taken off and mapped again, it waits on the window manager.
                (void)QTest::qWaitFor([&] { return !box || standingOnX(*box).empty(); }, 5000);
                standing = box ? standingOnX(*box) : "the box went after its window";
            }
            if (!box) return;
            click(box->button(QMessageBox::No), "否");
            // Should the mouse not reach it, the box still closes, and the
            // test goes on.
            if (box && box->isVisible()) box->button(QMessageBox::No)->click();
        });
        click(desk.widget<QAbstractButton>("Command1", "Asker"), "Command1");

        EXPECT_EQ(standing, "");
        EXPECT_EQ(desk.unloads, 1);
        EXPECT_EQ(desk.answers, std::vector<int>{BoxOwnerGoneDesk::kNo});
        letEverythingAnswer();
        EXPECT_TRUE(windowManagerRuns()) << "the window manager went down";
        EXPECT_TRUE(shownByManager(desk.window("Keeper"), "Keeper"));
    }
}
