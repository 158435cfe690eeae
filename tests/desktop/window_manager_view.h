#pragma once
// The program's windows as the window manager has them, read from the X
// server (its stacking list, its states, where a window stands), and a
// learner's mouse through xdotool: for the checks that run on X11 under a
// real window manager (tests/desktop/under_window_manager.sh starts one).
// xdotool clicks on the display named in ZK_INPUT_DISPLAY where the desktop
// takes its input elsewhere (a nested compositor's window).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "desktop/windows/screen_window.h"

class QWidget;

namespace zk::testing {

xcb_connection_t* x11();
xcb_atom_t atom(const char* name);
xcb_window_t root();
xcb_window_t id(const QWidget* w);
// A property of 32-bit values (windows, atoms) of `window`.
std::vector<uint32_t> values(xcb_window_t window, const char* property, xcb_atom_t type);

// The managed windows from the bottom of the stack to its top.
std::vector<uint32_t> stacking();
// On the X server the window (with its frame) is on top of every other at
// `local`, a point of it: a click there reaches it.
bool onTopAt(const QWidget& w, QPoint local);
// The corner of the window's frame, as the X server has it.
QPoint frameCorner(xcb_window_t window);
bool stackedAbove(xcb_window_t upper, xcb_window_t lower);
// Waits until the window manager stacks `upper` above `lower`.
bool becomesAbove(xcb_window_t upper, xcb_window_t lower);
// The window manager shows the window: it has put it in its normal state
// (ICCCM's WM_STATE).
bool managed(xcb_window_t window);
// A window the window manager does not manage (override-redirect), shown.
bool bypassesManager(xcb_window_t window);
bool hasState(xcb_window_t window, const char* state);
// The window the window manager has given the focus, by its own account.
xcb_window_t activeWindow();
// Whether the window manager offers the hint (_NET_SUPPORTED).
bool supported(const char* hint);
// The first of the hints the window manager does not offer, or empty: a
// check that reads or asks for what it does not offer cannot judge.
std::string lacking(std::initializer_list<const char*> hints);

#define SKIP_UNLESS_SUPPORTED(...)                                                             \
    if (const std::string missing = ::zk::testing::lacking({__VA_ARGS__}); !missing.empty()) { \
        GTEST_SKIP() << "the window manager does not offer " << missing;                       \
    }

// Waits until the window manager has handled everything this program and
// the tools asked of it so far.
bool windowManagerCaughtUp();
// Lets the program and the window manager answer whatever a step set off.
void letEverythingAnswer();
// The window manager that announced itself still runs.
bool windowManagerRuns();
// The name the window manager that announced itself gives itself
// (_NET_WM_NAME of its _NET_SUPPORTING_WM_CHECK window): "Openbox",
// "Mutter", "KWin", "Xfwm4", "Weston WM".
std::string windowManagerName();

// The window, once the window manager shows it and the program has drawn
// it; null (and a failure) if that does not come.
desktop::ScreenWindow* shownByManager(desktop::ScreenWindow* w, const std::string& name);

// Where a point of the window stands on the screen, as the X server has it
// now.
QPoint onScreen(const QWidget& w, QPoint point);
// Where the window stands on the screen and its size, in the screen's
// pixels, as the X server has it.
QRect rectOnScreen(const QWidget& w);
// The frame the window manager draws round the window, with the window, in
// the screen's pixels: the window and the extents the window manager
// publishes (_NET_FRAME_EXTENTS); under Weston, which publishes none and
// whose frame window holds a shadow too, the window with Weston's border
// and title bar.
QRect frameOnScreen(const QWidget& w);
bool xdotool(const QStringList& arguments);
// The pointer moved to `at` on the window manager's frame round a window,
// as a learner's hand moves it: where the frame is a window on X, until the
// program's display has it there too (false if it never does).
bool pointToFrame(QPoint at);
// A click on the window's own background, as a learner clicks into a
// window to bring it up.
void clickInto(desktop::ScreenWindow* w);
// A click on a control, as the learner's mouse gives it.
void clickOn(desktop::ScreenWindow* w, const char* key);
void clickWidget(QWidget* control, const std::string& what);
// The title bar's close, as the window manager sends it: asked of the
// manager where it offers that, else sent as Weston's sends it.
void closeByTitleBar(const QWidget* w);
// The learner's click on the maximise button of the window manager's frame
// round the window, which restores a maximised window; under mutter, whose
// frame offers only a close button, the learner's double click on the title
// bar. Returns once the window manager has taken the click (and fails if
// it does not): it says it has the window maximised, or restored, as it
// had not before; where it says nothing of it (Weston's), it has framed the
// window otherwise.
void clickFrameMaximiseButton(const QWidget& w);

}  // namespace zk::testing
