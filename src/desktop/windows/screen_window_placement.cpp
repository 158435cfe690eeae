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

// The window's frame and client: as the X server has them where it can be
// asked, as Qt has them elsewhere.
QRect frameOf(const QWidget& w) { return frameOnScreen(w).value_or(w.frameGeometry()); }
QRect clientOf(const QWidget& w) { return clientOnScreen(w).value_or(w.geometry()); }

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
    main->noteFreeArea();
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

// ---------------------------------------------------------------- inside the free area

// Where the window manager publishes no free area, a frame it gave a window
// it maximised tells it.
void ScreenWindow::noteFreeArea() {
    if (!isVisible() || managerTraits().tellsWorkArea) return;
    if (countsMaximised()) maximisedFrameSeen(*this, frameOf(*this));
}

void ScreenWindow::queueFit() {
    if (fitQueued_ || !sizable()) return;
    fitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        fitQueued_ = false;
        fitFreeArea();
    });
}

// A window the program sizes stays whole inside the free area once the
// window manager has restored it: from the moment it is seen restored until
// the window manager has caught up, each of its steps that gives the window
// a new size (a restore may come in several) is followed by a fit. Not a
// move: the learner may drag the window where they like, even meanwhile.
void ScreenWindow::fitFreeArea() {
    if (!live_ || !isVisible() || !sizable()) return;
    noteFreeArea();
    const bool maximised = countsMaximised();
    const bool restored = wasMaximised_ && !maximised;
    wasMaximised_ = maximised;
    if (maximised) {
        fitting_ = 0;
        maximisedSize_ = clientSizeInPixels();
    }
    if (restored) {
        fitting_ = ++fitRound_;
        fittedSize_ = QSize();
        answers_ = 0;
        if (!managerTraits().saysRestores) writeRestoredState(*this);
    }
    if (!fitting_) return;
    if (const QSize size = clientSizeInPixels(); size != fittedSize_) {
        fittedSize_ = size;
        fitNow();
    }
    // Asked after the fit: where no window manager is asked, the answer
    // comes at once.
    if (restored) askWhetherCaughtUp();
}

// A window manager may say a window is restored before it gives it its
// size (Weston's for XWayland grants the question by a move before it
// does): while the window still stands at its maximised size, at most
// three times, it is asked again. Each answer is taken up once the fits its
// last steps set off have run.
void ScreenWindow::askWhetherCaughtUp() {
    afterManagerCaughtUp(this, [this, round = fitting_] {
        QTimer::singleShot(0, this, [this, round] {
            if (fitting_ != round) return;
            const bool sized = clientSizeInPixels() != maximisedSize_;
            if (sized || ++answers_ >= 3) {
                fitting_ = 0;
            } else {
                askWhetherCaughtUp();
            }
        });
    });
}

bool ScreenWindow::countsMaximised() {
    const QSize client = clientSizeInPixels();
    return maximised_.counts(isMaximized(), managerTraits().saysRestores,
                             {client.width(), client.height()});
}

// The client's size in the screen's own pixels, as the X server has it: in
// Qt's coordinates a frame dragged at 150 % seems to change its size by a
// pixel now and then, as its edges are rounded.
QSize ScreenWindow::clientSizeInPixels() const {
    const std::optional<Rect> pixels = clientInScreenPixels(*this);
    return pixels ? QSize(pixels->width, pixels->height) : size();
}

// Worked out from where the X server has its frame and client now, so that
// asking again before the window manager has answered asks the same.
void ScreenWindow::fitNow() {
    if (!live_ || !isVisible()) return;
    const auto fit = fitted({.frame = toRect(frameOf(*this)),
                             .client = toRect(clientOf(*this)),
                             .free = freeAreaOf(*this),
                             .managerMovesWindows = managerTraits().movesWindows});
    if (!fit) return;
    // A window manager that does not say when its frame's button restored
    // the window has left it reading maximised: Qt would say so to it after
    // the size asked here, and it would restore the window once more, to the
    // size the fit undoes. Said first, it changes nothing.
    if (isMaximized() && !managerTraits().saysRestores) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    resize(fit->client.width, fit->client.height);
    if (fit->moves) moveTo(toQPoint(fit->frameCorner));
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
