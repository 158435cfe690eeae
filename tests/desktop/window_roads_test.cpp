// Roads between windows that no screen of the program takes today, on which
// mutter went down: a window kept above another that leaves in the very
// action that shows a new window above the first. Each road runs under a
// real window manager, clicked as a learner's mouse clicks; the window
// manager must still run after it, and the new window be mapped once.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sample_screen.h"
#include "window_manager_view.h"

using zk::desktop::ScreenWindow;
using namespace zk::testing;

namespace {

using namespace exam;

class RoadScreen : public Screen {
 public:
    RoadScreen(Program& program, std::string name, ScreenDesign design,
               std::function<void(Screen&)> onClickOfCommand1)
        : Screen(program, std::move(name), std::move(design)) {
        onClick("Command1", [this, act = std::move(onClickOfCommand1)] { act(*this); });
    }
};

// How often the X server mapped each window of the program.
struct MapCounter : QAbstractNativeEventFilter {
    std::map<xcb_window_t, int> maps;
    MapCounter() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~MapCounter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    MapCounter(const MapCounter&) = delete;
    MapCounter& operator=(const MapCounter&) = delete;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (mapped->event == mapped->window) ++maps[mapped->window];
        }
        return false;
    }
};

struct RoadDesk : Desk {
    // A window with one button, "Command1", that runs `act`; each window a
    // little further down and right, so that each can be clicked.
    void add(const std::string& name, std::function<void(Screen&)> act) {
        ScreenDesign d;
        d.caption = name;
        d.border = WindowBorder::FixedSingle;
        d.left = 1500 + 900 * static_cast<int>(added_);
        d.top = 1500 + 900 * static_cast<int>(added_);
        d.clientWidth = 4800;
        d.clientHeight = 3000;
        d.add(button("Command1").at(1200, 1200, 1800, 500).text(name));
        ++added_;
        program.registerScreen(name, [d, act](Program& p, const std::string& n) {
            return std::make_unique<RoadScreen>(p, n, d, act);
        });
    }
    ScreenWindow* shown(const std::string& name) { return shownByManager(window(name), name); }
    xcb_window_t ownerOnX(const std::string& name) {
        const auto owner = values(id(window(name)), "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
        return owner.empty() ? xcb_window_t{XCB_WINDOW_NONE} : owner.front();
    }

 private:
    std::size_t added_ = 0;
};

}  // namespace

TEST(WindowRoads, AWindowShownWhileTheOwnerOfItsOwnerLeavesLeavesTheDesktopRunning) {
    if (!windowManagerRuns()) GTEST_SKIP() << "no window manager runs";
    struct Road {
        const char* what;
        // What the last window's button does, and the window it shows.
        std::function<void(Screen&)> act;
        const char* shows;
    };
    const Road roads[] = {
        {"B shows C and hides A",
         [](Screen& s) {
             s.form("C").Show();
             s.form("A").Hide();
         },
         "C"},
        {"B unloads A and shows C",
         [](Screen& s) {
             s.form("A").Unload();
             s.form("C").Show();
         },
         "C"},
        {"C, above B above A, hides itself and A and shows D",
         [](Screen& s) {
             s.form("C").Hide();
             s.form("A").Hide();
             s.form("D").Show();
         },
         "D"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        const bool viaC = road.shows == std::string("D");
        RoadDesk desk;
        desk.add("A", [](Screen& s) { s.form("B").Show(); });
        desk.add("B", viaC ? std::function<void(Screen&)>([](Screen& s) { s.form("C").Show(); })
                           : road.act);
        desk.add(
            "C", viaC ? road.act : [](Screen&) {});
        desk.add("D", [](Screen&) {});
        desk.program.start("A");
        clickOn(desk.shown("A"), "Command1");
        ASSERT_NE(desk.shown("B"), nullptr);
        ASSERT_EQ(desk.ownerOnX("B"), id(desk.window("A")));
        if (viaC) {
            clickOn(desk.window("B"), "Command1");
            ASSERT_NE(desk.shown("C"), nullptr);
        }

        MapCounter counter;
        const xcb_window_t b = id(desk.window("B"));
        clickOn(desk.window(viaC ? "C" : "B"), "Command1");
        ScreenWindow* shown = desk.shown(road.shows);
        ASSERT_NE(shown, nullptr);
        letEverythingAnswer();
        ASSERT_TRUE(windowManagerRuns()) << "the window manager went down";
        EXPECT_EQ(counter.maps[id(shown)], 1) << road.shows << " was not mapped once";
        EXPECT_EQ(desk.ownerOnX(road.shows), id(desk.window("B")));
        EXPECT_EQ(desk.ownerOnX("B"), xcb_window_t{XCB_WINDOW_NONE});
        // Mapped again, B kept its native window: one destroyed under the
        // window manager's hands is what it must not meet.
        EXPECT_EQ(id(desk.window("B")), b);
    }
}
