#pragma once
// A question the window manager answers in its turn, after it has read and
// acted on everything asked of it before: once it has answered, it has
// caught up with what the program told it until then. Asked on a window of
// the program's own that exists while the question is out, one at a time:
// the frame extents of a window never shown, where the window manager
// offers to tell them, asked again every second on the same window for as
// long as it runs (still starting, it may have missed the question);
// elsewhere a move of that window, which it grants by moving it, waited
// for a second (not all grant it). Only where Qt runs on X11.

#include <xcb/xcb.h>

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace zk::desktop::x11 {

class RunningManager;

class CatchUpQuestion : public QObject {
 public:
    CatchUpQuestion(xcb_connection_t* c, RunningManager& manager);

    // Runs `then` once the window manager has answered a question asked
    // now: at once where none runs, and as soon as it goes; after `atMost`
    // all the same where that is given. Nothing runs once `context` has
    // gone.
    void after(QObject* context, std::function<void()> then,
               std::optional<std::chrono::milliseconds> atMost);

 private:
    struct Waiting {
        int number;
        QPointer<QObject> context;
        std::function<void()> then;
    };

    void ask();
    void send();
    void unanswered();
    void answered();
    void waitedOut(int number);
    void withdrawIfNobodyWaits();
    void withdraw();

    xcb_connection_t* connection_;
    RunningManager& manager_;
    xcb_window_t root_;
    xcb_atom_t requestExtents_;
    xcb_atom_t extents_;
    // The window the question out is asked on, and the window manager it
    // was asked of; none while no question is out.
    xcb_window_t probe_ = XCB_WINDOW_NONE;
    xcb_window_t askedOf_ = XCB_WINDOW_NONE;
    // The question out was asked last by a move, not for frame extents.
    bool byMove_ = false;
    // Counts the askings: only the last one's second may run out.
    int asking_ = 0;
    int numbered_ = 0;
    // Those the question out answers, and those that came after it.
    std::vector<Waiting> asked_;
    std::vector<Waiting> waiting_;
};

}  // namespace zk::desktop::x11
