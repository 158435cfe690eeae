#pragma once
// The frames a window manager puts the program's windows into, followed as
// the X server's events tell: whenever a frame is moved, sized, restacked
// or mapped, or how far it reaches beyond its window changes, those who
// asked are told. Qt hears only of its own windows, and a window manager
// may move a frame, or change it, without moving the window in it as Qt
// sees it. Only where Qt runs on X11.
#include <xcb/xcb.h>

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "desktop/x11/listeners.h"

namespace zk::desktop::x11 {

class FrameWatch : public QObject {
 public:
    // The watch of Qt's connection, which lives with the application.
    static FrameWatch& of(xcb_connection_t* c);

    // From now on; asked again before each map, as a window manager may
    // give a window a new frame.
    void follow(xcb_window_t window);
    // Calls `changed` whenever the frame of `window` changes, until
    // `context` goes.
    void onChange(xcb_window_t window, QObject* context, std::function<void()> changed);
    // What came to a frame.
    enum class Change {
        Found,  // the window was found in it, which may have stood a while
        Mapped,
        Configured,  // moved, sized or restacked by the window manager
        Extents,     // how far it reaches beyond the window
    };
    // Calls `changed` with the window whenever the frame of any window
    // followed changes, until `context` goes.
    using AnyChange = std::function<void(xcb_window_t window, Change change)>;
    void onAnyChange(QObject* context, AnyChange changed);

 private:
    explicit FrameWatch(xcb_connection_t* c);
    void watch(xcb_window_t window);
    void changed(xcb_window_t window, Change change);
    void gone(xcb_window_t window);

    struct Anyone {
        QPointer<QObject> context;
        AnyChange changed;
    };

    xcb_connection_t* connection_;
    xcb_atom_t extents_;
    std::set<xcb_window_t> followed_;
    // Windows of the program's a window manager has put into a frame.
    std::set<xcb_window_t> framed_;
    std::map<xcb_window_t, xcb_window_t> frames_;  // frame -> window
    std::map<xcb_window_t, Listeners> listeners_;
    std::vector<Anyone> anyone_;
};

}  // namespace zk::desktop::x11
