// The program's windows as a window manager stacks them, read back from the
// manager's own list (_NET_CLIENT_LIST_STACKING), not from the raises the
// program asks for: another program's always-on-top window stays above the
// program's topmost windows, among them the learner's order holds, they
// stay above the program's other windows whatever closes, and the
// countdown stays out of the taskbar each time it is shown. Runs on X11
// under a window manager (tests/desktop/under_window_manager.sh starts
// one) and clicks with xdotool, as a learner's mouse would: on the display
// named in ZK_INPUT_DISPLAY where the desktop takes its input elsewhere
// (a nested compositor's window).
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "catalog/catalog.h"
#include "real_program.h"

using zk::desktop::ScreenWindow;
using zk::testing::settle;

namespace {

// ---------------------------------------------------------------- the window manager's view

xcb_connection_t* x11() {
    auto* app = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return app ? app->connection() : nullptr;
}

xcb_atom_t atom(const char* name) {
    xcb_connection_t* c = x11();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return a;
}

// A property of 32-bit values (windows, atoms) of `window`.
std::vector<uint32_t> values(xcb_window_t window, const char* property, xcb_atom_t type) {
    xcb_connection_t* c = x11();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(property), type, 0, 4096), nullptr);
    std::vector<uint32_t> result;
    if (reply && reply->format == 32) {
        const auto* begin = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        result.assign(begin, begin + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return result;
}

xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(x11())).data->root; }

// The managed windows from the bottom of the stack to its top.
std::vector<uint32_t> stacking() {
    return values(root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
}

// The window's place in the stack, counted from the bottom; -1 when the
// window manager does not list it.
int stackPlace(xcb_window_t window) {
    const auto stack = stacking();
    const auto at = std::find(stack.begin(), stack.end(), window);
    return at == stack.end() ? -1 : static_cast<int>(at - stack.begin());
}

bool stackedAbove(xcb_window_t upper, xcb_window_t lower) {
    const int u = stackPlace(upper);
    const int l = stackPlace(lower);
    return u >= 0 && l >= 0 && u > l;
}

// Waits until the window manager stacks `upper` above `lower`.
bool becomesAbove(xcb_window_t upper, xcb_window_t lower) {
    return QTest::qWaitFor([&] { return stackedAbove(upper, lower); }, 5000);
}

// The window manager shows the window: it has put it in its normal state
// (ICCCM's WM_STATE).
bool managed(xcb_window_t window) {
    const auto state = values(window, "WM_STATE", atom("WM_STATE"));
    return !state.empty() && state[0] == 1;
}

bool hasState(xcb_window_t window, const char* state) {
    const auto states = values(window, "_NET_WM_STATE", XCB_ATOM_ATOM);
    return std::ranges::find(states, atom(state)) != states.end();
}

// The window the window manager has given the focus, by its own account.
xcb_window_t activeWindow() {
    const auto active = values(root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return active.empty() ? xcb_window_t{XCB_WINDOW_NONE} : active.front();
}

xcb_window_t id(const QWidget* w) { return static_cast<xcb_window_t>(w->winId()); }

// The configure notices the window manager sends a window of the program
// itself, which it owes a client for every configure request it refuses
// or grants without a change.
struct ConfigureNotices : QAbstractNativeEventFilter {
    xcb_window_t window = XCB_WINDOW_NONE;
    int count = 0;
    ConfigureNotices() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~ConfigureNotices() override {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type == "xcb_generic_event_t" &&
            event->response_type == (XCB_CONFIGURE_NOTIFY | 0x80) &&
            reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == window) {
            ++count;
        }
        return false;
    }
};

bool supported(const char* hint) {
    const auto hints = values(root(), "_NET_SUPPORTED", XCB_ATOM_ATOM);
    return std::ranges::find(hints, atom(hint)) != hints.end();
}

// The first of the hints the window manager does not offer, or empty: a
// check that reads or asks for what it does not offer cannot judge.
std::string lacking(std::initializer_list<const char*> hints) {
    for (const char* hint : hints) {
        if (!supported(hint)) return hint;
    }
    return {};
}

#define SKIP_UNLESS_SUPPORTED(...)                                              \
    if (const std::string missing = lacking({__VA_ARGS__}); !missing.empty()) { \
        GTEST_SKIP() << "the window manager does not offer " << missing;        \
    }

// Waits until the window manager has handled everything this program and
// the tools asked of it so far: it answers a request in its turn, after the
// raises, restacks and focus changes asked for before. Where it offers to
// tell a window's frame extents, it is asked those of a window never shown;
// elsewhere a window of the program on the screen asks for no change at
// all, which it answers with a configure notice.
bool windowManagerCaughtUp() {
    xcb_connection_t* c = x11();
    if (supported("_NET_REQUEST_FRAME_EXTENTS")) {
        static const xcb_window_t probe = [c] {
            const xcb_window_t w = xcb_generate_id(c);
            xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root(), 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
            return w;
        }();
        xcb_delete_property(c, probe, atom("_NET_FRAME_EXTENTS"));
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = probe;
        request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
        xcb_send_event(c, 0, root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(c);
        return QTest::qWaitFor(
            [&] { return !values(probe, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL).empty(); }, 5000);
    }
    // A window manager that keeps no stacking list of its own (Weston's
    // for XWayland) answers neither: the X server's round trip is all.
    if (!supported("_NET_CLIENT_LIST_STACKING")) {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        std::free(reply);
        return true;
    }
    static ConfigureNotices notices;
    notices.window = XCB_WINDOW_NONE;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        const auto window = static_cast<xcb_window_t>(w->internalWinId());
        if (dynamic_cast<const ScreenWindow*>(w) && window && w->isVisible() && managed(window)) {
            notices.window = window;
            break;
        }
    }
    if (notices.window == XCB_WINDOW_NONE) return true;  // nothing of the program shown
    const int before = notices.count;
    const uint32_t noBorder = 0;
    xcb_configure_window(c, notices.window, XCB_CONFIG_WINDOW_BORDER_WIDTH, &noBorder);
    xcb_flush(c);
    return QTest::qWaitFor([&] { return notices.count > before; }, 5000);
}

// Lets the program and the window manager answer whatever a step set off:
// the program's own answers run as Qt delivers the step's events, and the
// window manager's come in their turn.
void letEverythingAnswer() {
    settle();
    ASSERT_TRUE(windowManagerCaughtUp()) << "the window manager does not answer";
    settle();
}

// ---------------------------------------------------------------- a learner's mouse

// Where a point of the window stands on the screen, as the X server has it
// now: Qt learns of the place the window manager gave the window a little
// later, and a click placed by an older guess lands on the frame.
QPoint onScreen(const QWidget& w, QPoint point) {
    xcb_connection_t* c = x11();
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        c,
        xcb_translate_coordinates(c, id(&w), root(), static_cast<int16_t>(point.x()),
                                  static_cast<int16_t>(point.y())),
        nullptr);
    const QPoint at = reply ? QPoint(reply->dst_x, reply->dst_y) : w.mapToGlobal(point);
    std::free(reply);
    return at;
}

bool xdotool(const QStringList& arguments) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (const QString input = environment.value(QStringLiteral("ZK_INPUT_DISPLAY"));
        !input.isEmpty()) {
        environment.insert(QStringLiteral("DISPLAY"), input);
    }
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

// The window has the focus, and the window manager stacks it over every
// other window of the program in its layer, as a click brings a window up.
bool broughtUp(ScreenWindow* w) {
    if (QApplication::activeWindow() != w) return false;
    if (!supported("_NET_CLIENT_LIST_STACKING")) return true;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        auto* v = dynamic_cast<ScreenWindow*>(other);
        if (v && v != w && v->isVisible() && v->topmost() == w->topmost() &&
            !stackedAbove(id(w), id(v))) {
            return false;
        }
    }
    return true;
}

// A click on the window's own background, where no control would take it
// as a click of its own, as a learner clicks into a window to bring it up.
// A compositing window manager may take a click on a window it has only
// just restacked for a click on the desktop, and nothing happens: the
// learner clicks again.
void clickInto(ScreenWindow* w) {
    ASSERT_NE(w, nullptr);
    QPoint blank(-1, -1);
    for (int y = 24; y < w->height() && blank.x() < 0; y += 6) {
        for (int x = 24; x < w->width(); x += 6) {
            if (!w->childAt(x, y)) {
                blank = QPoint(x, y);
                break;
            }
        }
    }
    ASSERT_GE(blank.x(), 0) << w->objectName().toStdString() << " has no bare background";
    const QPoint at = onScreen(*w, blank);
    for (int click = 0; click == 0 || (click < 5 && !broughtUp(w)); ++click) {
        ASSERT_TRUE(
            xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
        letEverythingAnswer();
    }
    ASSERT_TRUE(broughtUp(w)) << "the clicks did not bring " << w->objectName().toStdString()
                              << " up";
}

// A click on a control, as the learner's mouse gives it.
void clickOn(ScreenWindow* w, const char* key) {
    ASSERT_NE(w, nullptr);
    QWidget* control = w->controlWidget(key);
    ASSERT_NE(control, nullptr) << w->objectName().toStdString() << "." << key;
    // Whether the control took the press, told before its window may go
    // with what the click set off.
    struct Presses : QObject {
        const QObject* control = nullptr;
        bool taken = false;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched == control && event->type() == QEvent::MouseButtonPress) taken = true;
            return false;
        }
    } presses;
    presses.control = control;
    qApp->installEventFilter(&presses);
    const QPoint at = onScreen(*control, control->rect().center());
    // A compositing window manager may take a click on a window it has only
    // just shown for a click on what stood there before: the learner clicks
    // again, the control having taken nothing.
    for (int click = 0; click < 5 && !presses.taken; ++click) {
        ASSERT_TRUE(
            xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
        letEverythingAnswer();
    }
    qApp->removeEventFilter(&presses);
    ASSERT_TRUE(presses.taken) << "the clicks did not reach " << key;
}

// The window manager that announced itself still runs: its own window,
// which the root window names, is still there and names itself.
bool windowManagerRuns() {
    const auto check = values(root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    return check.size() == 1 &&
           values(check[0], "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == check;
}

// ---------------------------------------------------------------- the program

struct Desk : zk::testing::RealProgram {
    // The window, once the window manager shows it and the program has
    // drawn it: a compositing window manager shows a window, and takes
    // clicks on it, once the program has drawn it.
    ScreenWindow* shown(const char* screen) {
        ScreenWindow* w = frontEnd.window(screen);
        const bool mapped =
            w &&
            QTest::qWaitFor(
                [&] { return w->isVisible() && managed(id(w)) && w->windowHandle()->isExposed(); },
                5000);
        EXPECT_TRUE(mapped) << screen << " is not on the screen";
        if (!mapped) return nullptr;
        letEverythingAnswer();
        return w;
    }
    // A click on the button, through the front end.
    void press(const char* screen, const char* key) {
        ScreenWindow* w = frontEnd.window(screen);
        auto* button = w ? qobject_cast<QAbstractButton*>(w->controlWidget(key)) : nullptr;
        ASSERT_NE(button, nullptr) << screen << "." << key;
        button->click();
        settle();
    }
    // Practice: chapter study's first section, its single-choice drill and
    // the drill's analysis window.
    void openDrillAnalysis() {
        program.start(catalog::PracticeStartScreen);
        press("Form59", "Command1");  // 同步训练
        press("Form2", "Command1");   // 本章节同步习题训练
        if (program.screen("Form58").visible()) press("Form58", "Command1");
        press("Form6", "Command1");  // 分析
    }
    // Training mode: the first paper, the choice parts handed in, and the
    // analysis window opened from their result.
    void openTrainingAnalysis() {
        program.start(catalog::StartScreen);
        program.click("Form1", "Command4");
        program.click("Form21", "Command4");  // training mode
        program.click("Form10", "Command2");
        press("Form28", "Command2");  // 评析
        press("Form49", "Command2");  // 试题分析
    }
};

// Another program's window, found in the window manager's stacking list.
struct OtherProgram {
    QProcess process;
    xcb_window_t window = 0;
    OtherProgram() {
        // Taking the focus like any program (Xt's shells decline it).
        process.start(QStringLiteral("xmessage"),
                      {"-name", "zk-other-program", "-xrm", "*input: true", "-geometry", "+0+0",
                       "another program"});
        // Up once the window manager lists it; window stays 0 otherwise.
        (void)QTest::qWaitFor(
            [this] {
                for (uint32_t w : stacking()) {
                    if (isOther(w)) window = w;
                }
                return window != 0;
            },
            5000);
    }
    ~OtherProgram() {
        process.kill();
        process.waitForFinished();
    }
    // The user brings it to the front, as from the taskbar: an activation
    // asked for by a pager, which window managers grant as the user's own.
    void bringToFront() const {
        xcb_connection_t* c = x11();
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = atom("_NET_ACTIVE_WINDOW");
        request.data.data32[0] = 2;  // a pager
        request.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(c);
    }
    // Kept above by the window manager at the user's request (as
    // `wmctrl -b add,above` does it), and brought to the front as the user
    // would who has just asked for it. True once its state says so and it
    // has the focus.
    bool keepAbove() const {
        QProcess::execute(QStringLiteral("wmctrl"),
                          {"-i", "-r", QString::number(window), "-b", "add,above"});
        if (!QTest::qWaitFor([this] { return hasState(window, "_NET_WM_STATE_ABOVE"); }, 5000)) {
            return false;
        }
        bringToFront();
        return windowManagerCaughtUp() && focused();
    }
    bool focused() const { return activeWindow() == window; }
    // The window manager gives it the focus: its own list says so. Asked of
    // the X server alone, without letting the program see its events.
    bool focusedUntouched() const {
        for (int round = 0; round < 500; ++round) {
            if (focused()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Its instance name, the first of the two strings of WM_CLASS.
    static bool isOther(xcb_window_t w) {
        xcb_connection_t* c = x11();
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
        std::string names;
        if (reply) {
            names.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        }
        std::free(reply);
        return names.c_str() == std::string("zk-other-program");
    }
};

}  // namespace

TEST(Stacking, AnotherProgramsWindowKeptAboveStaysAboveAfterAClickIntoTheProgram) {
    SKIP_UNLESS_SUPPORTED("_NET_CLIENT_LIST_STACKING", "_NET_WM_STATE_ABOVE", "_NET_ACTIVE_WINDOW");
    Desk desk;
    desk.openDrillAnalysis();
    ScreenWindow* drill = desk.shown("Form6");
    ScreenWindow* analysis = desk.shown("Form9");
    ASSERT_TRUE(drill && analysis);

    OtherProgram other;
    ASSERT_NE(other.window, 0u) << "xmessage did not come up";
    ASSERT_TRUE(other.keepAbove()) << "xmessage is not kept above, in front";
    EXPECT_TRUE(becomesAbove(other.window, id(analysis)))
        << "习题评析 stands over the other program's window kept above";

    clickInto(drill);
    EXPECT_TRUE(stackedAbove(other.window, id(analysis)))
        << "习题评析 was raised over the other program's window kept above";
    EXPECT_TRUE(stackedAbove(id(analysis), id(drill))) << "习题评析 fell under the drill";
}

TEST(Stacking, TheLearnersOrderAmongTopmostWindowsSurvivesAClickIntoThePaper) {
    SKIP_UNLESS_SUPPORTED("_NET_CLIENT_LIST_STACKING", "_NET_WM_STATE_ABOVE", "_NET_ACTIVE_WINDOW");
    for (const char* front : {"Form20", "Form9"}) {
        Desk desk;
        desk.openTrainingAnalysis();
        ScreenWindow* paper = desk.shown("Form28");
        ScreenWindow* countdown = desk.shown("Form20");
        ScreenWindow* analysis = desk.shown("Form9");
        ASSERT_TRUE(paper && countdown && analysis);
        ScreenWindow* upper = front == std::string("Form20") ? countdown : analysis;
        ScreenWindow* lower = upper == countdown ? analysis : countdown;
        const std::string order =
            upper == countdown ? "the countdown over 习题评析" : "习题评析 over the countdown";

        // The learner brings one of the two up over the other.
        clickInto(upper);
        EXPECT_TRUE(becomesAbove(id(upper), id(lower))) << "a click did not bring " << order;

        clickInto(paper);
        EXPECT_TRUE(stackedAbove(id(upper), id(lower)))
            << "a click into the paper did not keep " << order;
        EXPECT_TRUE(stackedAbove(id(lower), id(paper))) << "a topmost window fell under the paper";
    }
}

TEST(Stacking, TheAnalysisWindowStaysAboveChapterStudyAfterTheDrillsTitleBarClose) {
    SKIP_UNLESS_SUPPORTED("_NET_CLIENT_LIST_STACKING", "_NET_WM_STATE_ABOVE", "_NET_CLOSE_WINDOW");
    for (const char* learnerIn : {"Form6", "Form9"}) {
        Desk desk;
        desk.openDrillAnalysis();
        ScreenWindow* drill = desk.shown("Form6");
        ASSERT_TRUE(drill && desk.shown("Form9"));
        clickInto(desk.frontEnd.window(learnerIn));

        // The title bar's close, as the window manager sends it.
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("wmctrl"), {"-i", "-c", QString::number(id(drill))}),
            0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !desk.program.screen("Form6").loaded(); }, 5000))
            << "the drill did not close from its title bar";
        ScreenWindow* chapter = desk.shown("Form2");
        ScreenWindow* analysis = desk.shown("Form9");
        ASSERT_TRUE(chapter && analysis);
        letEverythingAnswer();
        EXPECT_TRUE(stackedAbove(id(analysis), id(chapter)))
            << "习题评析 under chapter study, the learner in " << learnerIn;
    }
}

TEST(Stacking, TheCountdownStaysOutOfTheTaskbarEachTimeItIsShown) {
    SKIP_UNLESS_SUPPORTED("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                          "_NET_WM_STATE_ABOVE");
    Desk desk;
    desk.program.start(catalog::StartScreen);
    desk.program.click("Form1", "Command4");
    desk.program.click("Form21", "Command4");  // training mode
    for (int round = 1; round <= 2; ++round) {
        desk.press("Form10", "Command2");  // 确定
        ScreenWindow* countdown = desk.shown("Form20");
        ASSERT_NE(countdown, nullptr);
        for (const char* state :
             {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE"}) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return hasState(id(countdown), state); }, 5000))
                << "the countdown shown the " << (round == 1 ? "first" : "second") << " time lacks "
                << state;
        }
        // "退出": back to the paper selection.
        QWidget* leave = countdown->controlWidget("Label1");
        ASSERT_NE(leave, nullptr);
        QTest::mouseClick(leave, Qt::LeftButton, {}, leave->rect().center());
        settle();
        ASSERT_TRUE(desk.program.screen("Form10").visible());
    }
}

TEST(Stacking, AWindowJustShownLeavesTheFocusWhereTheLearnerPutsIt) {
    SKIP_UNLESS_SUPPORTED("_NET_CLIENT_LIST_STACKING", "_NET_ACTIVE_WINDOW");
    Desk desk;
    desk.program.start(catalog::PracticeStartScreen);
    ScreenWindow* menu = desk.shown("Form59");
    ASSERT_NE(menu, nullptr);
    OtherProgram other;
    ASSERT_NE(other.window, 0u) << "xmessage did not come up";

    // "同步训练" shows chapter study; before the program has even seen it
    // on the screen, the learner turns to the other program.
    qobject_cast<QAbstractButton*>(menu->controlWidget("Command1"))->click();
    ScreenWindow* chapter = desk.frontEnd.window("Form2");
    ASSERT_NE(chapter, nullptr);
    bool mapped = false;
    for (int round = 0; round < 500 && !mapped; ++round) {
        mapped = managed(id(chapter));
        if (!mapped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(mapped) << "chapter study did not come up";
    other.bringToFront();
    ASSERT_TRUE(other.focusedUntouched()) << "the other program did not take the focus";

    // Now the program sees its window shown, and draws it.
    ASSERT_TRUE(desk.shown("Form2"));
    EXPECT_EQ(activeWindow(), other.window)
        << "chapter study took the focus back from the other program once it was drawn";
}

TEST(Stacking, TheDrillRoadByTheLearnersMouseLeavesTheDesktopRunning) {
    SKIP_UNLESS_SUPPORTED("_NET_CLOSE_WINDOW");
    Desk desk;
    desk.program.start(catalog::PracticeStartScreen);
    for (int round = 1; round <= 3; ++round) {
        // 同步训练, then 本章节同步习题训练: chapter study gives way to the
        // drill and its notice.
        if (round == 1) clickOn(desk.shown("Form59"), "Command1");
        clickOn(desk.shown("Form2"), "Command1");
        ASSERT_TRUE(windowManagerRuns()) << "the window manager went, round " << round;
        ScreenWindow* drill = desk.shown("Form6");
        ASSERT_NE(drill, nullptr);
        if (desk.program.screen("Form58").visible()) clickOn(desk.shown("Form58"), "Command1");
        // The drill closed by its title bar, back to chapter study.
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("wmctrl"), {"-i", "-c", QString::number(id(drill))}),
            0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !desk.program.screen("Form6").loaded(); }, 5000))
            << "the drill did not close from its title bar, round " << round;
        ASSERT_TRUE(desk.shown("Form2"));
        ASSERT_TRUE(windowManagerRuns()) << "the window manager went, round " << round;
    }
}

TEST(Stacking, AWindowShownAgainStandsWhereItStood) {
    SKIP_UNLESS_SUPPORTED("_NET_CLIENT_LIST_STACKING");
    Desk desk;
    desk.program.start(catalog::StartScreen);
    desk.press("Form1", "Command4");
    ScreenWindow* modes = desk.shown("Form21");
    ASSERT_NE(modes, nullptr);
    const QPoint first = onScreen(*modes, {0, 0});
    // "确定", then the paper selection's "返回", three times: the mode
    // selection leaves the screen and comes back.
    for (int round = 1; round <= 3; ++round) {
        desk.press("Form21", "Command4");
        ASSERT_TRUE(desk.shown("Form10"));
        desk.press("Form10", "Command1");
        ASSERT_TRUE(desk.shown("Form21"));
        EXPECT_EQ(onScreen(*modes, {0, 0}), first) << "shown again the " << round << ". time";
    }
}

TEST(Stacking, AWindowTakenBackAtOnceLeavesTheScreen) {
    SKIP_UNLESS_SUPPORTED("_NET_WM_STATE_ABOVE");
    for (int round = 1; round <= 3; ++round) {
        Desk desk;
        desk.program.start(catalog::PracticeStartScreen);
        ASSERT_TRUE(desk.shown("Form59"));
        // The notice shown and taken back in two steps of the program, as
        // fast as they come.
        desk.program.screen("Form58").Show();
        ScreenWindow* notice = desk.frontEnd.window("Form58");
        ASSERT_NE(notice, nullptr);
        const xcb_window_t window = id(notice);
        desk.program.screen("Form58").Hide();
        letEverythingAnswer();
        xcb_connection_t* c = x11();
        const auto mapState = [&] {
            xcb_get_window_attributes_reply_t* reply =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
            const int state = reply ? int{reply->map_state} : int{XCB_MAP_STATE_UNMAPPED};
            std::free(reply);
            return state;
        };
        EXPECT_EQ(mapState(), XCB_MAP_STATE_UNMAPPED)
            << "the notice stayed on the screen, round " << round;
    }
}
