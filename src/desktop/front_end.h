#pragma once
// The desktop front end: a window for every loaded screen, the platform
// services as real dialogs and the shell, and the program's timers on a
// QTimer. It draws whatever the screen layer holds and knows no screen in
// particular; learner actions reach the program only through Program's
// learner actions.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "desktop/model/window_tree.h"
#include "desktop/views/control_view.h"
#include "desktop/views/pictures.h"
#include "desktop/windows/screen_window.h"
#include "desktop/windows/window_mapper.h"
#include "exam/shared/platform.h"
#include "exam/shared/program.h"
#include "exam/shared/screen_observer.h"

class QEventLoop;
class QWindow;

namespace zk::desktop {

class FrontEnd : public QObject,
                 public exam::Platform,
                 public exam::ScreenObserver,
                 private LearnerInput {
 public:
    // Needs a QApplication; sets the program's look, fonts and icon: that of
    // the section the program was started in, as its desktop entry shows it.
    explicit FrontEnd(IconSet icon = IconSet::Examination);
    ~FrontEnd() override;

    // Follows `program` from now on; call before Program::start.
    void attach(exam::Program& program);
    exam::Program* program() const { return program_; }

    // The window of a loaded screen, or null.
    ScreenWindow* window(const std::string& screenName) const;
    // What runs when the program ends; quits the application by default.
    void setEndAction(std::function<void()> action) { endAction_ = std::move(action); }

    // ---- exam::Platform
    int messageBox(const std::string& prompt, int flags,
                   const std::optional<std::string>& title) override;
    void shellOpen(const exam::Screen* owner, const std::string& target, int showCommand) override;
    void setTopmost(exam::Screen& screen) override;
    void popupMenu(exam::Screen& screen, const exam::MenuDesign& menu) override;
    void ended() override;

    // ---- exam::ScreenObserver
    void screenLoaded(exam::Screen& screen) override;
    void screenUnloaded(exam::Screen& screen) override;
    void screenVisibilityChanged(exam::Screen& screen) override;
    void screenChanged(exam::Screen& screen) override;
    void controlChanged(exam::Screen& screen, const exam::Control& control,
                        exam::Prop prop) override;
    void focusChanged(exam::Screen& screen, const exam::Control& control) override;

 private:
    // Watches the application for its quit request, and for clicks into
    // the topmost windows.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- LearnerInput: every learner action goes through learnerAction.
    bool click(exam::Screen& screen, const std::string& name, int index) override;
    bool pick(exam::Screen& screen, const std::string& name, int index, int item) override;
    bool type(exam::Screen& screen, const std::string& name, int index,
              const std::string& text) override;
    bool mouseDown(exam::Screen& screen, const std::string& name, int index, int button, int shift,
                   double x, double y) override;
    bool focus(exam::Screen& screen, const std::string& name, int index) override;
    bool closeWindow(exam::Screen& screen) override;

    // Runs one call into the program: brings its clock up to date first,
    // refuses while another call is still running (a modal box is open),
    // and schedules the next timer tick afterwards.
    // `on`: the window the action was taken on, which the learner is in,
    // whether or not the desktop has made it the active one yet (a click
    // that brings a window up reaches it before the focus does) or at all
    // (a title-bar close).
    bool learnerAction(const std::function<bool()>& action, ScreenWindow* on);
    // Runs `call`; a fault in one handler must not take the whole program
    // down.
    static void guarded(const std::function<void()>& call, const char* what);
    void syncClock();
    void scheduleTick();
    void requestSchedule();
    void tick();
    void followFocus(QWidget* now);

    // ---- The windows (front_end_windows.cpp).
    // The screen's window, made the first time it is shown.
    ScreenWindow* windowToShow(exam::Screen& screen);
    // The screen's window goes with the screen.
    void forget(exam::Screen& screen);
    // The program's window the learner is in, if any.
    static ScreenWindow* activeScreenWindow();
    // Who is acting, for the windows shown.
    Action actionNow() const;
    // What the desktop does itself, as the window tree must know it.
    static DesktopTraits desktopTraits();
    // Takes the desktop to the windows the program shows now, once it has
    // done what it does at one go (a learner action, a tick): the window
    // tree decides, the mapper carries it out.
    void settleWindows();
    void settleUnlessActing() {
        if (!acting_) settleWindows();
    }
    // Raises the windows the window tree says the program raises itself.
    void raiseTopmostWindows();
    // The window manager put a frame over the strips it leaves alone.
    void raiseStripsOverFrames();
    // A window of the program took the focus.
    void followFocusWindow(QWindow* now);
    // Shows a message box or a menu over the learner's window and runs
    // `loop`, while timers go on, until the dialog ends it; then the
    // dialog leaves the screen, and goes.
    void runUntilClosed(MappedWindow& dialog, WindowKind kind, QEventLoop& loop);
    // Gives the application its icon, the first time a window or a box of
    // the program is about to show.
    void useProgramIcon();

    exam::Program* program_ = nullptr;
    WindowTree tree_;
    WindowMapper mapper_;
    // While the program acts (a learner action, a tick), the windows it
    // shows and hides wait until it is done: who acts, and in which window
    // the learner began.
    struct Acting {
        WindowId learner = NoWindow;
        bool byLearner = false;
    };
    std::optional<Acting> acting_;
    // A call into the program is running.
    int busy_ = 0;
    QTimer ticker_;
    QElapsedTimer clock_;
    std::int64_t clockBase_ = 0;
    bool scheduleRequested_ = false;
    bool applyingFocus_ = false;
    std::function<void()> endAction_;
    IconSet icon_;
    bool iconSet_ = false;
    // Start-up work done on a helper thread while the first window is built.
    std::future<void> startup_;
};

}  // namespace zk::desktop
