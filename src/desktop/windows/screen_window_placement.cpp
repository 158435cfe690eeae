// How a screen's window stands among the program's other windows: above the
// window the learner was working in, apart from a window that stands where
// it would open, and, for a strip without a border, by the window it was
// designed next to.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "desktop/views/look.h"
#include "desktop/windows/free_area.h"
#include "desktop/windows/screen_window.h"
#include "desktop/windows/window_manager.h"

namespace zk::desktop {

namespace {

bool hasBorder(const exam::ScreenDesign& d) { return d.border != exam::WindowBorder::None; }

int rounded(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

bool ScreenWindow::isStrip() const { return kind() == WindowKind::Strip; }

// ---------------------------------------------------------------- on and off the screen

void ScreenWindow::mapAgain(ScreenWindow* owner, const WindowLook& look) {
    mapWindow(owner, look, false, false);
}

void ScreenWindow::takeOff() {
    if (isVisible()) {
        stoodAt_ = pos();
        stoodAtOnScreen_ = frameCornerOnScreen(*this);
    }
    hide();
}

void ScreenWindow::moveTo(QPoint corner) {
    if (!isVisible() && corner != stoodAt_) {
        stoodAt_ = corner;
        stoodAtOnScreen_.reset();
    }
    move(corner);
}

QPoint ScreenWindow::corner() const {
    // Off the screen once shown, Qt's position is the window's, less the
    // frame it had: the window manager that let it go left it at the frame's
    // corner.
    return isVisible() || !shownOnce_ ? pos() : stoodAt_;
}

// ---------------------------------------------------------------- apart from the others

void ScreenWindow::standApart(const std::vector<const ScreenWindow*>& shown) {
    if (isMaximized()) return;
    int step = 0;
    for (const ScreenWindow* w : shown) {
        if (w != this && w->isVisible()) step = std::max(step, w->geometry().y() - w->y());
    }
    // One title bar's height: the desktop's where it has drawn one, else
    // the style's.
    step = std::max(step, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    if (step <= 0) return;
    // A window whose corner is less than a title bar away from ours would
    // hide its title bar under ours: ours goes one title bar below and right
    // of its corner. Each move may land by yet another window; there are
    // only so many.
    QPoint at = corner();
    for (std::size_t round = 0; round <= shown.size(); ++round) {
        const auto near = std::find_if(shown.begin(), shown.end(), [&](const ScreenWindow* w) {
            const QPoint apart = w->pos() - at;
            return w != this && w->isVisible() && !w->isMaximized() && !w->isStrip() &&
                   std::abs(apart.x()) < step && std::abs(apart.y()) < step;
        });
        if (near == shown.end()) break;
        at = (*near)->pos() + QPoint(step, step);
    }
    if (at != corner()) moveTo(at);
}

// ---------------------------------------------------------------- a strip by its window

void ScreenWindow::followAnchor(ScreenWindow* main) {
    if (main == this || (main && (!main->live() || !hasBorder(main->examScreen().design())))) {
        main = nullptr;
    }
    if (anchor_.data() != main) {
        if (anchor_) anchor_->removeEventFilter(this);
        anchor_ = main;
        if (main) main->installEventFilter(this);
    }
    applyPosition();
}

// The design places the strip on the screen as it places the window it
// stands by: its distance from that window's corner, in the design, is
// scaled with that window's design and measured from where the window
// draws its design now. The strip itself keeps its size: scaled, it would
// reach further into the window below it than the design lets it.
bool ScreenWindow::placeByAnchor() {
    ScreenWindow* main = anchor_.data();
    if (!main || !main->live() || !main->isVisible()) return false;
    const exam::Screen& other = main->examScreen();
    // A window without a position of its own (a maximised one) stands at
    // the screen's corner in the design.
    const QPoint distance(
        px(std::max(0, screen_->currentLeft())) - px(std::max(0, other.currentLeft())),
        px(std::max(0, screen_->currentTop())) - px(std::max(0, other.currentTop())));
    const double factor = main->scale();
    // The frame as the X server has it: Qt's idea of it may lag behind a
    // restore, and counts the part of Weston's frames that shows nothing
    // (their shadow).
    const std::optional<QRect> frame = frameOnScreen(*main);
    const QPoint origin = frame.value_or(main->frameGeometry()).topLeft() + main->designOrigin();
    QPoint at(origin.x() + rounded(distance.x() * factor),
              origin.y() + rounded(distance.y() * factor));
    // On a desktop, within reach whatever the design says: never under a
    // panel.
    if (const QScreen* display = main->screen(); frame && display) {
        at = inside(QRect(at, size()), freeArea(*display)).topLeft();
    }
    if (corner() != at) moveTo(at);
    main->noteFreeArea();
    return true;
}

void ScreenWindow::noteFreeArea() {
    if (!isMaximized() || !isVisible() || !QWidget::screen() || desktopTellsWorkArea()) return;
    if (const auto frame = frameOnScreen(*this)) maximisedFrameSeen(*QWidget::screen(), *frame);
}

void ScreenWindow::queueFitFreeArea() {
    if (fitQueued_) return;
    fitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        fitQueued_ = false;
        fitFreeArea();
    });
}

// Made to fit the free area: moved inside where its frame's corner stands
// outside it, and made smaller by what still reaches beyond it, its design
// scaled to the smaller size; with its corner inside, only smaller, where
// it stands (a window manager may keep a window where it put it, as
// Weston's does). Its size is
// worked out from where the X server has its frame and client now, so
// that asking again, before the window manager has answered, asks the
// same.
void ScreenWindow::fitFreeArea() {
    if (!live_ || !isVisible() || isMaximized() || !QWidget::screen()) return;
    // Only on a desktop that has the window where it says.
    const std::optional<QRect> frame = frameOnScreen(*this);
    const std::optional<QRect> client = clientOnScreen(*this);
    if (!frame || !client) return;
    const QRect free = freeArea(*QWidget::screen());
    if (!free.isValid() || free.contains(*frame)) return;
    const bool cornerInside = free.contains(frame->topLeft());
    const QRect fits = cornerInside ? *frame & free : inside(*frame, free);
    const QSize smaller = client->size() - (frame->size() - fits.size());
    if (smaller.isEmpty()) return;
    resize(smaller);
    if (!cornerInside) moveTo(fits.topLeft());
}

// The window's own resize comes after its watchers have seen the event;
// the strip is placed once the window has fitted its design.
void ScreenWindow::queuePlaceByAnchor() {
    const unsigned round = ++placeRound_;
    QTimer::singleShot(PlaceAgainMs, this, [this, round] {
        if (live_ && round == placeRound_) placeByAnchor();
    });
    if (placeQueued_) return;
    placeQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        placeQueued_ = false;
        if (live_) placeByAnchor();
    });
}

bool ScreenWindow::eventFilter(QObject* watched, QEvent* event) {
    // A window being destroyed is no longer a ScreenWindow, though its last
    // events still come by.
    auto* window = dynamic_cast<ScreenWindow*>(watched);
    if (window && window == anchor_.data()) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::WindowStateChange: queuePlaceByAnchor(); break;
            default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- Escape on a notice

// A notice: a window with one button and nothing to type into or choose
// from. Its button answers Escape as it answers Enter.
QAbstractButton* ScreenWindow::onlyButton() const {
    const exam::Control* button = nullptr;
    for (const auto& c : screen_->controls()) {
        switch (c.kind()) {
            case exam::ControlKind::CommandButton:
                if (button) return nullptr;
                button = &c;
                break;
            case exam::ControlKind::TextBox:
            case exam::ControlKind::ComboBox:
            case exam::ControlKind::ListBox:
            case exam::ControlKind::OptionButton:
            case exam::ControlKind::CheckBox: return nullptr;
            default: break;
        }
    }
    return button ? qobject_cast<QAbstractButton*>(controlWidget(button->key())) : nullptr;
}

void ScreenWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && live_) {
        QAbstractButton* button = onlyButton();
        if (button && button->isVisibleTo(this) && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zk::desktop
