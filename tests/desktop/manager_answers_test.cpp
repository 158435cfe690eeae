// The window manager's answers as the program waits for them, on an X
// server of their own (tests/tools/on_bare_display.py) under a stand-in
// window manager each test starts itself
// (tests/tools/hanging_window_manager.py): one that stops reading holds
// nothing up for good, asks make one question window at a time, and what
// was learnt of a window manager that went is not taken for the next.
#include <gtest/gtest.h>
#include <signal.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/windows/window_manager.h"
#include "desktop/x11/properties.h"
#include "desktop/x11/weston_frames.h"

using namespace std::chrono_literals;
using zk::desktop::afterManagerCaughtUp;
using zk::desktop::managerHasShown;
using zk::desktop::managerHolds;
using zk::desktop::mapRequested;
using zk::desktop::onManagerChange;

namespace {

// A window manager that has not answered within this long never will; the
// program's own bound on a map or an unmap is five seconds.
constexpr int AnswerMs = 2000;
constexpr int ShowBoundMs = 5000;

xcb_connection_t* x11() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(x11())).data->root; }

// The window the root window names as its window manager's.
xcb_window_t announcedManager() {
    xcb_connection_t* c = x11();
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root(), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::free(atom);
    xcb_window_t window = XCB_WINDOW_NONE;
    if (reply && xcb_get_property_value_length(reply) == 4) {
        window = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return window;
}

// The program's question windows out now: its 1 x 1 input-only windows
// among the root window's children.
int questionWindows() {
    xcb_connection_t* c = x11();
    const uint32_t mask = xcb_get_setup(c)->resource_id_mask;
    const uint32_t ours = xcb_generate_id(c) & ~mask;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root()), nullptr);
    int count = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; tree && i < xcb_query_tree_children_length(tree); ++i) {
        if ((children[i] & ~mask) != ours) continue;
        auto* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        auto* shape = xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr);
        if (attributes && shape && attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY &&
            shape->width == 1 && shape->height == 1) {
            ++count;
        }
        std::free(attributes);
        std::free(shape);
    }
    std::free(tree);
    return count;
}

// The stand-in window manager, running once it has announced itself and
// the program has read that.
class StandIn {
 public:
    explicit StandIn(const QStringList& options = {}) {
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments(QStringList{QStringLiteral(ZK_HANGING_WINDOW_MANAGER)} + options);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        const bool ready = QTest::qWaitFor([this] {
            said_ += process_.readAllStandardOutput();
            return said_.contains("ready\n");
        });
        EXPECT_TRUE(ready) << "the stand-in window manager did not start";
        EXPECT_NE(announcedManager(), xcb_window_t{XCB_WINDOW_NONE});
        QTest::qWait(100);  // the root window's notices read
    }
    ~StandIn() { end(); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // It reads nothing more from now on.
    void hang() {
        ::kill(static_cast<pid_t>(process_.processId()), SIGUSR1);
        QTest::qWait(200);
    }
    void end() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        process_.waitForFinished(5000);
        QTest::qWait(200);  // its window gone, read
    }
    // What it printed so far.
    QByteArray said() {
        said_ += process_.readAllStandardOutput();
        return said_;
    }

 private:
    QProcess process_;
    QByteArray said_;
};

// A window of the program, on the screen as the window manager puts it.
std::unique_ptr<QWidget> shownWindow() {
    auto window = std::make_unique<QWidget>();
    window->resize(200, 100);
    window->winId();
    mapRequested(*window, std::nullopt);
    window->show();
    return window;
}

// How long `condition` took to come true, in ms; -1 when it did not within
// `ms` (which fails the test).
qint64 msUntil(const std::function<bool()>& condition, int ms) {
    QElapsedTimer clock;
    clock.start();
    if (QTest::qWaitFor(condition, ms)) return clock.elapsed();
    ADD_FAILURE() << "not within " << ms << " ms";
    return -1;
}

}  // namespace

// Asked of a window manager that reads nothing more, the question is asked
// again on its one window, never on a new one; a wait with a bound ends
// with it, one without goes on until the window manager goes.
TEST(ManagerAnswers, AManagerThatStoppedReadingIsAskedOnOneWindowUntilItGoes) {
    StandIn manager;
    manager.hang();
    QObject context;
    bool unbounded = false;
    qint64 boundedAfter = -1;
    QElapsedTimer clock;
    clock.start();
    afterManagerCaughtUp(&context, [&] { unbounded = true; });
    afterManagerCaughtUp(
        &context, [&] { boundedAfter = clock.elapsed(); }, 2s);
    int most = 0;
    while (clock.elapsed() < 4500) {  // asked again, every second
        most = std::max(most, questionWindows());
        QTest::qWait(50);
    }
    EXPECT_NE(boundedAfter, -1) << "the bounded wait never ended";
    // Qt runs a timer of 2 s or more as a coarse one, which may fire up to
    // 5 % early, counted in whole milliseconds: 1899 ms is on time.
    EXPECT_GE(boundedAfter, 1800) << "the bounded wait ended early";
    EXPECT_LT(boundedAfter, 3000) << "the bounded wait did not end with its bound";
    EXPECT_FALSE(unbounded) << "taken as answered by a window manager that reads nothing";
    EXPECT_EQ(most, 1) << "question windows out at once";
    manager.end();
    EXPECT_TRUE(QTest::qWaitFor([&] { return unbounded; }, AnswerMs))
        << "still waiting for a window manager that has gone";
    EXPECT_EQ(questionWindows(), 0);
}

// The question stays out only while someone waits for its answer: not
// once the one wait had its bound run out, nor once the object it waited
// for has gone.
TEST(ManagerAnswers, AQuestionNobodyWaitsForAnyMoreIsTakenBack) {
    struct Case {
        const char* what;
        std::optional<std::chrono::milliseconds> bound;
        bool objectGoes;
    };
    const Case cases[] = {
        {"its bound ran out", 500ms, false},
        {"the object it waited for has gone", std::nullopt, true},
    };
    for (const Case& c : cases) {
        StandIn manager;
        manager.hang();
        auto context = std::make_unique<QObject>();
        afterManagerCaughtUp(
            context.get(), [] {}, c.bound);
        EXPECT_EQ(questionWindows(), 1) << c.what;
        if (c.objectGoes) context.reset();
        EXPECT_TRUE(QTest::qWaitFor([] { return questionWindows() == 0; }, AnswerMs)) << c.what;
    }
}

// A step that waits for a window to be shown goes on once the window
// manager has shown it, or a few seconds after the map where it never
// does; the program's listeners are told either way.
TEST(ManagerAnswers, AWindowNeverShownHoldsItsStepUpAFewSecondsAtMost) {
    struct Case {
        const char* what;
        QStringList options;
        qint64 fromMs;
        qint64 toMs;
    };
    const Case cases[] = {
        {"a window manager that maps it", {}, 0, AnswerMs},
        {"a window manager that never maps it",
         {QStringLiteral("--ignore-maps")},
         ShowBoundMs - 500,
         ShowBoundMs + AnswerMs},
    };
    for (const Case& c : cases) {
        StandIn manager(c.options);
        QObject context;
        std::unique_ptr<QWidget> window;
        bool toldShown = false;
        onManagerChange(&context,
                        [&] { toldShown = toldShown || (window && managerHasShown(*window)); });
        window = shownWindow();
        const qint64 took = msUntil([&] { return toldShown; }, ShowBoundMs + 2 * AnswerMs);
        EXPECT_GE(took, c.fromMs) << c.what;
        EXPECT_LE(took, c.toMs) << c.what;
    }
}

// A step that waits for a window to be let go (mapped again, say) goes on
// once the window manager has let it go, or a few seconds after it was
// taken off the screen where it has stopped reading.
TEST(ManagerAnswers, AWindowNeverLetGoHoldsItsStepUpAFewSecondsAtMost) {
    struct Case {
        const char* what;
        bool hangs;
        qint64 fromMs;
        qint64 toMs;
    };
    const Case cases[] = {
        {"a window manager that lets it go", false, 0, AnswerMs},
        {"a window manager that stopped reading", true, ShowBoundMs - 500, ShowBoundMs + AnswerMs},
    };
    for (const Case& c : cases) {
        StandIn manager;
        QObject context;
        std::unique_ptr<QWidget> window = shownWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return managerHolds(*window); }, AnswerMs)) << c.what;
        if (c.hangs) manager.hang();
        bool toldLetGo = false;
        onManagerChange(&context, [&] { toldLetGo = toldLetGo || !managerHolds(*window); });
        window->hide();
        const qint64 took = msUntil([&] { return toldLetGo; }, ShowBoundMs + 2 * AnswerMs);
        EXPECT_GE(took, c.fromMs) << c.what;
        EXPECT_LE(took, c.toMs) << c.what;
    }
}

// A window manager that offered to tell frame extents goes, and one that
// does not comes: the question is asked of it by a move, which it grants
// at once, not waited for as frame extents it never tells.
TEST(ManagerAnswers, TheNextWindowManagerIsAskedTheWayItOffers) {
    {
        StandIn first;
        QObject context;
        bool answered = false;
        afterManagerCaughtUp(&context, [&] { answered = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, AnswerMs));
        ASSERT_TRUE(first.said().contains("asked for the frame extents"));
    }
    StandIn second({QStringLiteral("--no-frame-extents")});
    QObject context;
    bool answered = false;
    afterManagerCaughtUp(&context, [&] { answered = true; });
    const qint64 took = msUntil([&] { return answered; }, AnswerMs);
    EXPECT_LT(took, 900) << "waited for frame extents the window manager never tells";
    EXPECT_FALSE(second.said().contains("asked for the frame extents"));
}

namespace {

// The X errors Qt reports while it lives: Qt tells of each error that
// comes back to it in its own category, quiet unless asked for.
class XErrorsToQt {
 public:
    XErrorsToQt() {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb.debug=true"));
        previous_ = qInstallMessageHandler(&XErrorsToQt::take);
    }
    ~XErrorsToQt() {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    static std::vector<std::string>& seen() {
        static std::vector<std::string> messages;
        return messages;
    }

 private:
    static void take(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (message.contains(QStringLiteral("XCB error"))) seen().push_back(message.toStdString());
    }
    QtMessageHandler previous_;
};

}  // namespace

// What the program reads of a window, or tells it, as the window manager
// moves its frame may come after the window has gone: the X server's error
// is taken where it is asked, never left for Qt to report.
TEST(ManagerAnswers, AWindowGoneMeanwhileLeavesNoErrorToQt) {
    namespace wire = zk::desktop::x11;
    XErrorsToQt errors;
    xcb_connection_t* c = x11();
    const xcb_window_t gone = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, gone, root(), 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_destroy_window(c, gone);
    EXPECT_FALSE(wire::onRoot(c, gone));
    EXPECT_FALSE(wire::inParent(c, gone));
    EXPECT_EQ(wire::topOf(c, gone), xcb_window_t{XCB_WINDOW_NONE});
    EXPECT_FALSE(wire::selectEvents(c, gone, XCB_EVENT_MASK_STRUCTURE_NOTIFY));
    EXPECT_TRUE(
        wire::values(c, gone, wire::atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL).empty());
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    wire::sendEvent(c, gone, XCB_EVENT_MASK_STRUCTURE_NOTIFY, &notice);
    wire::tellWhereItStands(c, gone);
    // Whatever error came back has reached Qt by the time a round trip has.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    QTest::qWait(100);
    EXPECT_TRUE(XErrorsToQt::seen().empty()) << XErrorsToQt::seen().front();
}
