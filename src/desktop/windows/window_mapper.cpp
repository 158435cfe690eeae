#include "desktop/windows/window_mapper.h"

#include <QWindow>
#include <algorithm>
#include <chrono>

#include "desktop/windows/screen_window.h"
#include "desktop/windows/window_manager.h"

namespace zk::desktop {

WindowId newWindowId() {
    static WindowId last = NoWindow;
    return ++last;
}

void tellOwner(QWidget& window, QWidget* owner) {
    window.winId();
    if (owner) owner->winId();
    window.windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

WindowMapper::WindowMapper() {
    onManagerChange(this, [this] { carryOutWhatMay(); });
}

namespace {

// How many windows it is kept above.
int ownersAbove(const QWidget& w) {
    int depth = 0;
    const QWindow* handle = w.windowHandle();
    for (const QWindow* o = handle ? handle->transientParent() : nullptr; o && depth < 64;
         o = o->transientParent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

WindowMapper::~WindowMapper() {
    std::vector<QPointer<QWidget>> all = leaving_;
    for (auto& [id, held] : windows_) all.push_back(held.widget);
    std::erase_if(all, [](const QPointer<QWidget>& w) { return !w; });
    // None takes input any more: whatever leaving the screen sets off (a
    // box's focus going out) finds no program behind it. Then off the
    // screen, each window before the window it is kept above, and gone.
    for (const auto& w : all) {
        if (auto* screen = dynamic_cast<ScreenWindow*>(w.data())) screen->detach();
    }
    std::ranges::stable_sort(all, [](const QPointer<QWidget>& a, const QPointer<QWidget>& b) {
        return ownersAbove(*a) > ownersAbove(*b);
    });
    for (const auto& w : all) {
        if (w) w->hide();
    }
    for (const auto& w : all) delete w.data();
}

void WindowMapper::adopt(MappedWindow* window) {
    windows_[window->id()] = {window, &window->widget()};
}

MappedWindow* WindowMapper::window(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() || !it->second.widget ? nullptr : it->second.window;
}

ScreenWindow* WindowMapper::screenWindow(WindowId id) const {
    return dynamic_cast<ScreenWindow*>(window(id));
}

std::vector<ScreenWindow*> WindowMapper::screenWindows() const {
    std::vector<ScreenWindow*> all;
    for (const auto& [id, held] : windows_) {
        if (auto* w = screenWindow(id)) all.push_back(w);
    }
    return all;
}

std::vector<ScreenWindow*> WindowMapper::shownWindows() const {
    std::vector<ScreenWindow*> shown;
    for (ScreenWindow* w : screenWindows()) {
        if (w->live() && w->isVisible()) shown.push_back(w);
    }
    return shown;
}

WindowId WindowMapper::idOf(const QWindow* handle) const {
    for (const auto& [id, held] : windows_) {
        if (held.widget && handle && held.widget->windowHandle() == handle) return id;
    }
    return NoWindow;
}

void WindowMapper::raise(WindowId id) const {
    MappedWindow* w = window(id);
    if (w && w->widget().isVisible()) w->widget().raise();
}

void WindowMapper::whenDone(std::function<void()> then) {
    if (done()) {
        then();
    } else {
        onceDone_.push_back(std::move(then));
    }
}

void WindowMapper::carryOut(const std::vector<WindowStep>& steps) {
    if (steps.empty()) return;
    queue_.insert(queue_.end(), steps.begin(), steps.end());
    carryOutWhatMay();
}

void WindowMapper::carryOutWhatMay() {
    // A step carried out may deliver events, and through them come back.
    if (carrying_) return;
    carrying_ = true;
    bool carried = false;
    while (!queue_.empty() && mayCarryOut(queue_.front())) {
        const WindowStep next = queue_.front();
        queue_.pop_front();
        carryOutNow(next);
        carried = true;
    }
    carrying_ = false;
    // Only once the last step is out: not at every event of the window
    // manager's, most of which left nothing waiting.
    if (!carried || !queue_.empty()) return;
    if (whenDone_) whenDone_();
    for (auto& then : std::exchange(onceDone_, {})) then();
}

bool WindowMapper::mayCarryOut(const WindowStep& step) const {
    const MappedWindow* w = window(step.window);
    if (!w) return true;
    const QWidget& widget = const_cast<MappedWindow*>(w)->widget();
    switch (step.kind) {
        case WindowStep::Kind::TakeOff: return !widget.isVisible() || managerHasShown(widget);
        case WindowStep::Kind::Map:
        case WindowStep::Kind::MapAgain: return !managerHolds(widget);
        case WindowStep::Kind::Raise:
        case WindowStep::Kind::Release: return true;
    }
    return true;
}

void WindowMapper::carryOutNow(const WindowStep& step) {
    MappedWindow* w = window(step.window);
    if (!w) return;
    const auto* screen = dynamic_cast<const ScreenWindow*>(w);
    // A screen's window that has unloaded only waits to leave and go.
    const bool live = !screen || screen->live();
    switch (step.kind) {
        case WindowStep::Kind::TakeOff: w->takeOff(); break;
        case WindowStep::Kind::Map: {
            if (!live) break;
            MappedWindow::Placing placing{.owner = screenWindow(step.owner),
                                          .anchor = screenWindow(step.anchor),
                                          .look = step.look,
                                          .activate = step.activate};
            for (ScreenWindow* shown : shownWindows()) {
                if (shown != screen) placing.others.push_back(shown);
            }
            w->map(placing);
            break;
        }
        case WindowStep::Kind::MapAgain:
            if (live) w->mapAgain(screenWindow(step.owner), step.look);
            break;
        case WindowStep::Kind::Raise:
            if (live) w->bringToFront(step.activate);
            break;
        case WindowStep::Kind::Release: release(step.window); break;
    }
}

namespace {

// How long a released window waits for the window manager to catch up: one
// that reads at all answers within a second or two even on a busy machine;
// one that has not in this long has stopped, and the window, its widgets
// and its X window go all the same rather than stay for as long as it
// hangs.
constexpr std::chrono::seconds ReleasedWithin{30};

}  // namespace

// Its native window goes once the window manager has read all it was told
// of it, and once no call into the program runs: a window manager may
// still be about to ask about a window it has just heard of (the window Qt
// keeps the time of the last click in) without bracing for it to be gone,
// and a handler that asked a question from the window's own button is
// still on the stack below the question's event loop.
void WindowMapper::release(WindowId id) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    QPointer<QWidget> widget = it->second.widget;
    windows_.erase(it);
    std::erase_if(leaving_, [](const QPointer<QWidget>& l) { return !l; });
    if (!widget) return;
    leaving_.push_back(widget);
    afterManagerCaughtUp(
        widget,
        [this, widget] {
            dueToGo_.push_back(widget);
            letReleasedGo();
        },
        ReleasedWithin);
}

void WindowMapper::letReleasedGo() {
    if (inUse_ && inUse_()) return;
    for (const auto& w : std::exchange(dueToGo_, {})) {
        if (w) w->deleteLater();
    }
}

}  // namespace zk::desktop
