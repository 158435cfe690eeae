#pragma once
// Carries the window tree's steps out on the program's windows, in their
// order. A step that needs the window manager to have done something first
// (shown a window before it is taken back, let one go before it is mapped
// again) waits for the event that says so, for as long as the window
// manager runs, while the program goes on; the steps after it wait with it.
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "desktop/window_tree.h"

namespace zk::desktop {

class ScreenWindow;

class WindowMapper : public QObject {
 public:
    WindowMapper();
    // Every window it has, released or not, goes with it.
    ~WindowMapper() override;
    WindowMapper(const WindowMapper&) = delete;
    WindowMapper& operator=(const WindowMapper&) = delete;

    // A window the steps may name from now on, until its release.
    void adopt(ScreenWindow* window);
    ScreenWindow* window(WindowId id) const;
    // The windows on the screen that take input.
    std::vector<ScreenWindow*> shownWindows() const;

    // Carries the steps out after those still waiting. `learnersAction`:
    // the learner's own action showed them, and a window shown again takes
    // the focus.
    void carryOut(const std::vector<WindowStep>& steps, bool learnersAction);
    // Runs whenever every step given so far has been carried out.
    void setWhenDone(std::function<void()> done) { whenDone_ = std::move(done); }
    // Runs `then` once, when every step given so far has been carried out:
    // at once if they have.
    void whenDone(std::function<void()> then);
    bool done() const { return queue_.empty(); }

 private:
    struct Queued {
        WindowStep step;
        bool learnersAction;
    };
    void carryOutWhatMay();
    bool mayCarryOut(const WindowStep& step) const;
    void carryOutNow(const Queued& queued);

    std::map<WindowId, QPointer<ScreenWindow>> windows_;
    // Released, waiting for the window manager before they go.
    std::vector<QPointer<ScreenWindow>> leaving_;
    std::deque<Queued> queue_;
    bool carrying_ = false;
    std::function<void()> whenDone_;
    std::vector<std::function<void()>> onceDone_;
};

}  // namespace zk::desktop
