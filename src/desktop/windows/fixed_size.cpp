#include "desktop/windows/fixed_size.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace zk::desktop {

namespace {

class FixedSizeKeeper : public QObject {
 public:
    explicit FixedSizeKeeper(QWidget& window) : QObject(&window), window_(&window) {
        window.installEventFilter(this);
        watch();
    }

 private:
    // The native window it is shown in: a dialog may be given a new one
    // before it shows.
    void watch() {
        QWindow* handle = window_->windowHandle();
        if (!handle || handle == watched_) return;
        if (watched_) {
            watched_->removeEventFilter(this);
            disconnect(watched_, nullptr, this, nullptr);
        }
        watched_ = handle;
        reported_ = handle->windowStates();
        handle->installEventFilter(this);
        // Asked for or reported, a state is refused at once.
        connect(handle, &QWindow::windowStateChanged, this,
                [this](Qt::WindowState state) { refuse(state); });
    }

    void refuse(Qt::WindowState state) {
        if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen) return;
        QWidget& w = *window_;
        if (own_.isEmpty()) {
            if (w.minimumSize() != w.maximumSize()) return;  // free to change its size
            own_ = w.minimumSize();
        }
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QTimer::singleShot(0, this, [this] {
            if (window_->isMaximized() || window_->isFullScreen()) window_->showNormal();
        });
    }

    // The limits return once the platform reports the window normal and it
    // stands at its own size, whichever comes last, however late. Not on
    // the widget's own state: showNormal() makes that read normal at once,
    // while the compositor may hold the window maximised for a while yet,
    // and a window that took its own size then would break the protocol.
    void restore() {
        if (own_.isEmpty() || (reported_ & (Qt::WindowMaximized | Qt::WindowFullScreen)) ||
            window_->size() != own_) {
            return;
        }
        const QSize own = own_;
        own_ = QSize();
        window_->setFixedSize(own);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) watch();
        if (watched == window_ && event->type() == QEvent::Resize) restore();
        // Qt gives a native window this event only for the state the
        // platform reports (on Wayland, the compositor's configure), never
        // for one it is asked for.
        if (watched == watched_ && event->type() == QEvent::WindowStateChange) {
            reported_ = watched_->windowStates();
            restore();
        }
        return false;
    }

    QWidget* window_;
    QPointer<QWindow> watched_;
    // The size it keeps, while its limits are lifted.
    QSize own_;
    // The state the platform last reported.
    Qt::WindowStates reported_;
};

}  // namespace

void keepFixedSize(QWidget& window) {
    // Once for each window; its keeper goes with it.
    static const char* const kept = "zkKeptAtFixedSize";
    if (window.property(kept).toBool()) return;
    window.setProperty(kept, true);
    window.winId();
    new FixedSizeKeeper(window);
}

}  // namespace zk::desktop
