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

#include "desktop/look.h"
#include "desktop/pictures.h"
#include "desktop/screen_window.h"
#include "desktop/window_hints.h"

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
}

FrontEnd::~FrontEnd() {
    // The helper must be done before the application it works for goes.
    if (startup_.valid()) startup_.wait();
    // The program may already be gone (it is made after the front end), so
    // nothing here may touch it.
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
    for (auto& entry : windows_) {
        if (ScreenWindow* w = entry.second.data()) {
            w->detach();
            delete w;
        }
    }
}

void FrontEnd::attach(exam::Program& program) {
    if (program_) program_->removeObserver(this);
    program_ = &program;
    program.addObserver(this);
    clockBase_ = program.now();
    clock_.start();
    requestSchedule();
}

ScreenWindow* FrontEnd::window(const std::string& screenName) const {
    auto it = windows_.find(screenName);
    return it == windows_.end() ? nullptr : it->second.data();
}

// ---------------------------------------------------------------- following the screen layer

void FrontEnd::screenLoaded(exam::Screen& screen) {
    if (ScreenWindow* stale = window(screen.name())) {
        stale->detach();
        stale->deleteLater();
        windows_.erase(screen.name());
    }
    // The window itself waits until the screen is first shown: many screens
    // are loaded only to be read or written by another's handlers, and a
    // window of hundreds of widgets nobody sees is time lost.
    requestSchedule();
}

void FrontEnd::screenUnloaded(exam::Screen& screen) {
    auto it = windows_.find(screen.name());
    if (it == windows_.end()) return;
    if (ScreenWindow* w = it->second.data()) {
        // Later, not now: the window may be in the middle of delivering the
        // very event whose handler unloaded it.
        w->detach();
        w->deleteLater();
    }
    windows_.erase(it);
    if (!deferring_) settleWindows();
    requestSchedule();
}

void FrontEnd::screenVisibilityChanged(exam::Screen& screen) {
    ScreenWindow* w = window(screen.name());
    if (!w && screen.visible() && screen.loaded()) {
        // Built from the screen's values as they stand now.
        w = new ScreenWindow(screen, *this);
        windows_[screen.name()] = w;
        if (!screen.focusKey().empty()) w->focusControl(screen.focusKey());
    }
    if (!w) return;
    if (screen.visible()) {
        useProgramIcon();
        if (std::find(pending_.begin(), pending_.end(), w) == pending_.end())
            pending_.emplace_back(w);
    } else {
        std::erase(pending_, w);
        w->hideScreen();
    }
    if (!deferring_) settleWindows();
}

ScreenWindow* FrontEnd::learnerWindow() const {
    // A title-bar close is taken on its window whichever window is active,
    // as a click on one of its buttons is: what it opens stands as it
    // would after that click. Right after a message box the box may still
    // hold the activation: the learner is still in the window the action
    // began in.
    ScreenWindow* learner = actionActive_.data();
    if (!deferring_ || (!learner && !actionOnWindow_)) {
        learner = dynamic_cast<ScreenWindow*>(QApplication::activeWindow());
    }
    return learner && learner->live() && learner->isVisible() ? learner : nullptr;
}

Surroundings FrontEnd::surroundings(const ScreenWindow& of, ScreenWindow* active) const {
    Surroundings around;
    if (active && active != &of && active->live() && active->isVisible()) around.active = active;
    // The main window: one the design maximises before any other, else the
    // largest; never a window without a border.
    std::pair<bool, int> best{false, 0};
    for (const auto& entry : windows_) {
        ScreenWindow* w = entry.second.data();
        if (!w || w == &of || !w->live() || !w->isVisible()) continue;
        around.shown.push_back(w);
        const auto& d = w->examScreen().design();
        if (d.border == exam::WindowBorder::None) continue;
        const std::pair<bool, int> rank{d.maximized, w->width() * w->height()};
        if (!around.main || rank > best) {
            around.main = w;
            best = rank;
        }
    }
    return around;
}

void FrontEnd::settleWindows() {
    ScreenWindow* learner = learnerWindow();
    // The learner's window went meanwhile (hidden or unloaded): the first
    // window shown takes its place, above the window that one was kept
    // above.
    const bool replaced = !learner && deferring_ && actionHadActive_;
    ScreenWindow* heir = nullptr;
    for (ScreenWindow* o = replaced && actionActive_ ? actionActive_->owner() : nullptr; o && !heir;
         o = o->owner()) {
        if (o->live() && o->isVisible()) heir = o;
    }
    ScreenWindow* successor = nullptr;
    for (const auto& entry : std::exchange(pending_, {})) {
        ScreenWindow* w = entry.data();
        if (!w || !w->live() || !w->examScreen().visible()) continue;
        const bool appearing = !w->isVisible();
        w->showScreen(surroundings(*w, learner ? learner : successor ? successor : heir));
        if (w->topmost()) noteTopmostRaised(w);
        if (replaced && appearing && !successor) successor = w;
    }
    mapOrphansAgain(successor);
    raiseTopmostWindows();
}

void FrontEnd::mapOrphansAgain(ScreenWindow* successor) {
    // Owners go before the windows kept above them, which a window mapped
    // anew leaves with an owner gone in turn; each round maps at least one
    // window for good, so there are only so many.
    for (std::size_t round = 0; round <= windows_.size(); ++round) {
        ScreenWindow* orphan = nullptr;
        ScreenWindow* above = nullptr;
        for (const auto& entry : windows_) {
            ScreenWindow* w = entry.second.data();
            if (!w || !w->live() || !w->isVisible() || !w->ownerGone()) continue;
            // Above the window that took the learner's place, else the
            // nearest window it was kept above that still stands as it was.
            ScreenWindow* candidate = successor != w ? successor : nullptr;
            for (ScreenWindow* o = w->owner(); !candidate && o; o = o->owner()) {
                if (o->live() && o->isVisible()) candidate = o;
            }
            if (candidate && candidate->ownerGone()) continue;  // that one first
            orphan = w;
            above = candidate;
            break;
        }
        if (!orphan) return;
        orphan->mapAgain(above);
    }
}

void FrontEnd::screenChanged(exam::Screen& screen) {
    if (ScreenWindow* w = window(screen.name())) w->applyScreen();
}

void FrontEnd::controlChanged(exam::Screen& screen, const exam::Control& control, exam::Prop prop) {
    if (ScreenWindow* w = window(screen.name())) w->applyControl(control, prop);
    if (control.kind() == exam::ControlKind::Timer) requestSchedule();
}

void FrontEnd::focusChanged(exam::Screen& screen, const exam::Control& control) {
    ScreenWindow* w = window(screen.name());
    if (!w) return;
    applyingFocus_ = true;
    w->focusControl(control.key());
    applyingFocus_ = false;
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
    bool done = false;
    actionActive_ = on ? on : dynamic_cast<ScreenWindow*>(QApplication::activeWindow());
    actionHadActive_ = !actionActive_.isNull();
    actionOnWindow_ = on != nullptr;
    ++busy_;
    ++deferring_;
    try {
        syncClock();
        if (!program_->ended()) done = action();
    } catch (const std::exception& e) {
        // A fault in one handler must not take the whole program down.
        std::fprintf(stderr, "zikao-english: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "zikao-english: unexpected failure in a handler\n");
    }
    settleWindows();
    --busy_;
    --deferring_;
    actionActive_.clear();
    actionHadActive_ = false;
    actionOnWindow_ = false;
    scheduleTick();
    return done;
}

bool FrontEnd::click(exam::Screen& screen, const std::string& name, int index) {
    return learnerAction([&] { return program_->click(screen.name(), name, index); });
}

bool FrontEnd::pick(exam::Screen& screen, const std::string& name, int index, int item) {
    return learnerAction([&] { return program_->pick(screen.name(), name, index, item); });
}

bool FrontEnd::type(exam::Screen& screen, const std::string& name, int index,
                    const std::string& text) {
    return learnerAction([&] { return program_->type(screen.name(), name, index, text); });
}

bool FrontEnd::mouseDown(exam::Screen& screen, const std::string& name, int index, int button,
                         int shift, double x, double y) {
    return learnerAction(
        [&] { return program_->mouseDown(screen.name(), name, index, button, shift, x, y); });
}

bool FrontEnd::focus(exam::Screen& screen, const std::string& name, int index) {
    return learnerAction([&] { return program_->focus(screen.name(), name, index); });
}

bool FrontEnd::closeWindow(exam::Screen& screen) {
    return learnerAction([&] { return program_->close(screen.name()); }, window(screen.name()));
}

// Where the desktop keeps the topmost windows above the others itself, it
// also keeps them below another program's windows kept above and in the
// order the learner raised them: raising them again would undo both.
void FrontEnd::raiseTopmostWindows() {
    if (desktopKeepsAbove()) return;
    // Any topmost window not yet in the order (one made topmost while shown)
    // goes below the ones that are.
    std::vector<QPointer<ScreenWindow>> order;
    for (const auto& entry : windows_) {
        ScreenWindow* w = entry.second.data();
        if (w && w->topmost() &&
            std::find(topmostOrder_.begin(), topmostOrder_.end(), w) == topmostOrder_.end()) {
            order.emplace_back(w);
        }
    }
    for (const auto& w : topmostOrder_) {
        if (w && w->topmost()) order.push_back(w);
    }
    topmostOrder_ = order;
    bool raised = false;
    for (const auto& w : topmostOrder_) {
        if (w->live() && w->isVisible()) {
            w->raise();
            raised = true;
        }
    }
    if (QWidget* box = QApplication::activeModalWidget(); raised && box) box->raise();
}

void FrontEnd::noteTopmostRaised(ScreenWindow* w) {
    std::erase_if(topmostOrder_, [w](const QPointer<ScreenWindow>& p) { return !p || p == w; });
    topmostOrder_.emplace_back(w);
}

// The desktop may raise the window it gives the focus to, as it does after
// closing a window; where it does not keep topmost windows above the others
// itself, they are raised again over it. A topmost window that takes the
// focus was raised by the learner: it stays in front of the others.
void FrontEnd::followFocusWindow(QWindow* now) {
    if (!now) return;
    for (const auto& entry : windows_) {
        ScreenWindow* w = entry.second.data();
        if (w && w->windowHandle() == now) {
            if (!w->live()) return;
            if (w->topmost()) {
                noteTopmostRaised(w);
            } else {
                raiseTopmostWindows();
            }
            return;
        }
    }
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
    // the handler that waits for the box.
    ++busy_;
    ++deferring_;
    try {
        syncClock();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zikao-english: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "zikao-english: unexpected failure in a timer\n");
    }
    settleWindows();
    --busy_;
    --deferring_;
    scheduleTick();
}

}  // namespace zk::desktop
