#include "desktop/window_tree.h"

#include <algorithm>
#include <functional>
#include <set>

namespace zk::desktop {

void WindowTree::add(WindowId id, WindowNature nature) {
    if (id == NoWindow) return;
    windows_[id] = Window{.nature = nature};
}

void WindowTree::show(WindowId id) {
    Window* w = find(id);
    if (!w || w->gone) return;
    w->wanted = true;
    std::erase(shownOrder_, id);
    shownOrder_.push_back(id);
}

void WindowTree::hide(WindowId id) {
    if (Window* w = find(id)) w->wanted = false;
    std::erase(shownOrder_, id);
}

void WindowTree::remove(WindowId id) {
    Window* w = find(id);
    if (!w) return;
    w->wanted = false;
    w->gone = true;
    std::erase(shownOrder_, id);
}

void WindowTree::setTopmost(WindowId id, bool topmost) {
    Window* w = find(id);
    if (!w || w->topmost == topmost) return;
    w->topmost = topmost;
    if (!w->mapped) return;
    w->remap = true;
    if (topmost) broughtToFront(id);
}

void WindowTree::setArea(WindowId id, int area) {
    if (Window* w = find(id)) w->area = area;
}

void WindowTree::broughtToFront(WindowId id) {
    std::erase(frontOrder_, id);
    if (const Window* w = find(id); w && w->topmost) frontOrder_.push_back(id);
}

bool WindowTree::mapped(WindowId id) const {
    const Window* w = find(id);
    return w && w->mapped;
}

bool WindowTree::topmost(WindowId id) const {
    const Window* w = find(id);
    return w && w->topmost;
}

WindowId WindowTree::owner(WindowId id) const {
    const Window* w = find(id);
    return w && w->mapped ? w->owner : NoWindow;
}

std::vector<WindowId> WindowTree::topmostInOrder() const {
    std::vector<WindowId> order;
    const auto onTop = [this](WindowId id) {
        const Window* w = find(id);
        return w && w->mapped && w->topmost;
    };
    for (const auto& [id, w] : windows_) {
        if (onTop(id) && std::ranges::find(frontOrder_, id) == frontOrder_.end()) {
            order.push_back(id);
        }
    }
    std::ranges::copy_if(frontOrder_, std::back_inserter(order), onTop);
    return order;
}

WindowTree::Window* WindowTree::find(WindowId id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

const WindowTree::Window* WindowTree::find(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

// On the screen once the action is done.
bool WindowTree::stands(WindowId id) const {
    const Window* w = find(id);
    return w && w->wanted && !w->gone;
}

// `from` or the nearest window it was kept above that stands.
WindowId WindowTree::nearestStanding(WindowId from) const {
    std::set<WindowId> seen;
    for (WindowId o = from; o != NoWindow && seen.insert(o).second; o = find(o)->owner) {
        if (!find(o)) break;
        if (stands(o)) return o;
    }
    return NoWindow;
}

// The program's main window: one its design maximises before any other,
// else the largest; never one without a border.
WindowId WindowTree::mainWindow(WindowId except) const {
    WindowId main = NoWindow;
    std::pair<bool, int> best{false, 0};
    for (const auto& [id, w] : windows_) {
        if (id == except || !stands(id) || !w.nature.bordered) continue;
        const std::pair<bool, int> rank{w.nature.maximized, w.area};
        if (main == NoWindow || rank > best) {
            main = id;
            best = rank;
        }
    }
    return main;
}

// The window `id` is kept above when shown from `active`, the owners of
// the others being `owners` (or what the desktop was told, for the ones not
// yet planned).
WindowId WindowTree::ownerFor(WindowId id, WindowId active, bool keepsAbove,
                              const std::map<WindowId, WindowId>& owners) const {
    const auto ownerOf = [&](WindowId w) {
        auto it = owners.find(w);
        if (it != owners.end()) return it->second;
        const Window* known = find(w);
        return known ? known->owner : NoWindow;
    };
    const Window& self = *find(id);
    // What is opened from a strip belongs to the window the strip stands by.
    if (const Window* a = find(active); a && a->nature.strip) active = a->anchor;
    if (self.topmost) {
        // Kept above everything by the desktop where it can; where it
        // cannot, the child of the window it belongs to.
        if (keepsAbove) {
            active = NoWindow;
        } else if (self.nature.strip) {
            active = self.anchor;
        }
    } else {
        // Never above a topmost window: the desktop would lift it to the
        // topmost windows' height, over them. What is opened from one stays
        // above the window that one was opened over.
        for (int hops = 0; active != NoWindow && topmost(active) && hops < 64; ++hops) {
            active = ownerOf(active);
        }
        if (self.nature.standsAlone) active = NoWindow;
    }
    const Window* a = find(active);
    if (active == id || !a || !stands(active) || !a->nature.bordered) return NoWindow;
    // Never a circle.
    std::set<WindowId> seen;
    for (WindowId o = active; o != NoWindow && seen.insert(o).second; o = ownerOf(o)) {
        if (o == id) return NoWindow;
    }
    return active;
}

int WindowTree::depth(WindowId id) const {
    int d = 0;
    std::set<WindowId> seen{id};
    for (const Window* w = find(id); w && w->owner != NoWindow && seen.insert(w->owner).second;
         w = find(w->owner)) {
        ++d;
    }
    return d;
}

std::vector<WindowStep> WindowTree::plan(const Action& action, bool keepsAbove) {
    using Kind = WindowStep::Kind;
    std::vector<WindowStep> steps;
    // The learner's window went in the learner's own action: the first
    // window shown takes its place, above the nearest window it was kept
    // above that stands (its heir).
    const WindowId learner = stands(action.learner) ? action.learner : NoWindow;
    const bool replaced = learner == NoWindow && action.byLearner && action.learner != NoWindow;
    const Window* left = find(action.learner);
    const WindowId heir = replaced && left ? nearestStanding(left->owner) : NoWindow;

    // Mapped anew: a window asked to be, and one whose owner leaves or is
    // mapped anew, above which its relation would name a window gone.
    std::set<WindowId> again;
    for (const auto& [id, w] : windows_) {
        if (w.mapped && stands(id) && w.remap) again.insert(id);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [id, w] : windows_) {
            if (!w.mapped || !stands(id) || again.contains(id) || w.owner == NoWindow) continue;
            if (!stands(w.owner) || again.contains(w.owner)) grew = again.insert(id).second;
        }
    }
    const auto byDepth = [this](WindowId a, WindowId b) { return depth(a) < depth(b); };

    // Off the screen: each window before the window it is kept above.
    std::vector<WindowId> off;
    for (const auto& [id, w] : windows_) {
        if (w.mapped && (!stands(id) || again.contains(id))) off.push_back(id);
    }
    std::ranges::stable_sort(off, [&](WindowId a, WindowId b) { return byDepth(b, a); });
    for (WindowId id : off) steps.push_back({Kind::TakeOff, id});

    // The owners once the action is done.
    std::map<WindowId, WindowId> owners;
    for (const auto& [id, w] : windows_) {
        if (w.mapped && stands(id) && !again.contains(id)) owners[id] = w.owner;
    }
    std::vector<WindowId> fresh;
    for (WindowId id : shownOrder_) {
        if (stands(id) && !find(id)->mapped) fresh.push_back(id);
    }
    WindowId successor = NoWindow;
    for (WindowId id : fresh) {
        Window& w = *find(id);
        if (w.nature.strip) w.anchor = mainWindow(id);
        const WindowId active = learner ? learner : successor ? successor : heir;
        owners[id] = ownerFor(id, active, keepsAbove, owners);
        if (replaced && successor == NoWindow) successor = id;
    }
    std::vector<WindowId> remapped(again.begin(), again.end());
    std::ranges::stable_sort(remapped, byDepth);
    for (WindowId id : remapped) {
        const Window& w = *find(id);
        // Above its owner again where that stands; where it left, above the
        // window that took the learner's place, else the nearest window up
        // the line that stands.
        WindowId active = NoWindow;
        if (w.owner != NoWindow) {
            if (stands(w.owner)) {
                active = w.owner;
            } else {
                active =
                    successor != NoWindow && successor != id ? successor : nearestStanding(w.owner);
            }
        }
        owners[id] = ownerFor(id, active, keepsAbove, owners);
    }

    // On the screen: each window after the window it is kept above.
    std::vector<WindowId> toMap = remapped;
    toMap.insert(toMap.end(), fresh.begin(), fresh.end());
    std::set<WindowId> placed;
    const std::function<void(WindowId)> map = [&](WindowId id) {
        if (!placed.insert(id).second) return;
        const WindowId owner = owners[id];
        if (std::ranges::find(toMap, owner) != toMap.end()) map(owner);
        Window& w = *find(id);
        steps.push_back({again.contains(id) ? Kind::MapAgain : Kind::Map, id, owner,
                         w.nature.strip ? w.anchor : NoWindow});
        if (!again.contains(id) && w.topmost) broughtToFront(id);
    };
    for (WindowId id : off) {
        Window& w = *find(id);
        w.mapped = false;
    }
    for (WindowId id : toMap) map(id);
    for (WindowId id : toMap) {
        Window& w = *find(id);
        w.mapped = true;
        w.owner = owners[id];
        w.remap = false;
    }
    // Shown again while on the screen.
    for (WindowId id : shownOrder_) {
        if (stands(id) && find(id)->mapped && !placed.contains(id)) {
            steps.push_back({Kind::Raise, id});
            if (topmost(id)) broughtToFront(id);
        }
    }
    shownOrder_.clear();

    for (auto it = windows_.begin(); it != windows_.end();) {
        if (it->second.gone) {
            steps.push_back({Kind::Release, it->first});
            std::erase(frontOrder_, it->first);
            it = windows_.erase(it);
        } else {
            ++it;
        }
    }
    return steps;
}

}  // namespace zk::desktop
