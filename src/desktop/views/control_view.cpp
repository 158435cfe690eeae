/*
 * Turns each control of a loaded screen into the widget that stands for it, and passes what the
 * learner does back to the screen layer. `adopt` ties the view to its widget and filters the
 * events of the widget and of every child it already has. `apply`, `applyAll` and `applyLayout`
 * copy the control's values onto the widget with its signals blocked, and each kind adds its own
 * properties through `applyOwn`. The `send` methods go to `LearnerInput` only while the window is
 * live, then `resync` shows what the screen layer made of the action.
 */
#include "desktop/views/control_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

#include "desktop/views/look.h"
#include "exam/shared/screen.h"

namespace zk::desktop {

QString displayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // CR LF is replaced before a lone CR, so "a\r\nb" gives "a\nb" with one break and not
    // "a\n\nb".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

ControlView::ControlView(ViewHost& window, const exam::Control& control)
    : window_(&window),
      container_(nullptr),
      key_(control.key()),
      name_(control.name()),
      index_(control.index()),
      kind_(control.kind()) {}

void ControlView::adopt(QWidget* widget) {
    widget_ = widget;
    container_ = widget->parentWidget();
    // Parented to the widget, the view is deleted by Qt along with it, and `widget_`, a QPointer,
    // reads null if the widget goes first.
    setParent(widget);  // the view lives and dies with its widget
    widget->setObjectName(QString::fromStdString(key_));
    widget->setProperty("zkKey", QString::fromStdString(key_));
    widget->installEventFilter(this);
    // Only children that exist now are filtered; a part created later sends its events straight to
    // its widget.
    for (QWidget* part : widget->findChildren<QWidget*>()) part->installEventFilter(this);
}

bool ControlView::windowed() const {
    switch (kind_) {
        case exam::ControlKind::Label:
        case exam::ControlKind::Line:
        case exam::ControlKind::Picture:
        case exam::ControlKind::Timer: return false;
        default: return true;
    }
}

const exam::Control* ControlView::current() const {
    // Looked up by key on every call rather than held, so no control pointer outlives its screen.
    return live() ? window_->examScreen().find(key_) : nullptr;
}

LearnerInput& ControlView::input() const { return window_->input(); }
exam::Screen& ControlView::screen() const { return window_->examScreen(); }
bool ControlView::live() const { return window_->live(); }

void ControlView::apply(const exam::Control& control, exam::Prop prop) {
    if (!widget_) return;
    // Whatever code changes, the widget must not report it as the learner's.
    const QSignalBlocker quiet(widget_.data());
    switch (prop) {
        case exam::Prop::Geometry: applyGeometry(control); break;
        case exam::Prop::Visible: widget_->setVisible(control.visible); break;
        case exam::Prop::Enabled: applyEnabled(control.enabled); break;
        case exam::Prop::BackColor:
        case exam::Prop::ForeColor: applyColors(control); break;
        case exam::Prop::Font: applyFont(control); break;
        default: break;
    }
    applyOwn(control, prop);
}

void ControlView::applyAll(const exam::Control& control) {
    // Geometry and font come before the kind's own properties, and visibility comes last, so a
    // control is first shown already placed, coloured and filled.
    if (!widget_) return;
    const QSignalBlocker quiet(widget_.data());
    applyGeometry(control);
    applyFont(control);
    applyColors(control);
    widget_->setEnabled(control.enabled);
    for (auto prop : {exam::Prop::Caption, exam::Prop::Alignment, exam::Prop::Value,
                      exam::Prop::List, exam::Prop::Locked}) {
        applyOwn(control, prop);
    }
    widget_->setVisible(control.visible);
}

void ControlView::applyLayout(const exam::Control& control) {
    if (!widget_) return;
    const QSignalBlocker quiet(widget_.data());
    applyGeometry(control);
    applyFont(control);
}

void ControlView::applyEnabled(bool enabled) {
    // Without this check, enabling a widget that is already enabled would clear
    // `focusedWhenDisabled_` or take the focus back for nothing.
    if (widget_->isEnabled() == enabled) return;
    QWidget* window = widget_->window();
    if (!enabled) {
        // Qt would hand the focus of a disabled widget on to the next one,
        // where the learner's typing would land in a box not chosen. The
        // focus goes nowhere instead, and comes back if the widget is
        // enabled again before anything else takes it (a handler that
        // switches a box off and on to keep the edit menu away).
        QWidget* focused = window->focusWidget();
        focusedWhenDisabled_ = focused && (focused == widget_ || widget_->isAncestorOf(focused));
        if (focusedWhenDisabled_) focused->clearFocus();
        widget_->setEnabled(false);
        return;
    }
    widget_->setEnabled(true);
    // The focus returns only if nothing else took it in the meantime; `focusedWhenDisabled_` is
    // cleared either way, so a second enable does nothing.
    if (focusedWhenDisabled_ && !window->focusWidget()) widget_->setFocus(Qt::OtherFocusReason);
    focusedWhenDisabled_ = false;
}

void ControlView::applyGeometry(const exam::Control& control) {
    widget_->setGeometry(window_->placed(control.left, control.top, control.width, control.height,
                                         container_ == &window_->surface()));
}

void ControlView::applyColors(const exam::Control& control) {
    QPalette palette = widget_->palette();
    const QColor back = toQColor(control.backColor);
    const QColor fore = toQColor(control.foreColor);
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Button, back);
    // Text colours go only into the Active and Inactive groups, so a disabled control keeps the
    // palette's own disabled text colour; the back colour is set for every group.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, fore);
        palette.setColor(group, QPalette::Text, fore);
    }
    widget_->setPalette(palette);
}

void ControlView::applyFont(const exam::Control& control) {
    QFont font = toQFont(control.font);
    // At a window scale of 1.5, a 9-point design font is set at 13.5 points.
    if (window_->scale() != 1.0) font.setPointSizeF(font.pointSizeF() * window_->scale());
    widget_->setFont(font);
}

void ControlView::sendClick() {
    if (!live()) return;
    // Whatever the screen layer does with the click, `resync` then puts the widget back to the
    // control's values, so a refused click leaves nothing behind.
    input().click(screen(), name_, index_);
    resync();
}

void ControlView::sendPick(int item) {
    if (!live()) return;
    input().pick(screen(), name_, index_, item);
    resync();
}

void ControlView::sendType(const std::string& text) {
    if (!live()) return;
    // Typing resyncs only when the screen layer refuses it, so an accepted keystroke is not
    // written back over the box while the learner is still typing in it.
    if (!input().type(screen(), name_, index_, text)) resync();
}

void ControlView::resync() {
    if (const exam::Control* c = current()) {
        for (auto prop : {exam::Prop::Caption, exam::Prop::Value, exam::Prop::List}) {
            applyOwn(*c, prop);
        }
    }
}

bool ControlView::stepOption(int step) {
    // The arrow keys move the selection through the option buttons of the
    // same container, in the order they stand, selecting as a click does.
    std::vector<ControlView*> group;
    for (QObject* sibling : container_->children()) {
        auto* w = qobject_cast<QWidget*>(sibling);
        // Hidden and disabled buttons are left out, so the arrows skip them.
        if (!w || !w->isVisible() || !w->isEnabled()) continue;
        ControlView* v = window_->view(w->property("zkKey").toString().toStdString());
        if (v && v->kind_ == exam::ControlKind::OptionButton) group.push_back(v);
    }
    // Top to bottom, then left to right on the same row; `stable_sort` keeps the children's order
    // for buttons at the same point.
    std::stable_sort(group.begin(), group.end(), [](ControlView* a, ControlView* b) {
        const QPoint pa = a->widget_->pos(), pb = b->widget_->pos();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    const auto at = std::find(group.begin(), group.end(), this);
    // Even when there is nowhere to step to, the arrow key is still consumed, so it never reaches
    // the widget itself.
    if (at == group.end() || group.size() < 2) return true;
    const auto here = static_cast<long>(at - group.begin());
    const auto count = static_cast<long>(group.size());
    // Adding `count` keeps the index from going negative: from the first of three buttons, step -1
    // gives (0 - 1 + 3) % 3 = 2, the last one.
    ControlView* next = group[static_cast<std::size_t>((here + step + count) % count)];
    next->widget_->setFocus(Qt::TabFocusReason);
    next->sendClick();
    return true;
}

namespace {

int buttonNumber(Qt::MouseButton b) {
    switch (b) {
        // 1, 2 and 4 are the button bits the screen layer's MouseDown handler receives; any other
        // button gives 0 and is not reported.
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

int shiftState(Qt::KeyboardModifiers m) {
    // Shift, Ctrl and Alt are bits 1, 2 and 4, so Shift+Ctrl gives 3.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

bool ControlView::eventFilter(QObject* watched, QEvent* event) {
    // Once the window is no longer live, or its widget is gone, every event reaches the widget
    // untouched.
    if (!live() || !widget_) return false;
    auto* part = qobject_cast<QWidget*>(watched);
    if (!part) return false;
    if (event->type() == QEvent::MouseButtonPress &&
        screen().hasHandler(name_, exam::EventKind::MouseDown)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int button = buttonNumber(mouse->button());
        if (button == 0) return false;
        // A press on a child part is mapped into the widget's own coordinates, then divided by the
        // window's scale, so the handler gets twips at design size.
        const QPointF at = part->mapTo(widget_, mouse->position().toPoint());
        // The handler may unload the screen or delete the widget, which is why the return value
        // checks `widget_` and `live()` again after this call.
        input().mouseDown(screen(), name_, index_, button, shiftState(mouse->modifiers()),
                          twipsFromPx(at.x() / window_->scale()),
                          twipsFromPx(at.y() / window_->scale()));
        // The right button belongs to the handler alone: no edit menu, no
        // selection change behind its menu.
        return button == 2 || !widget_ || !live();
    }
    if (event->type() == QEvent::KeyPress && kind_ == exam::ControlKind::CommandButton) {
        // Enter presses the focused button, as Space does.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            sendClick();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && kind_ == exam::ControlKind::OptionButton) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Left) return stepOption(-1);
        if (key == Qt::Key_Down || key == Qt::Key_Right) return stepOption(+1);
    }
    // Only the release over the widget itself counts, and only inside its rectangle, so dragging
    // off a label before letting go does not click it.
    if (event->type() == QEvent::MouseButtonRelease &&
        (!windowed() || kind_ == exam::ControlKind::Frame) && part == widget_) {
        // Labels, pictures and frames are clicked when the left button is
        // let go over them.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            part->rect().contains(mouse->position().toPoint())) {
            sendClick();
            return true;
        }
    }
    return false;
}

}  // namespace zk::desktop
