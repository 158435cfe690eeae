#pragma once
// What the desktop's window manager does by its nature, as the windows and
// the placement rules must know it. Plain C++: no Qt, no X.

namespace zk::desktop {

struct ManagerTraits {
    // It keeps a window that stays on top above the others, in its own
    // layer and in the order the user raised it there (on X11,
    // _NET_WM_STATE_ABOVE; every common one does; elsewhere the desktops
    // whose stay-on-top Qt hands to the system). Where it does not, a
    // window that must stay above another is kept as that window's child,
    // and the program raises its topmost windows again itself.
    bool keepsAbove = false;
    // It tells the area it leaves free for windows (Qt's available
    // geometry): on X11, _NET_WORKAREA.
    bool tellsWorkArea = true;
    // It moves a window when asked to. One that keeps a window where it put
    // it only lets it change its size.
    bool movesWindows = true;
    // It says when the button of its own frame restores a window. One that
    // does not leaves the window reading maximised after.
    bool saysRestores = true;
    // It places a window kept above another where it likes and hands it the
    // keys at every click into the other: a strip (the countdown by the
    // paper) stands outside its hands instead, where X has it, above the
    // others, taking no keys.
    bool placesKeptWindows = false;
};

}  // namespace zk::desktop
