#pragma once
// The program's windows as the desktop is to see them: which stand on the
// screen, which window each is kept above (its owner), which stay on top,
// how each looks to the desktop, and which the program raises itself.
// Every decision about how the program's windows stand among one another
// is made here. The front end reports what the program shows, hides and
// unloads, what the learner brings to the front and where the focus goes;
// at the end of each action it asks for the steps that take the desktop
// there, and carries them out in their order, which no desktop trips over:
//  - an owner never changes while its window is on the screen;
//  - a window is mapped only above owners that are all on the screen, each
//    above the owner it was mapped above: a relation that names a window
//    gone is one a desktop may abort on;
//  - the windows that leave go first, each before its owner; then the
//    windows mapped anew, each after its owner; no window twice.
// Plain C++: no Qt, no X.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace zk::desktop {

using WindowId = int;
inline constexpr WindowId NoWindow = 0;

// What a window is; it does not change.
enum class WindowKind {
    Plain,       // a window with a title bar, kept above the window it is shown from
    Main,        // maximised by its design: a main window of its own, which strips stand by
    Strip,       // no border, placed by its design beside the main window; takes no keys
    Borderless,  // no border, no place of its own: stands alone
    Box,         // a message box: above the window it asks from, or alone, until answered
    Menu,        // a pop-up menu: over the window it opened in, and gone with it
};

// Other windows may be kept above it: a screen's window with a title bar.
bool canOwn(WindowKind kind);
// Kept above no other window, unless it stays on top.
bool standsAlone(WindowKind kind);
// A message box or a menu: it belongs to the window it opened over,
// topmost or not, and stays over everything.
bool opensOver(WindowKind kind);

// What the desktop does itself, as the plan must know it.
struct DesktopTraits {
    // It keeps a window that stays on top above the others, in its own
    // layer and in the order the user raised it there (on X11,
    // _NET_WM_STATE_ABOVE). Elsewhere such a window is kept as the child
    // of the window it belongs to, and the program raises it again itself.
    bool keepsAbove = false;
    // A strip stands outside the window manager's hands: one that places
    // a window kept above another where it likes, and hands it the keys.
    bool stripsBypassManager = false;
};

// How the desktop is told the window stands, before each map.
struct WindowLook {
    bool dialog = false;  // kept above its owner, as a dialog is
    bool staysOnTop = false;
    bool bypassesManager = false;
    bool takesFocus = true;
    bool operator==(const WindowLook&) const = default;
};

struct WindowStep {
    enum class Kind {
        TakeOff,   // off the screen
        MapAgain,  // back on the screen above `owner`, where it stood, not taking the focus
        Map,       // on the screen above `owner`; a strip by `anchor`
        Raise,     // shown again while on the screen: to the front
        Release,   // unloaded and off the screen: its window may go
    };
    Kind kind;
    WindowId window;
    WindowId owner = NoWindow;
    WindowId anchor = NoWindow;
    WindowLook look{};
    // Map: the desktop may give it the focus, as to any new window; Raise:
    // it takes the focus.
    bool activate = false;
    bool operator==(const WindowStep&) const = default;
};

// Who acted, for the windows the action shows.
struct Action {
    // The window the learner was in (or whose title bar was closed) as the
    // action began, or the window that has the focus now.
    WindowId learner = NoWindow;
    // The learner's own action: where its window went meanwhile, the first
    // window shown takes its place. A timer's windows take nobody's place.
    bool byLearner = false;
    // One of the program's windows has the focus: a window a timer shows
    // again comes to the front only then, never over another program.
    bool programFocused = true;
};

class WindowTree {
 public:
    // A window made for a screen, a box or a menu, not yet shown.
    void add(WindowId id, WindowKind kind);
    void show(WindowId id);
    void hide(WindowId id);
    // Unloaded, answered or closed: the window leaves the screen and is
    // released.
    void remove(WindowId id);
    // A shown window that comes to stay on top (or no longer does) is
    // mapped anew.
    void setTopmost(WindowId id, bool topmost);
    // Its size, for the choice of the main window a strip stands by.
    void setArea(WindowId id, int area);
    // A topmost window came to the front of the others (clicked).
    void broughtToFront(WindowId id);
    // A window took the focus. True when the topmost windows are to be
    // raised again over it (see raiseOrder).
    bool focusMovedTo(WindowId id);

    // The steps from what the desktop was told last to what the program
    // shows now.
    std::vector<WindowStep> plan(const Action& action, const DesktopTraits& desktop);
    // The windows the program raises itself, in this order, after steps or
    // a change of focus: where the desktop does not keep them above, the
    // topmost windows in the order they came to the front, then an open
    // message box over them.
    std::vector<WindowId> raiseOrder(const DesktopTraits& desktop) const;
    // Those of them the program raises again when the window manager has
    // put a frame above them: the strips that stand outside its hands,
    // which it never raises over its frames itself.
    std::vector<WindowId> raiseOverFrames(const DesktopTraits& desktop) const;

    bool known(WindowId id) const { return windows_.contains(id); }
    // To be on the screen: shown, and not closed with its owner (a menu).
    bool shows(WindowId id) const { return stands(id); }
    bool mapped(WindowId id) const;
    bool topmost(WindowId id) const;
    WindowId owner(WindowId id) const;
    // The mapped topmost windows in the order they were brought to the
    // front, the frontmost last; those never brought there first.
    std::vector<WindowId> topmostInOrder() const;

 private:
    struct Window {
        WindowKind kind = WindowKind::Plain;
        bool wanted = false;
        bool gone = false;
        bool topmost = false;
        // What the desktop was told.
        bool mapped = false;
        WindowId owner = NoWindow;
        WindowId anchor = NoWindow;
        // Asked for since the last plan.
        bool remap = false;
        int area = 0;
    };
    struct Planning;

    // The phases of a plan, in their order.
    void findSuccession(Planning& p) const;
    void findWindowsToMapAgain(Planning& p);
    void takeOffLeavingWindows(Planning& p);
    void chooseOwners(Planning& p);
    void mapInOrder(Planning& p);
    void raiseWindowsShownAgain(Planning& p);
    void releaseRemovedWindows(Planning& p);

    Window* find(WindowId id);
    const Window* find(WindowId id) const;
    bool stands(WindowId id) const;
    WindowId nearestStanding(WindowId from) const;
    WindowId mainWindow(WindowId except) const;
    WindowId ownerFor(WindowId id, WindowId active, const Planning& p) const;
    WindowId ownerOf(WindowId id, const Planning& p) const;
    bool topmostStands() const;
    WindowLook lookOf(WindowId id, WindowId owner, const DesktopTraits& desktop) const;
    int depth(WindowId id) const;

    std::map<WindowId, Window> windows_;
    // The windows shown since the last plan, in order.
    std::vector<WindowId> shownOrder_;
    std::vector<WindowId> frontOrder_;
};

}  // namespace zk::desktop
