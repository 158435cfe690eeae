#pragma once
// The program's top-level windows, by their ids, and the window tree's
// steps carried out on them in their order. A step that needs the window
// manager to have done something first (shown a window before it is taken
// back, let one go before it is mapped again) waits for the event that
// says so, a few seconds at most, while the program goes on; the steps
// after it wait with it.
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "desktop/model/window_tree.h"
#include "desktop/windows/mapped_window.h"

class QWindow;

namespace zk::desktop {

class WindowMapper : public QObject {
 public:
    WindowMapper();
    // Every window it has, released or not, goes with it.
    ~WindowMapper() override;
    WindowMapper(const WindowMapper&) = delete;
    WindowMapper& operator=(const WindowMapper&) = delete;

    // A window the steps may name from now on, until its release; the
    // mapper owns it.
    void adopt(MappedWindow* window);
    MappedWindow* window(WindowId id) const;
    ScreenWindow* screenWindow(WindowId id) const;
    // The screens' windows not yet released, shown or not.
    std::vector<ScreenWindow*> screenWindows() const;
    // The screens' windows on the screen that take input.
    std::vector<ScreenWindow*> shownWindows() const;
    // The window whose native window that is, or none.
    WindowId idOf(const QWindow* handle) const;

    // Carries the steps out after those still waiting.
    void carryOut(const std::vector<WindowStep>& steps);
    // Raises a window on the screen over the program's others.
    void raise(WindowId id) const;
    // Runs whenever every step given so far has been carried out.
    void setWhenDone(std::function<void()> done) { whenDone_ = std::move(done); }
    // Runs `then` once, when every step given so far has been carried out:
    // at once if they have.
    void whenDone(std::function<void()> then);
    bool done() const { return queue_.empty(); }
    // Says whether a call into the program runs, whose handlers may still
    // hold a window's controls on the stack: a window released meanwhile
    // goes only once the call has returned.
    void setInUse(std::function<bool()> inUse) { inUse_ = std::move(inUse); }
    // A call into the program has returned: the windows released and due
    // to go, go.
    void letReleasedGo();

 private:
    struct Held {
        MappedWindow* window;
        // Null once the widget has gone, however it went.
        QPointer<QWidget> widget;
    };
    void carryOutWhatMay();
    bool mayCarryOut(const WindowStep& step) const;
    void carryOutNow(const WindowStep& step);
    void release(WindowId id);

    std::map<WindowId, Held> windows_;
    // Released, waiting for the window manager before they go; then for
    // the call into the program that released them to return.
    std::vector<QPointer<QWidget>> leaving_;
    std::vector<QPointer<QWidget>> dueToGo_;
    std::function<bool()> inUse_;
    std::deque<WindowStep> queue_;
    bool carrying_ = false;
    std::function<void()> whenDone_;
    std::vector<std::function<void()>> onceDone_;
};

}  // namespace zk::desktop
