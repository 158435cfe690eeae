// How the window tree works out the steps from what the desktop was told
// last to what the program shows now, phase by phase, and the owner each
// window is mapped above.
#include <algorithm>
#include <functional>

#include "desktop/model/window_tree.h"

namespace zk::desktop {

// What one plan works out, phase by phase.
struct WindowTree::Planning {
    const Action& action;
    const DesktopTraits& desktop;
    // The learner's window, where it stands once the action is done.
    WindowId learner = NoWindow;
    // The learner's window went in the learner's own action: the first
    // window shown takes its place (the successor), above the nearest
    // window it was kept above that stands (its heir).
    bool replaced = false;
    WindowId heir = NoWindow;
    WindowId successor = NoWindow;
    // Mapped anew.
    std::set<WindowId> again{};
    // Off the screen, in their order.
    std::vector<WindowId> off{};
    // Shown for the first time since they were last off the screen.
    std::vector<WindowId> fresh{};
    // Every window on the screen once the action is done, with its owner.
    std::map<WindowId, WindowId> owners{};
    std::vector<WindowStep> steps{};
};

std::vector<WindowStep> WindowTree::plan(const Action& action, const DesktopTraits& desktop) {
    Planning p{.action = action, .desktop = desktop};
    findSuccession(p);
    findWindowsToMapAgain(p);
    takeOffLeavingWindows(p);
    chooseOwners(p);
    mapInOrder(p);
    raiseWindowsShownAgain(p);
    releaseRemovedWindows(p);
    shownOrder_.clear();
    return std::move(p.steps);
}

void WindowTree::findSuccession(Planning& p) const {
    const WindowId learner = p.action.learner;
    p.learner = stands(learner) ? learner : NoWindow;
    p.replaced = p.learner == NoWindow && p.action.byLearner && learner != NoWindow;
    const Window* left = find(learner);
    p.heir = p.replaced && left ? nearestStanding(left->owner) : NoWindow;
}

// Mapped anew: a window asked to be, and one whose owner leaves or is
// mapped anew, above which its relation would name a window gone. A menu
// whose window leaves or is mapped anew closes instead.
void WindowTree::findWindowsToMapAgain(Planning& p) {
    for (const auto& [id, w] : windows_) {
        if (w.mapped && stands(id) && w.remap) p.again.insert(id);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [id, w] : windows_) {
            if (!w.mapped || !stands(id) || p.again.contains(id) || w.owner == NoWindow) continue;
            if (!stands(w.owner) || p.again.contains(w.owner)) grew = p.again.insert(id).second;
        }
    }
    std::erase_if(p.again, [this](WindowId id) {
        Window& w = *find(id);
        if (w.kind != WindowKind::Menu) return false;
        w.wanted = false;
        return true;
    });
}

// Off the screen: each window before the window it is kept above.
void WindowTree::takeOffLeavingWindows(Planning& p) {
    for (const auto& [id, w] : windows_) {
        if (w.mapped && (!stands(id) || p.again.contains(id))) p.off.push_back(id);
    }
    std::ranges::stable_sort(p.off, [this](WindowId a, WindowId b) { return depth(a) > depth(b); });
    for (WindowId id : p.off) p.steps.push_back({WindowStep::Kind::TakeOff, id});
}

void WindowTree::chooseOwners(Planning& p) {
    for (const auto& [id, w] : windows_) {
        if (w.mapped && stands(id) && !p.again.contains(id)) p.owners[id] = w.owner;
    }
    for (WindowId id : shownOrder_) {
        if (stands(id) && !find(id)->mapped) p.fresh.push_back(id);
    }
    for (WindowId id : p.fresh) {
        Window& w = *find(id);
        if (w.kind == WindowKind::Strip) w.anchor = mainWindow(id);
        const WindowId active = p.learner ? p.learner : p.successor ? p.successor : p.heir;
        p.owners[id] = ownerFor(id, active, p);
        if (p.replaced && p.successor == NoWindow) p.successor = id;
    }
    // Above its owner again where that stands; where it left, above the
    // window that took the learner's place, else the nearest window up the
    // line that stands.
    std::vector<WindowId> again(p.again.begin(), p.again.end());
    std::ranges::stable_sort(again, [this](WindowId a, WindowId b) { return depth(a) < depth(b); });
    for (WindowId id : again) {
        const WindowId was = find(id)->owner;
        WindowId active = NoWindow;
        if (was != NoWindow && stands(was)) {
            active = was;
        } else if (was != NoWindow) {
            active =
                p.successor != NoWindow && p.successor != id ? p.successor : nearestStanding(was);
        }
        p.owners[id] = ownerFor(id, active, p);
    }
}

// On the screen: each window after the window it is kept above.
void WindowTree::mapInOrder(Planning& p) {
    std::vector<WindowId> toMap(p.again.begin(), p.again.end());
    std::ranges::stable_sort(toMap, [this](WindowId a, WindowId b) { return depth(a) < depth(b); });
    toMap.insert(toMap.end(), p.fresh.begin(), p.fresh.end());
    std::set<WindowId> placed;
    const std::function<void(WindowId)> map = [&](WindowId id) {
        if (!placed.insert(id).second) return;
        const WindowId owner = p.owners[id];
        if (std::ranges::find(toMap, owner) != toMap.end()) map(owner);
        const Window& w = *find(id);
        const bool anew = p.again.contains(id);
        const WindowLook look = lookOf(id, owner, p.desktop);
        p.steps.push_back({.kind = anew ? WindowStep::Kind::MapAgain : WindowStep::Kind::Map,
                           .window = id,
                           .owner = owner,
                           .anchor = w.kind == WindowKind::Strip ? w.anchor : NoWindow,
                           .look = look,
                           .activate = !anew && look.takesFocus});
        if (!anew && w.topmost) broughtToFront(id);
    };
    for (WindowId id : p.off) find(id)->mapped = false;
    for (WindowId id : toMap) map(id);
    for (WindowId id : toMap) {
        Window& w = *find(id);
        w.mapped = true;
        w.owner = p.owners[id];
        w.remap = false;
    }
}

// Shown again while on the screen: to the front, with the focus in the
// learner's own action; a timer's only while the learner is in the program.
void WindowTree::raiseWindowsShownAgain(Planning& p) {
    if (!p.action.byLearner && !p.action.programFocused) return;
    for (WindowId id : shownOrder_) {
        const Window* w = find(id);
        if (!stands(id) || !w->mapped) continue;
        if (std::ranges::any_of(p.steps, [id](const WindowStep& s) { return s.window == id; })) {
            continue;
        }
        p.steps.push_back({.kind = WindowStep::Kind::Raise,
                           .window = id,
                           .activate = p.action.byLearner && w->kind != WindowKind::Strip});
        if (w->topmost) broughtToFront(id);
    }
}

void WindowTree::releaseRemovedWindows(Planning& p) {
    for (auto it = windows_.begin(); it != windows_.end();) {
        if (it->second.gone) {
            p.steps.push_back({WindowStep::Kind::Release, it->first});
            std::erase(frontOrder_, it->first);
            it = windows_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------- owners

// The program's main window: one its design maximises before any other,
// else the largest; always one with a title bar.
WindowId WindowTree::mainWindow(WindowId except) const {
    WindowId main = NoWindow;
    std::pair<bool, int> best{false, 0};
    for (const auto& [id, w] : windows_) {
        if (id == except || !stands(id) || !canOwn(w.kind)) continue;
        const std::pair<bool, int> rank{w.kind == WindowKind::Main, w.area};
        if (main == NoWindow || rank > best) {
            main = id;
            best = rank;
        }
    }
    return main;
}

// Its owner once the action is done, or as the desktop was told.
WindowId WindowTree::ownerOf(WindowId id, const Planning& p) const {
    if (auto it = p.owners.find(id); it != p.owners.end()) return it->second;
    const Window* known = find(id);
    return known ? known->owner : NoWindow;
}

// The window `id` is kept above when shown from `active`.
WindowId WindowTree::ownerFor(WindowId id, WindowId active, const Planning& p) const {
    const Window& self = *find(id);
    // What is opened from a strip belongs to the window the strip stands by.
    if (const Window* a = find(active); a && a->kind == WindowKind::Strip) active = a->anchor;
    if (opensOver(self.kind)) {
        active = nearestStanding(active);
    } else if (self.topmost) {
        // Kept above everything by the desktop where it can; where it
        // cannot, the child of the window it belongs to.
        if (p.desktop.keepsAbove) {
            active = NoWindow;
        } else if (self.kind == WindowKind::Strip) {
            active = self.anchor;
        }
    } else {
        // Never above a topmost window: the desktop would lift it to the
        // topmost windows' height, over them. What is opened from one stays
        // above the window that one was opened over.
        for (int hops = 0; active != NoWindow && topmost(active) && hops < 64; ++hops) {
            active = ownerOf(active, p);
        }
        if (standsAlone(self.kind)) active = NoWindow;
    }
    const Window* a = find(active);
    if (active == id || !a || !stands(active) || !canOwn(a->kind)) return NoWindow;
    // Never a circle.
    std::set<WindowId> seen;
    for (WindowId o = active; o != NoWindow && seen.insert(o).second; o = ownerOf(o, p)) {
        if (o == id) return NoWindow;
    }
    return active;
}

WindowLook WindowTree::lookOf(WindowId id, WindowId owner, const DesktopTraits& desktop) const {
    const Window& w = *find(id);
    return {.dialog = owner != NoWindow,
            // A message box stands above the topmost windows, which would
            // otherwise cover it.
            .staysOnTop = w.topmost || (w.kind == WindowKind::Box && topmostStands()),
            .bypassesManager = w.kind == WindowKind::Strip && desktop.stripsBypassManager,
            // A strip takes clicks, never the keys: the learner's typing
            // stays in the window it stands by.
            .takesFocus = w.kind != WindowKind::Strip};
}

}  // namespace zk::desktop
