// The platform services the handlers call: message boxes, the shell, the
// topmost flag, pop-up menus and the end of the program.
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QEventLoop>
#include <QUrl>

#include "desktop/front_end.h"
#include "desktop/windows/program_dialogs.h"
#include "desktop/windows/screen_window.h"
#include "desktop/windows/window_manager.h"

namespace zk::desktop {

int FrontEnd::messageBox(const std::string& prompt, int flags,
                         const std::optional<std::string>& title) {
    auto* box = new QuestionBox(newWindowId(), prompt, flags, title);
    // Left unanswered (the program ends meanwhile), what Escape answers.
    int answer = box->answer();
    QEventLoop loop;
    QObject::connect(box, &QDialog::finished, &loop, [&] {
        answer = box->answer();
        loop.quit();
    });
    runUntilClosed(*box, WindowKind::Box, loop);
    return answer;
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

void FrontEnd::popupMenu(exam::Screen&, const exam::MenuDesign& menu) {
    // The items carry no behaviour of their own: choosing one closes the
    // menu, as does a click elsewhere or the unload of its window.
    auto* popup = new PopupMenu(newWindowId(), menu, QCursor::pos());
    QEventLoop loop;
    QObject::connect(popup, &QMenu::aboutToHide, &loop, &QEventLoop::quit);
    runUntilClosed(*popup, WindowKind::Menu, loop);
}

void FrontEnd::ended() {
    ticker_.stop();
    for (ScreenWindow* w : mapper_.screenWindows()) {
        if (!w->live()) continue;
        w->detach();
        tree_.remove(w->id());
    }
    settleWindows();
    // The program ends once its windows have left the screen and the
    // window manager has read all it was told of them: the connection's
    // end destroys every window at once, which a window manager still
    // about to ask about one must not meet. One that has stopped reading
    // is waited for a few seconds, no longer.
    mapper_.whenDone([this] {
        afterManagerCaughtUp(
            this,
            [this] {
                if (endAction_) endAction_();
            },
            std::chrono::seconds(3));
    });
}

}  // namespace zk::desktop
