// How long the program takes to take a window off the screen, until it is
// idle again: for a window on the screen, one the learner has minimised and
// one the window manager took off the screen itself (on another
// workspace). Run on X11 under a window manager, as
// tools/hide_benchmark.sh does; prints the median and the longest of each.
// Not a timed test: the figures are for reading.
#include <xcb/xcb.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "sample_screen.h"
#include "window_manager_view.h"

using namespace zk::testing;

namespace {

int mapState(xcb_window_t window) {
    xcb_connection_t* c = x11();
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const int state = reply ? int{reply->map_state} : int{XCB_MAP_STATE_UNMAPPED};
    std::free(reply);
    return state;
}

int wmState(xcb_window_t window) {
    const auto state = values(window, "WM_STATE", atom("WM_STATE"));
    return state.empty() ? 0 : static_cast<int>(state.front());
}

// The learner minimises the window, as its title bar's button does.
bool minimise(xcb_window_t window) {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atom("WM_CHANGE_STATE");
    request.data.data32[0] = 3;  // IconicState
    xcb_send_event(x11(), 0, root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(x11());
    return QTest::qWaitFor([&] { return wmState(window) == 3; }, 5000);
}

// The window manager puts the window on another workspace, and takes it
// off the screen.
bool sendAway(xcb_window_t window) {
    QProcess::execute(QStringLiteral("wmctrl"), {"-i", "-r", QString::number(window), "-t", "1"});
    return QTest::qWaitFor([&] { return mapState(window) != XCB_MAP_STATE_VIEWABLE; }, 5000);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!x11() || !windowManagerRuns()) {
        std::fprintf(stderr, "hide benchmark: needs X11 and a window manager\n");
        return 77;
    }
    Desk desk;
    desk.frontEnd.setEndAction([] {});
    desk.program.start("Sample");
    struct Case {
        const char* what;
        bool (*prepare)(xcb_window_t);
    };
    const Case cases[] = {
        {"on the screen", [](xcb_window_t) { return true; }},
        {"minimised", minimise},
        {"on another workspace", sendAway},
    };
    const int rounds = 20;
    for (const Case& c : cases) {
        std::vector<qint64> times;
        for (int round = 0; round < rounds; ++round) {
            exam::Screen& sample = desk.program.screen("Sample");
            // Qt shows a window that was minimised when it left minimised
            // again; this one comes back as the learner left it before.
            if (auto* before = desk.window()) before->setWindowState(Qt::WindowNoState);
            sample.Show();
            auto* w = shownByManager(desk.window(), "Sample");
            if (!w || !c.prepare(id(w))) {
                std::fprintf(stderr, "hide benchmark: the window did not stand %s\n", c.what);
                return 1;
            }
            letEverythingAnswer();
            QElapsedTimer clock;
            clock.start();
            sample.Hide();
            // Idle again: the window is off the screen, and the program
            // takes events.
            while (w->isVisible() || mapState(id(w)) != XCB_MAP_STATE_UNMAPPED) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                if (clock.elapsed() > 5000) break;
            }
            times.push_back(clock.nsecsElapsed() / 1000);
        }
        std::sort(times.begin(), times.end());
        const double median = static_cast<double>(times[times.size() / 2]) / 1000.0;
        const double longest = static_cast<double>(times.back()) / 1000.0;
        std::printf("hiding a window %s: median %.1f ms, longest %.1f ms (%d rounds)\n", c.what,
                    median, longest, rounds);
    }
    return 0;
}
