#include "desktop/fixed_size.h"

#include <QEvent>
#include <QPointer>
#include <QResizeEvent>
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
        watched_ = handle;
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
        // A compositor that answers the way back without a new size leaves
        // the window at its own: the limits return all the same.
        QTimer::singleShot(1000, this, [this] { restore(); });
    }

    void restore() {
        if (own_.isEmpty() || window_->windowState() != Qt::WindowNoState) return;
        const QSize own = own_;
        own_ = QSize();
        window_->setFixedSize(own);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) watch();
        if (watched == window_ && event->type() == QEvent::Resize && !own_.isEmpty() &&
            static_cast<QResizeEvent*>(event)->size() == own_) {
            restore();
        }
        return false;
    }

    QWidget* window_;
    QPointer<QWindow> watched_;
    // The size it keeps, while its limits are lifted.
    QSize own_;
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
