#include "desktop/window_mapper.h"

#include "desktop/screen_window.h"
#include "desktop/window_manager.h"

namespace zk::desktop {

WindowMapper::WindowMapper() {
    onManagerChange(this, [this] { carryOutWhatMay(); });
}

WindowMapper::~WindowMapper() {
    for (auto& [id, w] : windows_) leaving_.push_back(w);
    for (const auto& w : leaving_) {
        if (!w) continue;
        // Off the screen first: the focus leaves its controls while the
        // window is still whole.
        w->detach();
        w->hide();
        delete w.data();
    }
}

void WindowMapper::adopt(ScreenWindow* window) { windows_[window->id()] = window; }

ScreenWindow* WindowMapper::window(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.data();
}

std::vector<ScreenWindow*> WindowMapper::shownWindows() const {
    std::vector<ScreenWindow*> shown;
    for (const auto& [id, w] : windows_) {
        if (w && w->live() && w->isVisible()) shown.push_back(w);
    }
    return shown;
}

void WindowMapper::whenDone(std::function<void()> then) {
    if (done()) {
        then();
    } else {
        onceDone_.push_back(std::move(then));
    }
}

void WindowMapper::carryOut(const std::vector<WindowStep>& steps, bool learnersAction) {
    if (steps.empty()) return;
    for (const WindowStep& step : steps) queue_.push_back({step, learnersAction});
    carryOutWhatMay();
}

void WindowMapper::carryOutWhatMay() {
    // A step carried out may deliver events, and through them come back.
    if (carrying_) return;
    carrying_ = true;
    bool carried = false;
    while (!queue_.empty() && mayCarryOut(queue_.front().step)) {
        const Queued next = queue_.front();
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
    const ScreenWindow* w = window(step.window);
    if (!w) return true;
    switch (step.kind) {
        case WindowStep::Kind::TakeOff: return !w->isVisible() || managerHasShown(*w);
        case WindowStep::Kind::Map:
        case WindowStep::Kind::MapAgain: return !managerHolds(*w);
        case WindowStep::Kind::Raise:
        case WindowStep::Kind::Release: return true;
    }
    return true;
}

void WindowMapper::carryOutNow(const Queued& queued) {
    const WindowStep& step = queued.step;
    ScreenWindow* w = window(step.window);
    if (!w) return;
    switch (step.kind) {
        case WindowStep::Kind::TakeOff: w->takeOff(); break;
        case WindowStep::Kind::Map: {
            if (!w->live()) break;
            std::vector<const ScreenWindow*> others;
            for (ScreenWindow* shown : shownWindows()) {
                if (shown != w) others.push_back(shown);
            }
            w->showScreen(window(step.owner), window(step.anchor), others);
            break;
        }
        case WindowStep::Kind::MapAgain:
            if (w->live()) w->mapAgain(window(step.owner));
            break;
        case WindowStep::Kind::Raise:
            if (w->live()) w->bringToFront(queued.learnersAction);
            break;
        case WindowStep::Kind::Release:
            windows_.erase(step.window);
            std::erase_if(leaving_, [](const QPointer<ScreenWindow>& l) { return !l; });
            leaving_.emplace_back(w);
            // Its native window goes once the window manager has read all
            // it was told of it: mutter asks about a window it has just
            // heard of (the window Qt keeps the time of the last click in)
            // without bracing for it to be gone, and dies of the error.
            afterManagerCaughtUp(w, [w] { w->deleteLater(); });
            break;
    }
}

}  // namespace zk::desktop
