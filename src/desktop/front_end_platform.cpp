// The platform services the handlers call: message boxes, the shell, the
// topmost flag, pop-up menus and the end of the program.
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <utility>

#include "desktop/fixed_size.h"
#include "desktop/front_end.h"
#include "desktop/holding.h"
#include "desktop/screen_window.h"
#include "desktop/window_hints.h"
#include "desktop/window_manager.h"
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

// A message box stands in the middle of the screen, as the system's own
// do, not over the window that asks: over the countdown at the top edge it
// would hide the very clock that goes on counting behind it.
void centreOnScreen(QMessageBox& box, const QWidget* owner) {
    QScreen* display = owner ? owner->screen() : nullptr;
    if (!display) display = QGuiApplication::primaryScreen();
    if (!display) return;
    box.adjustSize();
    QRect frame(QPoint(), box.size());
    frame.moveCenter(display->availableGeometry().center());
    box.move(frame.topLeft());
}

}  // namespace

int FrontEnd::messageBox(const std::string& prompt, int flags,
                         const std::optional<std::string>& title) {
    useProgramIcon();
    // What the program showed so far stands on the screen before the box
    // asks, and the box is kept above a window whose owners are all there.
    settleWindows();
    ScreenWindow* active = activeScreenWindow();
    QWidget* owner = active && active->isVisible() ? active : nullptr;
    // The box goes once the window manager has read all it was told of it,
    // as a screen's window does.
    QMessageBox& box = *new QMessageBox(owner);
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(prompt));
    box.setIcon(iconFor(flags));
    const auto buttons = buttonsFor(flags);
    for (const auto& b : buttons) {
        box.addButton(b.button)->setText(QString::fromUtf8(b.text));
    }
    const std::size_t defaultIndex = static_cast<std::size_t>((flags >> 8) & 3);
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].button);
    // Escape and the title bar's close answer Cancel where there is one.
    for (const auto& b : buttons) {
        if (b.answer == 2 || buttons.size() == 1) box.setEscapeButton(b.button);
    }

    // No title given: the program's title; an empty one stays empty.
    const QString text =
        title ? QString::fromStdString(*title) : QString::fromUtf8(exam::identity::Title);
    box.setWindowTitle(text);
    // Above the program's own stay-on-top windows (the countdown, the
    // analysis window), which would otherwise cover it.
    for (const auto& entry : windows_) {
        const ScreenWindow* w = entry.second.data();
        if (w && w->isVisible() && w->topmost()) {
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            break;
        }
    }
    if (text.isEmpty()) keepTitleBarEmpty(box);
    centreOnScreen(box, owner);
    keepFixedSize(box);

    {
        // While the box waits, whatever changes the screens (a tick of the
        // countdown) shows at once.
        Holding noAction(acting_, std::optional<Acting>());
        Holding busy(busy_, busy_ + 1);
        box.exec();
    }
    const auto* clicked = box.clickedButton();
    const auto pressed =
        clicked ? box.standardButton(const_cast<QAbstractButton*>(clicked)) : QMessageBox::NoButton;
    box.hide();
    afterManagerCaughtUp(&box, [&box] { box.deleteLater(); });
    for (const auto& b : buttons) {
        if (b.button == pressed) return b.answer;
    }
    // Closed without a button: what Escape would have answered.
    for (const auto& b : buttons) {
        if (b.answer == 2) return 2;
    }
    return buttons.front().answer;
}

void FrontEnd::shellOpen(const exam::Screen*, const std::string& target, int) {
    // Only web pages and mail links are handed on; the result is not used.
    const QUrl url = QUrl::fromUserInput(QString::fromUtf8(target));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https" && scheme != u"mailto")) return;
    QDesktopServices::openUrl(url);
}

void FrontEnd::setTopmost(exam::Screen& screen) {
    ScreenWindow* w = window(screen.name());
    if (!w) return;
    // A shown window made topmost is mapped anew, in front of the others,
    // and the windows kept above it with it.
    tree_.setTopmost(w->id(), screen.topmost());
    settleUnlessActing();
}

void FrontEnd::popupMenu(exam::Screen& screen, const exam::MenuDesign& menu) {
    settleWindows();
    QMenu popup(window(screen.name()));
    popup.setObjectName(QString::fromStdString(menu.name));
    for (const auto& item : menu.items) {
        popup.addAction(QString::fromStdString(item.caption))
            ->setObjectName(QString::fromStdString(item.name));
    }
    // The items carry no behaviour of their own: choosing one closes the menu.
    Holding noAction(acting_, std::optional<Acting>());
    Holding busy(busy_, busy_ + 1);
    popup.exec(QCursor::pos());
}

void FrontEnd::ended() {
    ticker_.stop();
    for (const auto& [name, w] : windows_) {
        if (!w) continue;
        w->detach();
        tree_.remove(w->id());
    }
    windows_.clear();
    settleWindows();
    // The program ends once its windows have left the screen and the
    // window manager has read all it was told of them: its connection's
    // end destroys every window at once, and mutter dies of a window gone
    // that it was still to ask about.
    mapper_.whenDone([this] {
        afterManagerCaughtUp(this, [this] {
            if (endAction_) endAction_();
        });
    });
}

}  // namespace zk::desktop
