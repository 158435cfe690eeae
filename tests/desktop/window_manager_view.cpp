// The window manager's view of the program's windows, and a learner's mouse.
#include "window_manager_view.h"

#include <QtGui/qguiapplication_platform.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "sample_screen.h"

namespace zk::testing {

using desktop::ScreenWindow;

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

// The window's frame, the child of the root window that holds it (the
// window itself where it has none); none when it is gone.
xcb_window_t frameOf(xcb_window_t window) {
    xcb_connection_t* c = x11();
    for (int depth = 0; depth < 8; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree) return XCB_WINDOW_NONE;
        const bool top = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (top) return window;
        window = parent;
    }
    return XCB_WINDOW_NONE;
}

// The place of the window's frame among the root window's children,
// counted from the bottom; -1 when it is not there.
int framePlace(xcb_window_t window) {
    const xcb_window_t frame = frameOf(window);
    xcb_query_tree_reply_t* top =
        xcb_query_tree_reply(x11(), xcb_query_tree(x11(), root()), nullptr);
    if (!top) return -1;
    const xcb_window_t* children = xcb_query_tree_children(top);
    const int count = xcb_query_tree_children_length(top);
    const auto at = std::find(children, children + count, frame);
    const int place =
        frame == XCB_WINDOW_NONE || at == children + count ? -1 : static_cast<int>(at - children);
    std::free(top);
    return place;
}

// The child of the root window on top of the others at `at` (in the
// screen's pixels), shown or taking input there: where the X server, and
// XWayland, send a click made there. Asked of the X server itself, which
// counts a window only where its shape takes input (KWin keeps a window
// round each frame for its resize edges, over the frame, taking input on
// the edges alone).
xcb_window_t topWindowAt(QPoint at) {
    xcb_connection_t* c = x11();
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        c,
        xcb_translate_coordinates(c, root(), root(), static_cast<int16_t>(at.x()),
                                  static_cast<int16_t>(at.y())),
        nullptr);
    const xcb_window_t found = reply ? reply->child : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    return found;
}

bool onTopAt(const QWidget& w, QPoint local) {
    const xcb_window_t frame = frameOf(id(&w));
    return frame != XCB_WINDOW_NONE && topWindowAt(onScreen(w, local)) == frame;
}

// Where a child of the root window stands and its size.
QRect frameGeometry(xcb_window_t frame) {
    xcb_get_geometry_reply_t* g =
        xcb_get_geometry_reply(x11(), xcb_get_geometry(x11(), frame), nullptr);
    const QRect r = g ? QRect(g->x, g->y, g->width, g->height) : QRect();
    std::free(g);
    return r;
}

QPoint frameCorner(xcb_window_t window) { return frameGeometry(frameOf(window)).topLeft(); }

// The window's place in the stack, counted from the bottom; -1 when the
// window manager does not list it. Where it keeps no list (Weston's for
// XWayland), the X server's order of the frames: that manager restacks a
// window's frame over the others each time it brings the window up.
int stackPlace(xcb_window_t window) {
    if (!supported("_NET_CLIENT_LIST_STACKING")) return framePlace(window);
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

bool bypassesManager(xcb_window_t window) {
    xcb_connection_t* c = x11();
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool bypasses =
        reply && reply->override_redirect && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return bypasses;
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

QRect rectOnScreen(const QWidget& w) {
    xcb_get_geometry_reply_t* g =
        xcb_get_geometry_reply(x11(), xcb_get_geometry(x11(), id(&w)), nullptr);
    const QRect r = g ? QRect(onScreen(w, {0, 0}), QSize(g->width, g->height)) : QRect();
    std::free(g);
    return r;
}

// Weston's frame round an X window (its theme): a border of 6 pixels, the
// title bar 27 pixels tall with its top border; the frame window holds a
// shadow round that besides.
constexpr int westonBorder = 6;
constexpr int westonTitleBar = 27;

QRect frameOnScreen(const QWidget& w) {
    const QRect client = rectOnScreen(w);
    const auto extents = values(id(&w), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (extents.size() == 4) {
        return client.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]),
                               int(extents[3]));
    }
    if (windowManagerName() == "Weston WM") {
        return client.adjusted(-westonBorder, -westonTitleBar, westonBorder, westonBorder);
    }
    return client;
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

// Where the pointer stands on the program's display.
QPoint pointer() {
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(x11(), xcb_query_pointer(x11(), root()), nullptr);
    const QPoint at = reply ? QPoint(reply->root_x, reply->root_y) : QPoint(-1, -1);
    std::free(reply);
    return at;
}

// The pointer moved to the point `where` tells, on the program's display
// too. Through Weston's window onto the Xvfb, XWayland's pointer now and
// then goes its own way (once 200 pixels down on a click that moved
// nothing) and from then on follows the Xvfb's pointer by how far it
// moves: taken to the screen's corner, where both stop, it follows it back.
bool movePointer(const std::function<QPoint()>& where) {
    QPoint at = where();
    QString x = QString::number(at.x());
    QString y = QString::number(at.y());
    // Moved there, and a pixel away and back, as a hand on a mouse never
    // stands quite still: through XWayland, a pointer that came onto a
    // window while the one above it was going clicks where it stood
    // before, until it moves again.
    if (!xdotool({"mousemove", x, y})) return false;
    if (!xdotool({"mousemove_relative", "1", "0"}) ||
        !xdotool({"mousemove_relative", "--", "-1", "0"})) {
        return false;
    }
    if (QTest::qWaitFor([&] { return pointer() == at; }, 500)) return true;
    // XWayland learns where the pointer is only over a window the
    // compositor shows and takes input for: KWin shows a window just mapped
    // once it has answered KWin's frame-sync question, or after 2.6 s
    // without an answer, which a busy machine may take. The mouse is moved
    // again each second, as a learner's would, for longer than that, to
    // where the point stands by then: KWin maps a new window's frame 1x1
    // at the screen's corner before it gives it its size and place.
    for (int tries = 0; tries < 8; ++tries) {
        at = where();
        x = QString::number(at.x());
        y = QString::number(at.y());
        if (!xdotool({"mousemove", "0", "0"}) || !xdotool({"mousemove", x, y})) return false;
        if (QTest::qWaitFor([&] { return pointer() == at; }, 1000)) return true;
    }
    return false;
}

bool movePointer(QPoint at) {
    return movePointer([at] { return at; });
}

// KWin draws its frames itself: on Wayland outside XWayland, which sees no
// pointer over them. Elsewhere the frame is a window on X, and the pointer
// is moved as for a click into the program.
bool pointToFrame(QPoint at) {
    if (windowManagerName() == "KWin") {
        return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
    }
    return movePointer(at);
}

// The window has the focus (where it takes any), and the window manager
// stacks it over every other window of the program in its layer, as a
// click brings a window up.
bool broughtUp(ScreenWindow* w) {
    const bool takesFocus = !w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
    if (takesFocus && QApplication::activeWindow() != w) return false;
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

// A click on a control, as the learner's mouse gives it.
void clickOn(ScreenWindow* w, const char* key) {
    ASSERT_NE(w, nullptr);
    QWidget* control = w->controlWidget(key);
    ASSERT_NE(control, nullptr) << w->objectName().toStdString() << "." << key;
    clickWidget(control, key);
}

// The X display the learner looks at: where the desktop takes its input
// (a nested compositor's output stands there), else the program's own.
xcb_connection_t* shownDisplay() {
    static xcb_connection_t* shown = [] {
        const QByteArray name = qgetenv("ZK_INPUT_DISPLAY");
        if (name.isEmpty() || name == qgetenv("DISPLAY")) return x11();
        xcb_connection_t* c = xcb_connect(name.constData(), nullptr);
        return xcb_connection_has_error(c) ? x11() : c;
    }();
    return shown;
}

// A patch of an X window's pixels, as a picture.
QImage pixelsOf(xcb_connection_t* c, xcb_window_t window, QRect patch) {
    xcb_get_image_reply_t* shot = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(patch.x()), int16_t(patch.y()),
                      uint16_t(patch.width()), uint16_t(patch.height()), ~0u),
        nullptr);
    QImage image;
    if (shot && shot->depth == 24) {
        image =
            QImage(xcb_get_image_data(shot), patch.width(), patch.height(), QImage::Format_RGB32)
                .copy();
    }
    std::free(shot);
    return image;
}

// The screen shows what the control has drawn around `local`: the pixels
// the learner sees there are the ones the program put into its window on
// the X server. A compositor nested in the display that takes the input
// shows a new window, and one it has moved, some while after the X server
// has it, and sends a click to what it shows; a learner clicks what is
// shown. On X itself the X server sends a click to its window wherever a
// compositing window manager is with its drawing.
bool drawnOnScreen(QWidget* control, QPoint local) {
    if (shownDisplay() == x11()) return true;
    const qreal ratio = control->devicePixelRatioF();
    // Not before the window manager has made the window's frame hold the
    // point: KWin maps a new frame 1x1 at the screen's corner first, and the
    // undrawn pixels there match the black desktop where the point would
    // stand.
    const QPoint point = onScreen(
        *control, {int(std::lround(local.x() * ratio)), int(std::lround(local.y() * ratio))});
    xcb_get_geometry_reply_t* frame =
        xcb_get_geometry_reply(x11(), xcb_get_geometry(x11(), frameOf(id(control))), nullptr);
    const bool holds =
        frame && QRect(frame->x, frame->y, frame->width, frame->height).contains(point);
    std::free(frame);
    if (!holds) return false;
    const QPoint origin = onScreen(*control, {0, 0});
    // Away from the pointer, which a compositor draws into what it shows.
    const QRect cursor(pointer() - QPoint(4, 4), QSize(40, 40));
    QRect patch;
    for (const int shift : {0, -1, 1, -2, 2}) {
        const QPoint at(int(std::lround((local.x() + shift * control->width() / 6) * ratio)),
                        int(std::lround(local.y() * ratio)));
        patch = QRect(at - QPoint(4, 4), QSize(9, 9));
        if (!patch.translated(origin).intersects(cursor)) break;
    }
    const QImage own = pixelsOf(x11(), id(control), patch);
    const QImage shown =
        pixelsOf(shownDisplay(), xcb_setup_roots_iterator(xcb_get_setup(shownDisplay())).data->root,
                 patch.translated(origin));
    if (own.isNull() || shown.isNull()) return true;  // nothing to compare: not held up
    int alike = 0;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            const QRgb a = own.pixel(x, y);
            const QRgb b = shown.pixel(x, y);
            alike += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                         std::abs(qBlue(a) - qBlue(b)) <=
                     12;
        }
    }
    return alike * 10 >= own.width() * own.height() * 9;
}

void clickWidget(QWidget* control, const std::string& key) {
    // Whether the control took the press, and then the release that makes
    // the click, told before its window may go with what the click set off.
    struct Presses : QObject {
        const QObject* control = nullptr;
        bool taken = false;
        bool released = false;
        bool eventFilter(QObject* watched, QEvent* event) override {
            // The control, or a part of it (a text box's viewport). A press
            // the X server's times make the second of a double click comes
            // as one, and presses a button all the same.
            const bool press = event->type() == QEvent::MouseButtonPress ||
                               event->type() == QEvent::MouseButtonDblClick;
            if (!press && event->type() != QEvent::MouseButtonRelease) return false;
            // The release goes to whatever the press opened (a list) as well.
            if (!press) {
                released = released || taken;
                return false;
            }
            for (const QObject* o = watched; o; o = o->parent()) {
                if (o == control) taken = true;
            }
            return false;
        }
    } presses;
    presses.control = control;
    const QPointer<QWidget> alive(control);
    qApp->installEventFilter(&presses);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return drawnOnScreen(control, control->rect().center()); }, 10000))
        << key << " is not shown on the screen";
    // A compositing window manager may take a click on a window it has only
    // just shown for a click on what stood there before: the learner clicks
    // again, the control having taken nothing.
    for (int click = 0; click < 5 && !presses.taken; ++click) {
        // A moment between the tries, and the mouse taken away first, as a
        // learner's: through XWayland a pointer moved while a closed window
        // was still going clicks beside its target for about a second, and
        // follows the mouse by how far it moves (the screen's corner, where
        // both stop, puts it right).
        if (click > 0) {
            QTest::qWait(400);
            // The last click's press may come only now, and what it set off
            // may have taken the control's window away: no second click.
            if (presses.taken || !alive) break;
            ASSERT_TRUE(xdotool({"mousemove", "0", "0"}));
        }
        // Where the control stands now: a window may still be moving to its
        // place (the countdown following the paper the window manager has
        // just maximised), and the learner clicks where it has come to.
        ASSERT_TRUE(movePointer([&] { return onScreen(*control, control->rect().center()); }))
            << "the pointer did not come to " << key;
        if (presses.taken) break;
        ASSERT_TRUE(xdotool({"click", "1"}));
        letEverythingAnswer();
    }
    // A nested compositor hands the press and the release over one by one:
    // what the click sets off comes with the release.
    const bool released = presses.taken && QTest::qWaitFor([&] { return presses.released; }, 5000);
    qApp->removeEventFilter(&presses);
    ASSERT_TRUE(presses.taken) << "the clicks did not reach " << key;
    ASSERT_TRUE(released) << "the click on " << key << " was never let go";
    letEverythingAnswer();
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
    // Clicked where the learner sees it: a nested compositor shows a window
    // just mapped some while after the X server has it, and until then
    // sends a click there to the window below.
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawnOnScreen(w, blank); }, 10000))
        << w->objectName().toStdString() << " is not shown on the screen";
    const QPoint at = onScreen(*w, blank);
    for (int click = 0; click == 0 || (click < 5 && !broughtUp(w)); ++click) {
        if (click > 0) QTest::qWait(400);
        ASSERT_TRUE(
            xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
        letEverythingAnswer();
    }
    // The window manager may restack a moment after the last click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return broughtUp(w); }, 5000))
        << "the clicks did not bring " << w->objectName().toStdString() << " up";
}

// The window manager that announced itself still runs: its own window,
// which the root window names, is still there and names itself.
bool windowManagerRuns() {
    const auto check = values(root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    return check.size() == 1 &&
           values(check[0], "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == check;
}

std::string windowManagerName() {
    const auto check = values(root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (check.empty()) return {};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x11(),
        xcb_get_property(x11(), 0, check[0], atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 64),
        nullptr);
    std::string name;
    if (reply) {
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    return name;
}

void closeByTitleBar(const QWidget* w) {
    ASSERT_NE(w, nullptr);
    if (supported("_NET_CLOSE_WINDOW")) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("wmctrl"), {"-i", "-c", QString::number(id(w))}),
                  0);
        return;
    }
    // As Weston's sends it.
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = id(w);
    close.type = atom("WM_PROTOCOLS");
    close.data.data32[0] = atom("WM_DELETE_WINDOW");
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x11(), 0, id(w), XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
    xcb_flush(x11());
}

ScreenWindow* shownByManager(ScreenWindow* w, const std::string& name) {
    // A compositing window manager shows a window, and takes clicks on it,
    // once the program has drawn it. The steps before may each have waited
    // out the program's own bound on a window manager's answer (5 s) on a
    // busy machine: the check waits longer than one of them.
    const auto handled = [&] { return managed(id(w)) || bypassesManager(id(w)); };
    const bool mapped =
        w &&
        QTest::qWaitFor(
            [&] { return w->isVisible() && handled() && w->windowHandle()->isExposed(); }, 15000);
    EXPECT_TRUE(mapped) << name << " is not on the screen: "
                        << (!w                ? "not loaded"
                            : !w->isVisible() ? "not shown"
                            : !handled()      ? "not taken by the window manager"
                                              : "not yet drawn");
    if (!mapped) return nullptr;
    letEverythingAnswer();
    // Weston's window manager for XWayland (which keeps no stacking list)
    // makes a window's frame at the screen's corner and moves it on X to
    // where it shows the window only once it has focused the window: a
    // window it maps beside one that takes the focus (a drill and its
    // notice) stays in the corner on X until it is focused itself.
    if (!supported("_NET_CLIENT_LIST_STACKING")) {
        const bool placed = QTest::qWaitFor([&] { return !frameCorner(id(w)).isNull(); }, 5000);
        EXPECT_TRUE(placed || activeWindow() != id(w)) << name << " was not put in its place";
    }
    return w;
}

// ---------------------------------------------------------------- the frame's maximise button

namespace {

// The buttons of a frame that the window manager makes X windows of their
// own (openbox, xfwm4): the windows about square in its title bar, left to
// right (the bar itself and its label are long, its corners narrow).
std::vector<QRect> buttonWindows(xcb_window_t frame, xcb_window_t client, QRect bar) {
    xcb_connection_t* c = x11();
    std::vector<QRect> found;
    std::vector<std::pair<xcb_window_t, QPoint>> next{{frame, QPoint()}};
    while (!next.empty()) {
        const auto [window, parentCorner] = next.back();
        next.pop_back();
        xcb_get_geometry_reply_t* g =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
        const bool shown = g && a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        const QRect r =
            g ? QRect(parentCorner + QPoint(g->x, g->y), QSize(g->width, g->height)) : QRect();
        const int border = g ? g->border_width : 0;
        std::free(g);
        std::free(a);
        if (!shown || window == client) continue;
        const QRect inBar = r & bar;
        if (window != frame && inBar.height() * 2 > r.height() && r.width() >= 6 &&
            r.height() >= 6 && r.width() <= 2 * r.height() && r.height() <= 2 * r.width()) {
            found.push_back(inBar);
        }
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree) continue;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            next.emplace_back(children[i], r.topLeft() + QPoint(border, border));
        }
        std::free(tree);
    }
    std::ranges::sort(found, {}, [](const QRect& r) { return r.left(); });
    return found;
}

// The right half of the title bar as the screen shows it once the
// compositor has drawn it anew (the pointer gone from it, a button's glow
// faded): alike twice a tenth of a second apart.
QImage shownBarEnd(QRect bar) {
    const QRect end(bar.center().x(), bar.top(), bar.right() - bar.center().x() + 1, bar.height());
    xcb_connection_t* shown = shownDisplay();
    const xcb_window_t screen = xcb_setup_roots_iterator(xcb_get_setup(shown)).data->root;
    QImage last;
    QElapsedTimer since;
    since.start();
    const bool still = QTest::qWaitFor(
        [&] {
            if (since.elapsed() < 100) return false;
            since.restart();
            QImage now = pixelsOf(shown, screen, end);
            const bool same = !now.isNull() && now == last;
            last = std::move(now);
            return same;
        },
        5000);
    return still ? last : QImage();
}

// The windows shown over `area` above the frame among the root window's
// children: the program's own (the countdown over the paper's title bar)
// and others (a tooltip the window manager shows for one of its buttons).
struct Covering {
    std::vector<QRect> own;
    std::vector<QRect> others;
};
Covering coveringAbove(xcb_window_t frame, QRect area) {
    std::set<xcb_window_t> program;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) program.insert(frameOf(id(w)));
    }
    Covering found;
    xcb_connection_t* c = x11();
    xcb_query_tree_reply_t* top = xcb_query_tree_reply(c, xcb_query_tree(c, root()), nullptr);
    if (!top) return found;
    const xcb_window_t* children = xcb_query_tree_children(top);
    const int count = xcb_query_tree_children_length(top);
    const auto from = std::find(children, children + count, frame);
    for (const xcb_window_t* w = from == children + count ? from : from + 1; w != children + count;
         ++w) {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, *w), nullptr);
        const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE &&
                           a->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
        std::free(a);
        const QRect over = shown ? frameGeometry(*w) & area : QRect();
        if (over.isEmpty()) continue;
        (program.contains(*w) ? found.own : found.others).push_back(over);
    }
    std::free(top);
    return found;
}

// The buttons a window manager draws into its title bar (KWin's, Weston's),
// as the learner sees them on the bar's right half (`end`, at `corner` on
// the screen): the runs of columns, left to right, where something stands
// out from the bar's own colour across the bar's middle half (a bar may be
// shaded from top to bottom: each row has its own colour, the one most of
// it has). A run touching an end of the half, or a window of the program's
// over the bar (`hidden`), is no button.
std::vector<QRect> drawnButtons(const QImage& end, QPoint corner,
                                const std::vector<QRect>& hidden) {
    std::vector<QRect> found;
    if (end.isNull()) return found;
    std::vector<bool> covered(static_cast<std::size_t>(end.width()), false);
    for (const QRect& h : hidden) {
        for (int x = std::max(0, h.left() - corner.x());
             x <= std::min(end.width() - 1, h.right() - corner.x()); ++x) {
            covered[static_cast<std::size_t>(x)] = true;
        }
    }
    std::vector<bool> ink(static_cast<std::size_t>(end.width()), false);
    for (int y = end.height() / 4; y < end.height() * 3 / 4; ++y) {
        std::map<QRgb, int> counts;
        for (int x = 0; x < end.width(); ++x) ++counts[end.pixel(x, y)];
        const QRgb own = std::ranges::max_element(counts, {}, [](const auto& entry) {
                             return entry.second;
                         })->first;
        for (int x = 0; x < end.width(); ++x) {
            const QRgb p = end.pixel(x, y);
            if (std::abs(qRed(p) - qRed(own)) + std::abs(qGreen(p) - qGreen(own)) +
                    std::abs(qBlue(p) - qBlue(own)) >
                60) {
                ink[static_cast<std::size_t>(x)] = true;
            }
        }
    }
    const auto at = [](const std::vector<bool>& v, int x) {
        return v[static_cast<std::size_t>(x)];
    };
    for (int x = 0; x < end.width();) {
        if (!at(ink, x) || at(covered, x)) {
            ++x;
            continue;
        }
        const int from = x;
        while (x < end.width() && at(ink, x) && !at(covered, x)) ++x;
        const bool bare = from > 0 && x < end.width() && !at(covered, from - 1) && !at(covered, x);
        if (bare) found.emplace_back(corner.x() + from, corner.y(), x - from, end.height());
    }
    return found;
}

std::string text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.left()) + "+" + std::to_string(r.top());
}

}  // namespace

void clickFrameMaximiseButton(const QWidget& w) {
    const xcb_window_t window = id(&w);
    const std::string manager = windowManagerName();
    const QRect frame = frameOnScreen(w);
    const QRect bar(frame.left(), frame.top(), frame.width(), rectOnScreen(w).top() - frame.top());
    // KWin draws no frame at all where its decoration is missing (Debian's
    // kwin-style-breeze, which a Plasma desktop brings): the learner has no
    // title bar, and no button, to click.
    ASSERT_GT(bar.height(), 0) << manager << " draws no title bar over the window"
                               << (manager == "KWin" ? " (is its decoration installed?)" : "");
    const auto pointTo = [](QPoint p) { return pointToFrame(p); };
    // The mouse away from the buttons first: a button under it looks
    // otherwise, and a nested compositor draws the pointer into what it shows.
    ASSERT_TRUE(pointTo(QPoint(bar.left() + bar.width() / 4, bar.center().y())));
    // Each frame's own buttons, the close button last at the right end and
    // the maximise button beside it: openbox's title bar (NLIMC), xfwm4's
    // (O|SHMC), KWin's Breeze (minimise, maximise, close) and Weston's
    // (maximise, close).
    std::vector<QRect> buttons;
    bool doubleClick = false;
    QPoint at;
    if (manager == "Openbox" || manager == "Xfwm4") {
        buttons = buttonWindows(frameOf(window), window, bar);
    } else if (manager == "KWin" || manager == "Weston WM") {
        // Once a tooltip of the button clicked before has gone; the
        // program's own windows over the bar are not looked through.
        const QRect end(bar.center().x(), bar.top(), bar.right() - bar.center().x() + 1,
                        bar.height());
        const xcb_window_t frame = frameOf(window);
        EXPECT_TRUE(QTest::qWaitFor([&] { return coveringAbove(frame, end).others.empty(); }, 5000))
            << "a window not the program's stays over " << manager << "'s title bar";
        buttons = drawnButtons(shownBarEnd(bar), end.topLeft(), coveringAbove(frame, end).own);
    } else if (manager == "Mutter" || manager == "GNOME Shell") {
        // GNOME's title bar offers only a close button: the learner double
        // clicks the bar, away from the countdown over its middle.
        doubleClick = true;
        at = QPoint(bar.left() + bar.width() / 6, bar.center().y());
    } else {
        FAIL() << "no way known to maximise a window by the frame of " << manager;
    }
    if (!doubleClick) {
        std::string seen;
        for (const QRect& b : buttons) seen += " " + text(b);
        // The maximise button stands on the bar's right half, beside the
        // close button, each about as wide as the other.
        const auto beside = buttons.size() >= 2 ? buttons.end() - 2 : buttons.end();
        ASSERT_TRUE(beside != buttons.end() && beside->left() > bar.center().x() &&
                    beside->width() * 2 >= beside[1].width() &&
                    beside[1].width() * 2 >= beside->width())
            << "no maximise button beside the close button on " << manager << "'s title bar "
            << text(bar) << "; buttons:" << seen;
        at = beside->center();
    }
    const xcb_window_t frameWindow = frameOf(window);
    EXPECT_EQ(topWindowAt(at), frameWindow)
        << "something of " << manager << " or the program covers the frame's button at " << at.x()
        << "," << at.y();
    // What says the window manager took the click: the maximised states it
    // keeps (_NET_WM_STATE), or the place and size of the window's frame
    // (Weston's leaves the states as they were when its own button
    // restores a window).
    const auto now = [&] {
        return std::to_string(hasState(window, "_NET_WM_STATE_MAXIMIZED_VERT")) +
               std::to_string(hasState(window, "_NET_WM_STATE_MAXIMIZED_HORZ")) + " " +
               text(frameGeometry(frameWindow));
    };
    const std::string before = now();
    const auto done = [&] { return now() != before; };
    // A compositing window manager may let a click on a frame it has only
    // just drawn go by (mutter, while it shows a window coming up): the
    // learner clicks again once the window manager has answered, the window
    // unchanged.
    for (int click = 0; click < 5 && !done(); ++click) {
        if (click > 0) {
            QTest::qWait(400);
            if (done()) break;
        }
        ASSERT_TRUE(pointTo(at)) << "the pointer did not come to the frame's button";
        if (doubleClick) {
            ASSERT_TRUE(xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
        } else {
            ASSERT_TRUE(xdotool({"click", "1"}));
        }
        letEverythingAnswer();
        if (QTest::qWaitFor(done, 1000)) break;
    }
    ASSERT_TRUE(QTest::qWaitFor(done, 5000))
        << manager << " did not take the click on its frame's button at " << at.x() << "," << at.y()
        << " (its maximised states and frame still " << before << ")";
    letEverythingAnswer();
}

}  // namespace zk::testing
