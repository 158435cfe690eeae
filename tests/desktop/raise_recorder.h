#pragma once
// Records the program's top-level windows in the order the front end raises
// them: the stacking it asks the desktop for, which the offscreen platform
// does not keep itself.
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

namespace zk::testing {

// Each raised window by its object name (a screen's name), a message box as
// "box".
struct RaiseRecorder : QObject {
    QStringList raised;
    RaiseRecorder() { qApp->installEventFilter(this); }
    ~RaiseRecorder() override { qApp->removeEventFilter(this); }
    RaiseRecorder(const RaiseRecorder&) = delete;
    RaiseRecorder& operator=(const RaiseRecorder&) = delete;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::ZOrderChange && w && w->isWindow()) {
            raised << (qobject_cast<QMessageBox*>(w) ? QString("box") : w->objectName());
        }
        return false;
    }
    QString last() const { return raised.isEmpty() ? QString() : raised.last(); }
};

}  // namespace zk::testing
