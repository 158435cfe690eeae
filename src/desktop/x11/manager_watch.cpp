#include "desktop/x11/manager_watch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <utility>

#include "desktop/x11/events.h"
#include "desktop/x11/frame_watch.h"
#include "desktop/x11/properties.h"
#include "desktop/x11/weston_frames.h"

namespace zk::desktop::x11 {

namespace {

// How long the window manager is given to show a window or let it go: a
// busy one may show a window more than a second late; one that takes this
// long has stopped reading.
constexpr std::chrono::milliseconds ManagerAnswersWithin{5000};

}  // namespace

ManagerWatch* ManagerWatch::get() {
    xcb_connection_t* c = x11::connection();
    if (!c) return nullptr;
    static QPointer<ManagerWatch> watch;
    if (!watch || watch->connection_ != c) {
        delete watch.data();
        watch = new ManagerWatch(c);
    }
    return watch;
}

ManagerWatch::ManagerWatch(xcb_connection_t* c)
    : QObject(QCoreApplication::instance()),
      connection_(c),
      manager_(c),
      windows_(c, manager_, ManagerAnswersWithin),
      question_(c, manager_) {
    answerSyncRequests();
    followWestonFrames();
}

void ManagerWatch::onFramesRestacked(QObject* context, std::function<void()> restacked) {
    restacked_.add(context, std::move(restacked));
}

// A window manager that synchronises its frames with the window's drawing
// (KWin) asks before it shows a window, and shows it once the window has
// drawn itself after the question. Qt answers only with a drawing that
// comes after it: a window that drew itself just before would stay off the
// screen until the window manager gives up waiting, seconds later. It
// draws itself again at each question.
void ManagerWatch::answerSyncRequests() {
    // With them, in the same exchange, the atoms the windows' hints and
    // frames are written and read with: asked at their first use, each
    // would hold up the window being shown.
    atoms(connection_, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                        "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                        "_NET_FRAME_EXTENTS", "UTF8_STRING", "_NET_WM_NAME", "_NET_WM_VISIBLE_NAME",
                        "WM_PROTOCOLS", "_NET_WM_SYNC_REQUEST"});
    const auto names = atoms(connection_, {"WM_PROTOCOLS", "_NET_WM_SYNC_REQUEST"});
    onEvent(this, XCB_CLIENT_MESSAGE, [names](const xcb_generic_event_t& event) {
        const auto& message = as<xcb_client_message_event_t>(event);
        if (message.type != names[0] || message.data.data32[0] != names[1]) return;
        if (QWidget* w = QWidget::find(static_cast<WId>(message.window))) {
            QTimer::singleShot(0, w, [w] { w->repaint(); });
        }
    });
}

void ManagerWatch::followWestonFrames() {
    using Change = FrameWatch::Change;
    FrameWatch::of(connection_).onAnyChange(this, [this](xcb_window_t window, Change change) {
        if (!manager_.isWeston() || change == Change::Extents) return;
        // Only where Weston itself moved the frame: before, the frame may
        // still stand where Weston made it, at the screen's corner.
        if (change == Change::Configured) tellWhereItStands(connection_, window);
        restacked_.tell();
    });
}

}  // namespace zk::desktop::x11
