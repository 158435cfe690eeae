#include "desktop/screen_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <set>

#include "desktop/control_view.h"
#include "desktop/look.h"
#include "desktop/pictures.h"

namespace zk::desktop {

namespace {

bool fixedSize(const exam::ScreenDesign& d) { return d.border != exam::WindowBorder::Sizable; }

Qt::WindowFlags flagsFor(const exam::ScreenDesign& d) {
    using exam::WindowBorder;
    const Qt::WindowFlags titled = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (d.border) {
        case WindowBorder::None:
            // No title bar, no taskbar entry.
            return Qt::Tool | Qt::FramelessWindowHint;
        case WindowBorder::FixedDialog: return Qt::Dialog | titled;
        case WindowBorder::FixedSingle:
            // A window that cannot change its size offers no maximise button.
            return Qt::Window | titled | (d.minButton ? Qt::WindowMinimizeButtonHint : Qt::Widget);
        case WindowBorder::Sizable: break;
    }
    return Qt::Window | titled | (d.minButton ? Qt::WindowMinimizeButtonHint : Qt::Widget) |
           (d.maxButton ? Qt::WindowMaximizeButtonHint : Qt::Widget);
}

}  // namespace

ScreenWindow::ScreenWindow(exam::Screen& screen, LearnerInput& input)
    : QWidget(nullptr, flagsFor(screen.design())), screen_(&screen), input_(&input) {
    const auto& d = screen.design();
    setObjectName(QString::fromStdString(screen.name()));
    QSize client(px(d.clientWidth), px(d.clientHeight));
    if (d.sizedToPicture && hasPicture(d.picture)) client = pictureSize(d.picture);
    if (fixedSize(d)) {
        setFixedSize(client);
    } else {
        resize(client);
    }
    if (d.icon) setWindowIcon(programIcon());
    createControls();
    applyScreen();
}

ScreenWindow::~ScreenWindow() {
    // The controls go first, while this window is still whole: whatever
    // events their going sends find a window that no longer takes input.
    live_ = false;
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void ScreenWindow::detach() {
    live_ = false;
    hide();
}

ControlView* ScreenWindow::view(const std::string& key) const {
    auto it = views_.find(key);
    return it == views_.end() ? nullptr : it->second;
}

QWidget* ScreenWindow::controlWidget(const std::string& key) const {
    ControlView* v = view(key);
    return v ? v->widget() : nullptr;
}

// ---------------------------------------------------------------- building

void ScreenWindow::createControls() {
    for (const auto& c : screen_->controls()) {
        if (!views_.count(c.key())) createControl(c);
    }
    // Buttons, boxes and frames lie above the labels and lines drawn on the
    // same container, in the order of the design.
    for (const auto& c : screen_->controls()) {
        if (ControlView* v = view(c.key()); v && v->windowed()) v->widget()->raise();
    }
    applyTabOrder();
}

QWidget* ScreenWindow::containerFor(const std::string& frameName) {
    if (frameName.empty()) return this;
    if (QWidget* w = controlWidget(frameName)) return w;
    static thread_local std::set<std::string> opening;
    if (opening.count(frameName)) return this;  // a frame cannot hold itself
    for (const auto& c : screen_->controls()) {
        if (c.key() == frameName && c.kind() == exam::ControlKind::Frame) {
            opening.insert(frameName);
            ControlView* frame = createControl(c);
            opening.erase(frameName);
            return frame ? frame->widget() : this;
        }
    }
    return this;  // an unknown container: the window itself
}

ControlView* ScreenWindow::createControl(const exam::Control& control) {
    QWidget* container = containerFor(control.design->container);
    if (views_.count(control.key())) return views_[control.key()];
    ControlView* v = createView(*this, control, container);
    if (!v) return nullptr;
    views_[control.key()] = v;
    v->applyAll(control);
    return v;
}

// ---------------------------------------------------------------- following the screen

void ScreenWindow::showScreen() {
    const auto& d = screen_->design();
    if (!shownOnce_) {
        shownOnce_ = true;
        const bool placed = screen_->currentLeft() >= 0 || screen_->currentTop() >= 0;
        QScreen* display = QWidget::screen() ? QWidget::screen() : QGuiApplication::primaryScreen();
        if (!placed && display) {
            // No position in the design: centre it on the screen, which is
            // also where a maximised window returns when restored.
            QRect frame(QPoint(), size());
            frame.moveCenter(display->availableGeometry().center());
            move(frame.topLeft());
        }
        if (d.maximized) {
            showMaximized();
        } else {
            show();
        }
    } else {
        show();
    }
    raise();
    activateWindow();
}

void ScreenWindow::hideScreen() { hide(); }

void ScreenWindow::applyScreen() {
    const QString title = QString::fromStdString(screen_->currentCaption());
    if (windowTitle() != title) setWindowTitle(title);
    const int left = screen_->currentLeft();
    const int top = screen_->currentTop();
    if (left >= 0 || top >= 0) {
        move(left >= 0 ? px(left) : x(), top >= 0 ? px(top) : y());
    }
    applyTopmost();
}

void ScreenWindow::applyTopmost() {
    const bool wanted = screen_->topmost();
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == wanted) return;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, wanted);
    if (wasVisible) show();  // changing the flags hides a window
}

void ScreenWindow::applyControl(const exam::Control& control, exam::Prop prop) {
    if (ControlView* v = view(control.key())) v->apply(control, prop);
    if (prop == exam::Prop::Visible || prop == exam::Prop::Enabled) applyTabOrder();
}

void ScreenWindow::focusControl(const std::string& key) {
    if (QWidget* w = controlWidget(key); w && w->focusPolicy() != Qt::NoFocus) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

void ScreenWindow::applyTabOrder() {
    QWidget* previous = nullptr;
    for (const auto& key : screen_->tabOrder()) {
        QWidget* w = controlWidget(key);
        if (!w) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// ---------------------------------------------------------------- Qt events

void ScreenWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const auto& d = screen_->design();
    p.fillRect(rect(), toQColor(d.backColor));
    if (d.picture.empty()) return;
    if (picture_.isNull() || !qFuzzyCompare(picture_.devicePixelRatio(), devicePixelRatioF())) {
        picture_ = picture(d.picture, devicePixelRatioF());
    }
    if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
    if (!live_) {
        event->accept();
        return;
    }
    // The title bar's close goes to the screen layer, which decides: as a
    // rule the screen unloads and this window goes with it.
    event->ignore();
    input_->closeWindow(*screen_);
}

}  // namespace zk::desktop
