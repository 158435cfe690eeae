#pragma once
// Another program on the learner's desktop, beside this one: xmessage,
// found in the window manager's stacking list, that the learner can bring
// to the front or keep above.
#include <xcb/xcb.h>

#include <QProcess>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "window_manager_view.h"

namespace zk::testing {

// Another program's window, found in the window manager's stacking list.
struct OtherProgram {
    QProcess process;
    xcb_window_t window = 0;
    OtherProgram() {
        // Taking the focus like any program (Xt's shells decline it).
        process.start(QStringLiteral("xmessage"),
                      {"-name", "zk-other-program", "-xrm", "*input: true", "-geometry", "+0+0",
                       "another program"});
        // Up once the window manager lists it; window stays 0 otherwise.
        (void)QTest::qWaitFor(
            [this] {
                for (uint32_t w : stacking()) {
                    if (isOther(w)) window = w;
                }
                return window != 0;
            },
            5000);
    }
    ~OtherProgram() {
        process.kill();
        process.waitForFinished();
    }
    // The user brings it to the front, as from the taskbar: an activation
    // asked for by a pager, which window managers grant as the user's own.
    void bringToFront() const {
        xcb_connection_t* c = x11();
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = atom("_NET_ACTIVE_WINDOW");
        request.data.data32[0] = 2;  // a pager
        request.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(c);
    }
    // Kept above by the window manager at the user's request (as
    // `wmctrl -b add,above` does it), and brought to the front as the user
    // would who has just asked for it. True once its state says so and it
    // has the focus.
    bool keepAbove() const {
        QProcess::execute(QStringLiteral("wmctrl"),
                          {"-i", "-r", QString::number(window), "-b", "add,above"});
        if (!QTest::qWaitFor([this] { return hasState(window, "_NET_WM_STATE_ABOVE"); }, 5000)) {
            return false;
        }
        bringToFront();
        return windowManagerCaughtUp() && focused();
    }
    bool focused() const { return activeWindow() == window; }
    // The window manager gives it the focus: its own list says so. Asked of
    // the X server alone, without letting the program see its events.
    bool focusedUntouched() const {
        for (int round = 0; round < 500; ++round) {
            if (focused()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Its instance name, the first of the two strings of WM_CLASS.
    static bool isOther(xcb_window_t w) {
        xcb_connection_t* c = x11();
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
        std::string names;
        if (reply) {
            names.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        }
        std::free(reply);
        return names.c_str() == std::string("zk-other-program");
    }
};

}  // namespace zk::testing
