#pragma once
// A top-level window of the program as the window mapper moves it on and
// off the screen: a screen's window, a message box or a pop-up menu. The
// window tree decides; a mapped window only carries out, each kind in its
// own way (a screen's window placed by its design, a box in the middle of
// the screen, a menu at the pointer).
#include <QWidget>
#include <vector>

#include "desktop/model/window_tree.h"

namespace zk::desktop {

class ScreenWindow;

class MappedWindow {
 public:
    struct Placing {
        // The window it is kept above, or null.
        ScreenWindow* owner = nullptr;
        // The window a strip stands by, or null.
        ScreenWindow* anchor = nullptr;
        // The screens' windows on the screen now, which a window opening
        // right over one's title bar moves clear of.
        std::vector<const ScreenWindow*> others{};
        WindowLook look;
        bool activate = false;
    };

    explicit MappedWindow(WindowId id) : id_(id) {}
    virtual ~MappedWindow() = default;
    MappedWindow(const MappedWindow&) = delete;
    MappedWindow& operator=(const MappedWindow&) = delete;

    WindowId id() const { return id_; }
    virtual QWidget& widget() = 0;

    // On the screen for the first time since it was last off it.
    virtual void map(const Placing& placing) = 0;
    // Back on the screen above `owner`, where it stood, without the focus.
    virtual void mapAgain(ScreenWindow* owner, const WindowLook& look) = 0;
    virtual void takeOff() { widget().hide(); }
    // Shown again while on the screen: to the front, taking the focus
    // where `activate`.
    virtual void bringToFront(bool activate) {
        if (!widget().isVisible()) return;
        widget().raise();
        if (activate) widget().activateWindow();
    }

 private:
    WindowId id_;
};

// Each window of the program, a screen's window made anew for a screen
// loaded again among them, is told apart by a number of its own.
WindowId newWindowId();

// The desktop learns the window's owner (on X11, WM_TRANSIENT_FOR) before
// the window is mapped: both get their native windows first.
void tellOwner(QWidget& window, QWidget* owner);

}  // namespace zk::desktop
