#include "desktop/model/window_tree.h"

#include <algorithm>

namespace zk::desktop {

bool canOwn(WindowKind kind) { return kind == WindowKind::Plain || kind == WindowKind::Main; }

bool standsAlone(WindowKind kind) {
    return kind == WindowKind::Main || kind == WindowKind::Strip || kind == WindowKind::Borderless;
}

bool opensOver(WindowKind kind) { return kind == WindowKind::Box || kind == WindowKind::Menu; }

void WindowTree::add(WindowId id, WindowKind kind) {
    if (id == NoWindow) return;
    windows_[id] = Window{.kind = kind};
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
    if (!w || w->topmost == topmost || opensOver(w->kind)) return;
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

bool WindowTree::focusMovedTo(WindowId id) {
    const Window* w = find(id);
    if (!w || !w->mapped || opensOver(w->kind)) return false;
    // A topmost window that takes the focus was raised by the learner: it
    // stays in front of the others. Any other window the desktop may have
    // raised over them.
    if (w->topmost) {
        broughtToFront(id);
        return false;
    }
    return true;
}

std::vector<WindowId> WindowTree::raiseOrder(const DesktopTraits& desktop) const {
    // Where the desktop keeps the topmost windows above the others itself,
    // it also keeps them below another program's windows kept above and in
    // the order the learner raised them: raising them again would undo
    // both.
    if (desktop.keepsAbove) return {};
    std::vector<WindowId> order = topmostInOrder();
    if (order.empty()) return order;
    for (const auto& [id, w] : windows_) {
        if (w.mapped && w.kind == WindowKind::Box) order.push_back(id);
    }
    return order;
}

std::vector<WindowId> WindowTree::raiseOverFrames(const DesktopTraits& desktop) const {
    if (!desktop.stripsBypassManager) return {};
    std::vector<WindowId> order = raiseOrder(desktop);
    std::erase_if(order, [this](WindowId id) { return find(id)->kind != WindowKind::Strip; });
    return order;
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

// ---------------------------------------------------------------- what stands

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
    for (WindowId o = from; o != NoWindow && seen.insert(o).second;) {
        const Window* w = find(o);
        if (!w) break;
        if (stands(o)) return o;
        o = w->owner;
    }
    return NoWindow;
}

bool WindowTree::topmostStands() const {
    return std::ranges::any_of(
        windows_, [this](const auto& w) { return w.second.topmost && stands(w.first); });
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

}  // namespace zk::desktop
