#include "desktop/front_end.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QThreadPool>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>

#include "desktop/holding.h"
#include "desktop/views/look.h"
#include "desktop/views/pictures.h"
#include "desktop/windows/screen_window.h"
#include "desktop/windows/window_manager.h"

namespace zk::desktop {

FrontEnd::FrontEnd(IconSet icon) : icon_(icon) {
    applyProgramLook();
    // Qt's painter splits a large fill or picture into bands for a pool of
    // one thread per core. One thread draws even a maximised window of the
    // program in a few milliseconds, while every thread the pool starts
    // keeps its stack and heap pages for the rest of the program's life.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The first window needs the font database, which reads every face
    // installed through fontconfig, and the icon; neither depends on this
    // thread, so a helper prepares them while this thread builds the window.
    startup_ = std::async(std::launch::async, [icon] {
        programIconImages(icon);
        QFontDatabase::families();
    });
    // Hidden screens keep the program running; the screen layer alone says
    // when it ends.
    QApplication::setQuitOnLastWindowClosed(false);
    ticker_.setSingleShot(true);
    connect(&ticker_, &QTimer::timeout, this, [this] { tick(); });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow* now) { followFocusWindow(now); });
    endAction_ = [] { QCoreApplication::exit(0); };
    qApp->installEventFilter(this);
    mapper_.setWhenDone([this] { raiseTopmostWindows(); });
    onFramesRestacked(this, [this] { raiseStripsOverFrames(); });
    mapper_.setInUse([this] { return busy_ > 0; });
}

FrontEnd::~FrontEnd() {
    // The helper must be done before the application it works for goes.
    if (startup_.valid()) startup_.wait();
    // The program may already be gone (it is made after the front end), so
    // nothing here may touch it.
    // The mapper takes the windows with it.
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
}

void FrontEnd::attach(exam::Program& program) {
    if (program_) program_->removeObserver(this);
    program_ = &program;
    program.addObserver(this);
    clockBase_ = program.now();
    clock_.start();
    requestSchedule();
}

// ---------------------------------------------------------------- following the screen layer

void FrontEnd::screenLoaded(exam::Screen& screen) {
    forget(screen);
    // The window itself waits until the screen is first shown: many screens
    // are loaded only to be read or written by another's handlers, and a
    // window of hundreds of widgets nobody sees is time lost.
    requestSchedule();
}

void FrontEnd::screenUnloaded(exam::Screen& screen) {
    forget(screen);
    requestSchedule();
}

void FrontEnd::screenVisibilityChanged(exam::Screen& screen) {
    ScreenWindow* w = screen.visible() ? windowToShow(screen) : window(screen.name());
    if (!w) return;
    if (screen.visible()) {
        useProgramIcon();
        tree_.show(w->id());
    } else {
        tree_.hide(w->id());
    }
    settleUnlessActing();
}

void FrontEnd::screenChanged(exam::Screen& screen) {
    ScreenWindow* w = window(screen.name());
    if (!w) return;
    w->applyScreen();
    if (tree_.topmost(w->id()) != screen.topmost()) setTopmost(screen);
}

void FrontEnd::controlChanged(exam::Screen& screen, const exam::Control& control, exam::Prop prop) {
    if (ScreenWindow* w = window(screen.name())) w->applyControl(control, prop);
    if (control.kind() == exam::ControlKind::Timer) requestSchedule();
}

void FrontEnd::focusChanged(exam::Screen& screen, const exam::Control& control) {
    ScreenWindow* w = window(screen.name());
    if (!w) return;
    Holding applying(applyingFocus_, true);
    w->focusControl(control.key());
}

bool FrontEnd::eventFilter(QObject* watched, QEvent* event) {
    // The desktop (or anyone calling quit()) asks the application to quit:
    // Qt would close every window first, and each close is the learner's
    // title-bar close to the program, whose handlers may refuse it or act
    // on it. Quitting is neither: the program simply ends, its windows go
    // without a word, and the quit goes through.
    if (watched == qApp && event->type() == QEvent::Quit && program_ && !program_->ended()) {
        try {
            program_->End();
        } catch (const exam::ProgramEnded&) {
        }
    }
    // A click into a topmost window brings it up over the others, whether or
    // not it takes the focus (the countdown never does).
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* w = dynamic_cast<ScreenWindow*>(static_cast<QWidget*>(watched)->window());
        if (w && w->live() && w->topmost()) tree_.broughtToFront(w->id());
    }
    return QObject::eventFilter(watched, event);
}

void FrontEnd::useProgramIcon() {
    if (iconSet_) return;
    iconSet_ = true;
    QApplication::setWindowIcon(programIcon(icon_));
}

// ---------------------------------------------------------------- learner actions

bool FrontEnd::learnerAction(const std::function<bool()>& action, ScreenWindow* on) {
    if (!program_ || program_->ended() || busy_ > 0) return false;
    ScreenWindow* learner = on && on->live() ? on : activeScreenWindow();
    bool done = false;
    {
        Holding busy(busy_, busy_ + 1);
        Holding acting(acting_,
                       std::optional<Acting>(Acting{learner ? learner->id() : NoWindow, true}));
        guarded(
            [&] {
                syncClock();
                if (!program_->ended()) done = action();
            },
            "a handler");
        settleWindows();
    }
    mapper_.letReleasedGo();
    scheduleTick();
    return done;
}

void FrontEnd::guarded(const std::function<void()>& call, const char* what) {
    try {
        call();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zikao-english: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "zikao-english: unexpected failure in %s\n", what);
    }
}

bool FrontEnd::click(exam::Screen& screen, const std::string& name, int index) {
    return learnerAction([&] { return program_->click(screen.name(), name, index); },
                         window(screen.name()));
}

bool FrontEnd::pick(exam::Screen& screen, const std::string& name, int index, int item) {
    return learnerAction([&] { return program_->pick(screen.name(), name, index, item); },
                         window(screen.name()));
}

bool FrontEnd::type(exam::Screen& screen, const std::string& name, int index,
                    const std::string& text) {
    return learnerAction([&] { return program_->type(screen.name(), name, index, text); },
                         window(screen.name()));
}

bool FrontEnd::mouseDown(exam::Screen& screen, const std::string& name, int index, int button,
                         int shift, double x, double y) {
    return learnerAction(
        [&] { return program_->mouseDown(screen.name(), name, index, button, shift, x, y); },
        window(screen.name()));
}

bool FrontEnd::focus(exam::Screen& screen, const std::string& name, int index) {
    return learnerAction([&] { return program_->focus(screen.name(), name, index); },
                         window(screen.name()));
}

bool FrontEnd::closeWindow(exam::Screen& screen) {
    return learnerAction([&] { return program_->close(screen.name()); }, window(screen.name()));
}

void FrontEnd::followFocus(QWidget* now) {
    if (applyingFocus_ || busy_ > 0 || !program_ || !now) return;
    // The control whose widget (or a part of it) took the focus.
    QString key;
    for (QWidget* w = now; w; w = w->parentWidget()) {
        if (key.isEmpty()) key = w->property("zkKey").toString();
        if (auto* screenWindow = dynamic_cast<ScreenWindow*>(w)) {
            if (key.isEmpty() || !screenWindow->live()) return;
            ControlView* v = screenWindow->view(key.toStdString());
            if (!v) return;
            exam::Screen& screen = screenWindow->examScreen();
            if (screen.focusKey() == v->key()) return;
            focus(screen, v->name(), v->index());
            return;
        }
    }
}

// ---------------------------------------------------------------- the clock

void FrontEnd::syncClock() {
    const std::int64_t target = clockBase_ + clock_.elapsed();
    if (target > program_->now()) program_->advance(target - program_->now());
}

void FrontEnd::requestSchedule() {
    if (scheduleRequested_) return;
    scheduleRequested_ = true;
    QTimer::singleShot(0, this, [this] { scheduleTick(); });
}

void FrontEnd::scheduleTick() {
    scheduleRequested_ = false;
    if (!program_ || program_->ended()) {
        ticker_.stop();
        return;
    }
    const auto due = program_->nextTimerDue();
    if (!due) {
        ticker_.stop();
        return;
    }
    const std::int64_t now = clockBase_ + clock_.elapsed();
    const std::int64_t delay = std::clamp<std::int64_t>(*due - now, 0, INT_MAX);
    ticker_.start(static_cast<int>(delay));
}

void FrontEnd::tick() {
    if (!program_ || program_->ended()) return;
    // The clock does not stop for a message box: the countdown goes on
    // counting while the learner reads one, so a tick may run nested inside
    // the handler that waits for the box. Its windows are a timer's, not
    // the learner's action's.
    {
        Holding busy(busy_, busy_ + 1);
        Holding acting(acting_, std::optional<Acting>(Acting{NoWindow, false}));
        guarded([this] { syncClock(); }, "a timer");
        settleWindows();
    }
    mapper_.letReleasedGo();
    scheduleTick();
}

}  // namespace zk::desktop
