// The front end's windows: made when their screens are first shown, gone
// with them, and put on the screen, above one another and taken off as the
// window tree says, once the program has done what it does at one go.
#include <QApplication>
#include <QEventLoop>
#include <QWindow>

#include "desktop/front_end.h"
#include "desktop/holding.h"
#include "desktop/windows/screen_window.h"
#include "desktop/windows/window_manager.h"

namespace zk::desktop {

ScreenWindow* FrontEnd::window(const std::string& screenName) const {
    for (ScreenWindow* w : mapper_.screenWindows()) {
        if (w->live() && w->examScreen().name() == screenName) return w;
    }
    return nullptr;
}

ScreenWindow* FrontEnd::windowToShow(exam::Screen& screen) {
    if (ScreenWindow* w = window(screen.name())) return w;
    if (!screen.loaded()) return nullptr;
    // Built from the screen's values as they stand now.
    const WindowId id = newWindowId();
    tree_.add(id, windowKindOf(screen.design()));
    tree_.setTopmost(id, screen.topmost());
    auto* w = new ScreenWindow(screen, *this, id);
    mapper_.adopt(w);
    if (!screen.focusKey().empty()) w->focusControl(screen.focusKey());
    return w;
}

void FrontEnd::forget(exam::Screen& screen) {
    ScreenWindow* w = window(screen.name());
    if (!w) return;
    // It takes no more input; it leaves the screen, and goes, as the action
    // ends.
    w->detach();
    tree_.remove(w->id());
    settleUnlessActing();
}

ScreenWindow* FrontEnd::activeScreenWindow() {
    auto* active = dynamic_cast<ScreenWindow*>(QApplication::activeWindow());
    return active && active->live() ? active : nullptr;
}

Action FrontEnd::actionNow() const {
    const bool focused = QApplication::activeWindow() != nullptr;
    // The learner is in the window the action was taken on (clicked, typed
    // into, closed by its title bar), whichever the desktop has made active
    // by now; right after a message box the box may still hold the
    // activation.
    if (acting_ && acting_->learner != NoWindow) {
        return {.learner = acting_->learner,
                .byLearner = acting_->byLearner,
                .programFocused = focused};
    }
    // Nobody's place to pass on: the window the learner is in now.
    ScreenWindow* active = activeScreenWindow();
    return {
        .learner = active ? active->id() : NoWindow, .byLearner = false, .programFocused = focused};
}

DesktopTraits FrontEnd::desktopTraits() {
    const ManagerTraits manager = managerTraits();
    return {.keepsAbove = manager.keepsAbove, .stripsBypassManager = manager.placesKeptWindows};
}

void FrontEnd::settleWindows() {
    for (ScreenWindow* w : mapper_.screenWindows())
        tree_.setArea(w->id(), w->width() * w->height());
    mapper_.carryOut(tree_.plan(actionNow(), desktopTraits()));
}

void FrontEnd::raiseTopmostWindows() {
    for (WindowId id : tree_.raiseOrder(desktopTraits())) mapper_.raise(id);
}

void FrontEnd::raiseStripsOverFrames() {
    for (WindowId id : tree_.raiseOverFrames(desktopTraits())) mapper_.raise(id);
}

// The desktop may raise the window it gives the focus to, as it does after
// closing a window: the window tree says what is raised again over it.
void FrontEnd::followFocusWindow(QWindow* now) {
    const WindowId id = mapper_.idOf(now);
    if (id != NoWindow && tree_.focusMovedTo(id)) raiseTopmostWindows();
}

void FrontEnd::runUntilClosed(MappedWindow& dialog, WindowKind kind, QEventLoop& loop) {
    useProgramIcon();
    mapper_.adopt(&dialog);
    tree_.add(dialog.id(), kind);
    tree_.show(dialog.id());
    // What the program showed so far stands on the screen before the
    // dialog, which is kept above a window whose owners are all there.
    settleWindows();
    {
        // Meanwhile whatever changes the screens (a tick of the countdown)
        // shows at once, and the learner acts only in the dialog.
        Holding noAction(acting_, std::optional<Acting>());
        Holding busy(busy_, busy_ + 1);
        loop.exec(QEventLoop::DialogExec);
    }
    tree_.remove(dialog.id());
    settleWindows();
    mapper_.letReleasedGo();
}

}  // namespace zk::desktop
