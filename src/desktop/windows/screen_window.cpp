#include "desktop/windows/screen_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <set>

#include "desktop/views/control_view.h"
#include "desktop/views/look.h"
#include "desktop/views/pictures.h"
#include "desktop/windows/desktop_screens.h"
#include "desktop/windows/fixed_size.h"
#include "desktop/windows/window_hints.h"
#include "desktop/windows/window_manager.h"
#include "exam/shared/app_identity.h"

namespace zk::desktop {

namespace {

bool fixedSize(const exam::ScreenDesign& d) { return d.border != exam::WindowBorder::Sizable; }

// A window without a border belongs to the program's others: no title bar, not
// listed on its own.
bool borderless(const exam::ScreenDesign& d) { return d.border == exam::WindowBorder::None; }

Qt::WindowFlags designFlags(const exam::ScreenDesign& d) {
    using exam::WindowBorder;
    const Qt::WindowFlags titled = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (d.border) {
        // A plain window, not a tool window (see flagsFor).
        case WindowBorder::None: return Qt::Window | Qt::FramelessWindowHint;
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

WindowKind windowKindOf(const exam::ScreenDesign& d) {
    if (d.maximized) return WindowKind::Main;
    if (!borderless(d)) return WindowKind::Plain;
    // A window without a border that the design places is a strip: the
    // learner cannot move it, so it stands where the design means it to.
    return d.left >= 0 || d.top >= 0 ? WindowKind::Strip : WindowKind::Borderless;
}

ScreenWindow::ScreenWindow(exam::Screen& screen, LearnerInput& input, WindowId id)
    : QWidget(nullptr, designFlags(screen.design())),
      MappedWindow(id),
      screen_(&screen),
      input_(&input) {
    const auto& d = screen.design();
    setObjectName(QString::fromStdString(screen.name()));
    const QSize client = designSize();
    if (fixedSize(d)) {
        setFixedSize(client);
    } else {
        resize(client);
    }
    startPreloading();
    createControls();
    applyScreen();
}

ScreenWindow::~ScreenWindow() {
    // The controls go first, while this window is still whole: whatever
    // events their going sends find a window that no longer takes input.
    live_ = false;
    if (anchor_) anchor_->removeEventFilter(this);
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void ScreenWindow::detach() { live_ = false; }

ControlView* ScreenWindow::view(const std::string& key) const {
    auto it = views_.find(key);
    return it == views_.end() ? nullptr : it->second;
}

QWidget* ScreenWindow::controlWidget(const std::string& key) const {
    ControlView* v = view(key);
    return v ? v->widget() : nullptr;
}

// ---------------------------------------------------------------- building

void ScreenWindow::startPreloading() {
    // Decoding the background picture is the longest part of a window's
    // first paint; done meanwhile, it is ready when the paint comes.
    const auto& d = screen_->design();
    if (hasPicture(d.picture)) {
        pictureAhead_ = std::async(
            std::launch::async,
            [name = d.picture, ratio = devicePixelRatioF()] { return pictureImage(name, ratio); });
    }
}

QImage ScreenWindow::preloadedPicture() {
    if (!pictureAhead_.valid()) return {};
    QImage image = pictureAhead_.get();
    // Made for the design size and the screen as they were when the window
    // was built; of no use if either has changed since.
    if (image.isNull() || scale_ != 1.0 ||
        !qFuzzyCompare(image.devicePixelRatio(), devicePixelRatioF())) {
        return {};
    }
    return image;
}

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

// ---------------------------------------------------------------- fitting the design

int ScreenWindow::scaled(int twips) const {
    return static_cast<int>(std::lround(twips * scale_ / TwipsPerPixel));
}

QRect ScreenWindow::placed(int left, int top, int width, int height, bool onWindow) const {
    QRect r;
    if (scale_ == 1.0) {
        r = QRect(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
    } else {
        // Both corners are scaled, so neighbouring controls stay neighbours.
        r = QRect(QPoint(scaled(left), scaled(top)), QPoint(scaled(left + std::max(0, width)) - 1,
                                                            scaled(top + std::max(0, height)) - 1));
    }
    if (onWindow) r.translate(offset_);
    return r;
}

// The window's size at scale 1: its design's, or for a window that shows
// one picture, the picture's own.
QSize ScreenWindow::designSize() const {
    const auto& d = screen_->design();
    if (d.sizedToPicture && hasPicture(d.picture)) return pictureSize(d.picture);
    return QSize(px(d.clientWidth), px(d.clientHeight));
}

void ScreenWindow::fitDesign() {
    const QSize design = designSize();
    if (design.isEmpty()) return;
    double factor = std::min(double(width()) / design.width(), double(height()) / design.height());
    // Within a pixel of the design size is the design size.
    if (std::abs(factor - 1.0) * std::max(design.width(), design.height()) < 1.0) factor = 1.0;
    const double previous = scale_;
    scale_ = factor;
    const QSize shown(static_cast<int>(std::lround(design.width() * factor)),
                      static_cast<int>(std::lround(design.height() * factor)));
    const QPoint centred(std::max(0, (width() - shown.width()) / 2),
                         std::max(0, (height() - shown.height()) / 2));
    if (previous == scale_ && centred == offset_) return;
    offset_ = centred;
    picture_ = QImage();
    for (const auto& c : screen_->controls()) {
        if (ControlView* v = view(c.key())) v->applyLayout(c);
    }
    update();
}

// ---------------------------------------------------------------- following the screen

void ScreenWindow::map(const Placing& placing) {
    const auto& d = screen_->design();
    if (!shownOnce_) {
        // No position in the design: in the middle of the free area, which
        // is also where a maximised window returns when restored.
        const bool placed = screen_->currentLeft() >= 0 || screen_->currentTop() >= 0;
        if (!placed) centreOnScreen(placing.owner);
        // Set now rather than when built: the icon is decoded meanwhile.
        // It is the application's, which the front end has just given the
        // icon of the section the program was started in.
        if (d.icon) setWindowIcon(QGuiApplication::windowIcon());
    }
    if (isStrip()) {
        followAnchor(placing.anchor);
    } else if (!d.maximized) {
        standApart(placing.others);
    }
    mapWindow(placing.owner, placing.look, !shownOnce_ && d.maximized, placing.activate);
    shownOnce_ = true;
}

// Its frame centred on the free area of the screen of the window it is
// shown above, as wide as that window's. Moved before its first map, a
// window's client stands where it is moved: Qt knows no frame yet.
void ScreenWindow::centreOnScreen(const QWidget* beside) {
    const QWidget& by = beside ? *beside : static_cast<const QWidget&>(*this);
    const Screens screens = desktopScreens();
    const ScreenArea* s = screenOf(screens, by);
    if (!s) return;
    const Margins margins = borderless(screen_->design()) ? Margins{} : marginsOf(by);
    moveTo(toQPoint(centred(s->free, {width(), height()}, margins).corner()));
}

Qt::WindowFlags ScreenWindow::flagsFor(const WindowLook& look) const {
    Qt::WindowFlags flags = designFlags(screen_->design());
    // Qt tells X11 of a window's owner for dialogs (and tool windows) only:
    // a window kept above another is a dialog, as a desktop's dialogs are.
    // Never a tool window, not even a strip: a window manager may draw an
    // owned tool window away from where X has it (x11/weston_frames.h), and
    // Qt makes a tool window without an owner transient for the program's
    // whole group, which a window manager raises with any of its windows.
    if (look.dialog && (flags & Qt::WindowType_Mask) == Qt::Window) {
        flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    }
    flags.setFlag(Qt::WindowStaysOnTopHint, look.staysOnTop);
    flags.setFlag(Qt::X11BypassWindowManagerHint, look.bypassesManager);
    flags.setFlag(Qt::WindowDoesNotAcceptFocus, !look.takesFocus);
    return flags;
}

void ScreenWindow::mapWindow(ScreenWindow* owner, const WindowLook& look, bool maximise,
                             bool activate) {
    // Everything the desktop learns of how the window stands is set while
    // it is off the screen, and Qt writes it just before it maps it.
    owner_ = owner;
    if (const Qt::WindowFlags flags = flagsFor(look); windowFlags() != flags) {
        const QPoint at = corner();
        setWindowFlags(flags);
        move(at);
    }
    if (shownOnce_) {
        standWhereItStood(*this,
                          toPoint(stoodAtOnScreen_.value_or(inScreenPixels(*this, stoodAt_))));
    }
    tellOwner(*this, owner);
    keepFixedSize(*this);
    if (borderless(screen_->design())) keepOffWindowLists(*this);
    // The desktop gives a new window the focus as it does any other
    // program's: at once where the learner's own action showed it. Asked
    // for again here, the focus would come when Qt has seen the window
    // mapped, long after on a busy desktop, and take back whatever the
    // learner or another program did meanwhile.
    setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    const bool placedFirstTime = !shownOnce_ && !maximise;
    mapRequested(*this, placedFirstTime ? std::optional(toPoint(inScreenPixels(*this, pos())))
                                        : std::nullopt);
    restore_.mapped();
    if (!followsFrame_) {
        followsFrame_ = true;
        onFrameChanged(*this, this, [this] {
            noteSight();
            queueRestoreStep();
        });
    }
    if (maximise) {
        showMaximized();
    } else {
        show();
    }
    raise();
}

void ScreenWindow::applyScreen() {
    // A tool window's caption shows nowhere; wherever the desktop names the
    // window anyway, it carries the program's title.
    const QString title = borderless(screen_->design())
                              ? QString::fromUtf8(exam::identity::Title)
                              : QString::fromStdString(screen_->currentCaption());
    if (windowTitle() != title) setWindowTitle(title);
    applyPosition();
}

void ScreenWindow::applyPosition() {
    // A strip stands by the window it was shown with; any other window
    // where its position says, on the screen.
    if (anchor_ && placeByAnchor()) return;
    const int left = screen_->currentLeft();
    const int top = screen_->currentTop();
    if (left >= 0 || top >= 0) {
        const QPoint here = corner();
        moveTo(QPoint(left >= 0 ? px(left) : here.x(), top >= 0 ? px(top) : here.y()));
    }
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
        picture_ = preloadedPicture();
        if (picture_.isNull()) picture_ = pictureImage(d.picture, devicePixelRatioF(), scale_);
    }
    if (!picture_.isNull()) p.drawImage(offset_, picture_);
}

void ScreenWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitDesign();
    noteSight();
    queueRestoreStep();
}

void ScreenWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !live_) return;
    // Maximised as Qt sees it counts even if restored again before the
    // restore's step looks.
    noteSight();
    queueRestoreStep();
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
