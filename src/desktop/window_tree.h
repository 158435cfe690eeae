#pragma once
// The program's windows as the desktop is to see them: which stand on the
// screen, which window each is kept above (its owner), which stay on top.
// The front end tells it what the program shows, hides and unloads while it
// acts; at the end of the action it gives the steps that take the desktop
// there, in an order no desktop trips over:
//  - an owner never changes while its window is on the screen;
//  - a window is mapped only above owners that are all on the screen, each
//    above the owner it was mapped above: a desktop that finds a relation
//    naming a window gone (mutter does) may abort;
//  - the windows that leave go first, each before its owner; then the
//    windows mapped anew, each after its owner; no window twice.
// Plain C++: the front end carries the steps out on its windows.
#include <cstdint>
#include <map>
#include <vector>

namespace zk::desktop {

using WindowId = int;
inline constexpr WindowId NoWindow = 0;

// What a window is, from its design; it does not change.
struct WindowNature {
    // Has a title bar: other windows may be kept above it.
    bool bordered = true;
    // A main window of its own (maximised, or without a border): kept above
    // no other window, unless it stays on top.
    bool standsAlone = false;
    // A window without a border that the design places: it stands by the
    // program's main window and belongs to it.
    bool strip = false;
    // Maximised by its design: the first choice for the main window.
    bool maximized = false;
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
};

class WindowTree {
 public:
    // A window made for a screen, not yet shown.
    void add(WindowId id, WindowNature nature);
    void show(WindowId id);
    void hide(WindowId id);
    // The screen unloaded: the window leaves the screen and is released.
    void remove(WindowId id);
    // A shown window that comes to stay on top (or no longer does) is
    // mapped anew.
    void setTopmost(WindowId id, bool topmost);
    // Its size, for the choice of the main window a strip stands by.
    void setArea(WindowId id, int area);
    // A topmost window came to the front of the others (clicked).
    void broughtToFront(WindowId id);

    // The steps from what the desktop was told last to what the program
    // shows now. `desktopKeepsAbove`: the desktop keeps a topmost window
    // above the others itself; elsewhere it is kept so as its owner's child.
    std::vector<WindowStep> plan(const Action& action, bool desktopKeepsAbove);

    bool known(WindowId id) const { return windows_.contains(id); }
    bool mapped(WindowId id) const;
    bool topmost(WindowId id) const;
    WindowId owner(WindowId id) const;
    // The mapped topmost windows in the order they were brought to the
    // front, the frontmost last; those never brought there first.
    std::vector<WindowId> topmostInOrder() const;

 private:
    struct Window {
        WindowNature nature;
        bool wanted = false;
        bool gone = false;
        bool topmost = false;
        // What the desktop was told.
        bool mapped = false;
        WindowId owner = NoWindow;
        WindowId anchor = NoWindow;
        // Asked for since the last plan.
        bool remap = false;
        bool raise = false;
        int area = 0;
    };

    struct Planning;
    Window* find(WindowId id);
    const Window* find(WindowId id) const;
    bool stands(WindowId id) const;
    WindowId nearestStanding(WindowId from) const;
    WindowId mainWindow(WindowId except) const;
    WindowId ownerFor(WindowId id, WindowId active, bool keepsAbove,
                      const std::map<WindowId, WindowId>& owners) const;
    int depth(WindowId id) const;

    std::map<WindowId, Window> windows_;
    // The windows shown since the last plan, in order.
    std::vector<WindowId> shownOrder_;
    std::vector<WindowId> frontOrder_;
};

}  // namespace zk::desktop
