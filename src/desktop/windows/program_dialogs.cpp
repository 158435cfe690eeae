#include "desktop/windows/program_dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <vector>

#include "desktop/model/placement.h"
#include "desktop/windows/desktop_screens.h"
#include "desktop/windows/fixed_size.h"
#include "desktop/windows/screen_window.h"
#include "desktop/windows/window_hints.h"
#include "desktop/windows/window_manager.h"
#include "exam/shared/app_identity.h"

namespace zk::desktop {

namespace {

struct BoxButton {
    QMessageBox::StandardButton button;
    const char* text;
    int answer;
};

// The buttons of each button-set number, with the answers they return.
std::vector<BoxButton> buttonsFor(int flags) {
    const BoxButton ok{QMessageBox::Ok, "确定", 1};
    const BoxButton cancel{QMessageBox::Cancel, "取消", 2};
    const BoxButton abort{QMessageBox::Abort, "中止(&A)", 3};
    const BoxButton retry{QMessageBox::Retry, "重试(&R)", 4};
    const BoxButton ignore{QMessageBox::Ignore, "忽略(&I)", 5};
    const BoxButton yes{QMessageBox::Yes, "是(&Y)", 6};
    const BoxButton no{QMessageBox::No, "否(&N)", 7};
    switch (flags & 7) {
        case 1: return {ok, cancel};
        case 2: return {abort, retry, ignore};
        case 3: return {yes, no, cancel};
        case 4: return {yes, no};
        case 5: return {retry, cancel};
        default: return {ok};
    }
}

QMessageBox::Icon iconFor(int flags) {
    switch (flags & 0x70) {
        case 16: return QMessageBox::Critical;
        case 32: return QMessageBox::Question;
        case 48: return QMessageBox::Warning;
        case 64: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

// ---------------------------------------------------------------- the message box

QuestionBox::QuestionBox(WindowId id, const std::string& prompt, int flags,
                         const std::optional<std::string>& title)
    : MappedWindow(id), flags_(flags) {
    setTextFormat(Qt::PlainText);
    setText(QString::fromStdString(prompt));
    setIcon(iconFor(flags));
    const auto buttons = buttonsFor(flags);
    for (const auto& b : buttons) addButton(b.button)->setText(QString::fromUtf8(b.text));
    const std::size_t defaultIndex = static_cast<std::size_t>((flags >> 8) & 3);
    setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].button);
    // Escape and the title bar's close answer Cancel where there is one.
    for (const auto& b : buttons) {
        if (b.answer == 2 || buttons.size() == 1) setEscapeButton(b.button);
    }
    // No title given: the program's title; an empty one stays empty.
    const QString text =
        title ? QString::fromStdString(*title) : QString::fromUtf8(exam::identity::Title);
    setWindowTitle(text);
    emptyTitle_ = text.isEmpty();
    // The box blocks every other window of the program until answered,
    // whichever window it stands over.
    setWindowModality(Qt::ApplicationModal);
}

int QuestionBox::answer() const {
    const auto buttons = buttonsFor(flags_);
    const auto* clicked = clickedButton();
    const auto pressed =
        clicked ? standardButton(const_cast<QAbstractButton*>(clicked)) : QMessageBox::NoButton;
    for (const auto& b : buttons) {
        if (b.button == pressed) return b.answer;
    }
    // Closed without a button: what Escape would have answered.
    for (const auto& b : buttons) {
        if (b.answer == 2) return 2;
    }
    return buttons.front().answer;
}

void QuestionBox::map(const Placing& placing) {
    asksFrom_ = placing.owner;
    mapAbove(placing.owner, placing.look, placing.activate);
}

void QuestionBox::mapAgain(ScreenWindow* owner, const WindowLook& look) {
    mapAbove(owner, look, false);
}

void QuestionBox::mapAbove(ScreenWindow* owner, const WindowLook& look, bool activate) {
    setWindowFlag(Qt::WindowStaysOnTopHint, look.staysOnTop);
    if (emptyTitle_) keepTitleBarEmpty(*this);
    tellOwner(*this, owner);
    keepFixedSize(*this);
    setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    mapRequested(*this, std::nullopt);
    show();
    raise();
}

// The box has the size it is shown at only once it has laid itself out for
// the screen, as it is about to be mapped: placed then, it is centred as
// shown. Its client is placed: moved while it is being shown, Qt would take
// the place for its frame's corner, and guess the frame.
void QuestionBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (placement_.placed()) return;
    if (const auto around = surroundings()) {
        setGeometry(toQRect(placement_.shown(around->free, {width(), height()}, around->margins)));
    }
}

// A box lays itself out once more as it comes on the screen (a long prompt
// wraps anew), and again when the fonts or the scale change; the learner
// cannot size it. At whatever size it takes it is centred, unless the
// learner has moved it.
void QuestionBox::resizeEvent(QResizeEvent* event) {
    QMessageBox::resizeEvent(event);
    if (!isVisible()) return;
    const auto around = surroundings();
    if (!around) return;
    const auto at = placement_.resized(around->free, {width(), height()}, around->margins);
    if (at) setGeometry(toQRect(*at));
}

void QuestionBox::moveEvent(QMoveEvent* event) {
    QMessageBox::moveEvent(event);
    if (isVisible()) placement_.moved(toPoint(geometry().topLeft()), {width(), height()});
}

// In the middle of the free area of its window's screen, as the system's own
// boxes stand, not over the window that asks: over the countdown at the top
// edge it would hide the very clock that goes on counting behind it. Asked
// from no window (a timer's notice while the learner is in another
// program), on the screen the pointer is on. Its frame as wide as that of
// the window it asks from, which the window manager has framed already, or
// else of another of the program's windows that stands framed.
std::optional<QuestionBox::Surroundings> QuestionBox::surroundings() const {
    const Screens screens = desktopScreens();
    const QScreen* pointed = QGuiApplication::screenAt(QCursor::pos());
    const ScreenArea* s = asksFrom_ ? screenOf(screens, *asksFrom_)
                          : pointed ? screens.named(pointed->name().toStdString())
                                    : screenOf(screens, *this);
    if (!s) return std::nullopt;
    Margins margins;
    if (asksFrom_) {
        margins = marginsOf(*asksFrom_);
    } else {
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (w != this && w->isVisible() && margins.top == 0) margins = marginsOf(*w);
        }
    }
    return Surroundings{.free = s->free, .margins = margins};
}

// ---------------------------------------------------------------- the pop-up menu

PopupMenu::PopupMenu(WindowId id, const exam::MenuDesign& design, QPoint at)
    : MappedWindow(id), at_(at) {
    setObjectName(QString::fromStdString(design.name));
    for (const auto& item : design.items) {
        addAction(QString::fromStdString(item.caption))
            ->setObjectName(QString::fromStdString(item.name));
    }
}

void PopupMenu::map(const Placing& placing) {
    tellOwner(*this, placing.owner);
    popup(at_);
}

}  // namespace zk::desktop
