#pragma once
// What the program knows of the window manager on Qt's connection to the X
// server: which one runs and what it offers, which of the program's windows
// it has shown or still holds, the question it answers in its turn, and
// the frames it puts the windows into. One for the application, made when
// first asked for.
#include <xcb/xcb.h>

#include <QObject>

#include "desktop/x11/catch_up_question.h"
#include "desktop/x11/listeners.h"
#include "desktop/x11/managed_windows.h"
#include "desktop/x11/running_manager.h"

namespace zk::desktop::x11 {

class ManagerWatch : public QObject {
 public:
    // The watch of Qt's connection, or null where Qt does not run on X11.
    static ManagerWatch* get();

    xcb_connection_t* connection() const { return connection_; }
    RunningManager& manager() { return manager_; }
    ManagedWindows& windows() { return windows_; }
    CatchUpQuestion& question() { return question_; }
    // Calls `restacked` whenever Weston's manager has raised or moved a
    // frame of the program's, until `context` goes (weston_frames.h).
    void onFramesRestacked(QObject* context, std::function<void()> restacked);

 private:
    explicit ManagerWatch(xcb_connection_t* c);
    void answerSyncRequests();
    void followWestonFrames();

    xcb_connection_t* connection_;
    RunningManager manager_;
    ManagedWindows windows_;
    CatchUpQuestion question_;
    Listeners restacked_;
};

}  // namespace zk::desktop::x11
