// How a screen's window stands among the program's other windows: apart
// from a window that stands where it would open, a strip without a border
// by the window it was designed next to, and a window the program sizes
// whole inside the free area once the desktop restores it. The rules are
// the model's (model/placement.h); here they are given what the desktop
// says and carried out.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "desktop/views/look.h"
#include "desktop/windows/desktop_screens.h"
#include "desktop/windows/screen_window.h"
#include "desktop/windows/window_manager.h"

namespace zk::desktop {

namespace {

bool hasBorder(const exam::ScreenDesign& d) { return d.border != exam::WindowBorder::None; }

// The free area of the screen the window stands on, in Qt's coordinates.
Rect freeAreaOf(const QWidget& window) {
    const Screens screens = desktopScreens();
    const ScreenArea* s = screenOf(screens, window);
    return s ? s->free : Rect{};
}

// The window's frame: as the X server has it where it can be asked, as Qt
// has it elsewhere.
QRect frameOf(const QWidget& w) { return frameOnScreen(w).value_or(w.frameGeometry()); }

}  // namespace

bool ScreenWindow::isStrip() const { return kind() == WindowKind::Strip; }

bool ScreenWindow::sizable() const {
    return screen_->design().border == exam::WindowBorder::Sizable;
}

// ---------------------------------------------------------------- on and off the screen

void ScreenWindow::mapAgain(ScreenWindow* owner, const WindowLook& look) {
    mapWindow(owner, look, false, false);
}

void ScreenWindow::takeOff() {
    if (isVisible()) {
        stoodAt_ = pos();
        const std::optional<Point> corner = frameCornerInScreenPixels(*this);
        stoodAtOnScreen_ = corner ? std::optional<QPoint>(toQPoint(*corner)) : std::nullopt;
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
    // One title bar's height: the desktop's where it has drawn one, else
    // the style's.
    int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    std::vector<Standing> others;
    for (const ScreenWindow* w : shown) {
        if (w == this || !w->isVisible()) continue;
        titleBar = std::max(titleBar, w->geometry().y() - w->y());
        others.push_back(
            {.corner = toPoint(w->pos()), .counts = !w->isMaximized() && !w->isStrip()});
    }
    const QPoint at = toQPoint(zk::desktop::standApart(toPoint(corner()), others, titleBar));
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
        anchorWatch_ = std::make_unique<QObject>();
        if (main) {
            main->installEventFilter(this);
            // The window manager may move or change the frame without
            // moving the window as Qt sees it (a restore answered in
            // steps; a frame moved without a word).
            onFrameChanged(*main, anchorWatch_.get(), [this] { queuePlaceByAnchor(); });
        }
    }
    applyPosition();
}

// The design places the strip on the screen as it places the window it
// stands by: its distance from that window's corner, in the design, is
// scaled with that window's design and measured from where the window
// draws its design now.
bool ScreenWindow::placeByAnchor() {
    ScreenWindow* main = anchor_.data();
    if (!main || !main->live() || !main->isVisible()) return false;
    const exam::Screen& other = main->examScreen();
    // A window without a position of its own (a maximised one) stands at
    // the screen's corner in the design.
    const Point distance{
        px(std::max(0, screen_->currentLeft())) - px(std::max(0, other.currentLeft())),
        px(std::max(0, screen_->currentTop())) - px(std::max(0, other.currentTop()))};
    const Point at = stripCorner({.anchorFrame = toRect(frameOf(*main)),
                                  .designOrigin = toPoint(main->designOrigin()),
                                  .designDistance = distance,
                                  .designScale = main->scale(),
                                  .strip = {width(), height()},
                                  .free = freeAreaOf(*main)});
    if (corner() != toQPoint(at)) moveTo(toQPoint(at));
    return true;
}

// The window's own resize comes after its watchers have seen the event;
// the strip is placed once the window has fitted its design.
void ScreenWindow::queuePlaceByAnchor() {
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

// ---------------------------------------------------------------- through maximise and restore

WindowSight ScreenWindow::sight() const {
    const Screens screens = desktopScreens();
    const ScreenArea* s = screenOf(screens, *this);
    // As the X server has it where it can be asked, as Qt has it elsewhere.
    const PlaceOnScreen place = placeOnScreen(*this).value_or(PlaceOnScreen{
        .frame = frameGeometry(), .client = geometry(), .clientPixels = {width(), height()}});
    return {.manager = managerTraits(),
            .saysMaximised = isMaximized(),
            .frame = toRect(place.frame),
            .client = toRect(place.client),
            .clientPixels = place.clientPixels,
            .screen = s ? s->name : std::string(),
            .bounds = s ? s->geometry : Rect{},
            .told = s ? s->told : Rect{}};
}

void ScreenWindow::noteSight() {
    if (live_ && isVisible() && sizable()) restore_.note(sight(), learntFreeAreas());
}

void ScreenWindow::queueRestoreStep() {
    if (restoreStepQueued_ || !sizable()) return;
    restoreStepQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        restoreStepQueued_ = false;
        takeRestoreStep();
    });
}

void ScreenWindow::takeRestoreStep() {
    if (!live_ || !isVisible() || !sizable()) return;
    carryOut(restore_.step(sight(), learntFreeAreas()));
}

void ScreenWindow::carryOut(const RestoreWatch::Steps& steps) {
    if (steps.tellRestored) {
        // Qt first: told after the size asked below, the window manager
        // would restore the window once more, to the size the fit undoes.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        writeRestoredState(*this);
    }
    if (steps.fit) {
        resize(steps.fit->client.width, steps.fit->client.height);
        if (steps.fit->moves) moveTo(toQPoint(steps.fit->frameCorner));
    }
    // Asked after the fit: where no window manager is asked, the answer
    // comes at once.
    if (steps.askRound) askWhetherCaughtUp(steps.askRound);
}

// Each answer is taken up once the steps the fits set off have run.
void ScreenWindow::askWhetherCaughtUp(unsigned round) {
    afterManagerCaughtUp(this, [this, round] {
        QTimer::singleShot(0, this, [this, round] {
            if (live_ && isVisible())
                carryOut(restore_.answered(round, sight(), learntFreeAreas()));
        });
    });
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
