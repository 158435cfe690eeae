// The front end's windows: made when their screens are first shown, gone
// with them, and put on the screen, above one another and taken off as the
// window tree says, once the program has done what it does at one go.
#include <QApplication>
#include <QWindow>

#include "desktop/front_end.h"
#include "desktop/screen_window.h"
#include "desktop/window_manager.h"

namespace zk::desktop {

ScreenWindow* FrontEnd::windowToShow(exam::Screen& screen) {
    if (ScreenWindow* w = window(screen.name())) return w;
    if (!screen.loaded()) return nullptr;
    // Built from the screen's values as they stand now.
    auto* w = new ScreenWindow(screen, *this);
    windows_[screen.name()] = w;
    mapper_.adopt(w);
    tree_.add(w->id(), w->nature());
    tree_.setTopmost(w->id(), screen.topmost());
    if (!screen.focusKey().empty()) w->focusControl(screen.focusKey());
    return w;
}

void FrontEnd::forget(exam::Screen& screen) {
    auto it = windows_.find(screen.name());
    if (it == windows_.end()) return;
    if (ScreenWindow* w = it->second.data()) {
        // It takes no more input; it leaves the screen, and goes, as the
        // action ends.
        w->detach();
        tree_.remove(w->id());
    }
    windows_.erase(it);
    settleUnlessActing();
}

ScreenWindow* FrontEnd::activeScreenWindow() {
    auto* active = dynamic_cast<ScreenWindow*>(QApplication::activeWindow());
    return active && active->live() ? active : nullptr;
}

Action FrontEnd::actionNow() const {
    // The learner is in the window the action was taken on (clicked, typed
    // into, closed by its title bar), whichever the desktop has made active
    // by now; right after a message box the box may still hold the
    // activation.
    if (acting_ && acting_->learner != NoWindow) {
        return {.learner = acting_->learner, .byLearner = acting_->byLearner};
    }
    // Nobody's place to pass on: the window the learner is in now.
    ScreenWindow* active = activeScreenWindow();
    return {.learner = active ? active->id() : NoWindow, .byLearner = false};
}

void FrontEnd::settleWindows() {
    for (const auto& [name, w] : windows_) {
        if (w) tree_.setArea(w->id(), w->width() * w->height());
    }
    mapper_.carryOut(tree_.plan(actionNow(), desktopKeepsAbove()), acting_ && acting_->byLearner);
}

// Where the desktop keeps the topmost windows above the others itself, it
// also keeps them below another program's windows kept above and in the
// order the learner raised them: raising them again would undo both.
void FrontEnd::raiseTopmostWindows() {
    if (desktopKeepsAbove()) return;
    bool raised = false;
    for (WindowId id : tree_.topmostInOrder()) {
        if (ScreenWindow* w = mapper_.window(id); w && w->live() && w->isVisible()) {
            w->raise();
            raised = true;
        }
    }
    if (QWidget* box = QApplication::activeModalWidget(); raised && box) box->raise();
}

// The desktop may raise the window it gives the focus to, as it does after
// closing a window; where it does not keep topmost windows above the others
// itself, they are raised again over it. A topmost window that takes the
// focus was raised by the learner: it stays in front of the others.
void FrontEnd::followFocusWindow(QWindow* now) {
    if (!now) return;
    for (ScreenWindow* w : mapper_.shownWindows()) {
        if (w->windowHandle() != now) continue;
        if (w->topmost()) {
            tree_.broughtToFront(w->id());
        } else {
            raiseTopmostWindows();
        }
        return;
    }
}

}  // namespace zk::desktop
