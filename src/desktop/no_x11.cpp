// Where the program is built without the X library (x11/ is built only
// where it is found): the window manager as the windows know it
// (windows/window_manager.h) gives nothing to wait for and nothing to
// read, Qt's own idea of a window being all there is, and Qt hands the
// topmost windows to the system where the system keeps them above; whether
// an X display answers, nothing here can tell.
#include <QGuiApplication>
#include <QWidget>

#include "desktop/windows/window_manager.h"
#include "desktop/x11/display_connection.h"

namespace zk::desktop {

ManagerTraits managerTraits() {
    const QString platform = QGuiApplication::platformName();
    return {.keepsAbove = platform == u"windows" || platform == u"cocoa"};
}

void onFramesRestacked(QObject*, std::function<void()>) {}
void onFrameChanged(const QWidget&, QObject*, std::function<void()>) {}
void mapRequested(const QWidget&, std::optional<Point>) {}
bool managerHasShown(const QWidget&) { return true; }
bool managerHolds(const QWidget&) { return false; }
void onManagerChange(QObject*, std::function<void()>) {}

void afterManagerCaughtUp(QObject* context, std::function<void()> then,
                          std::optional<std::chrono::milliseconds>) {
    if (context) then();
}

std::optional<FramedInPixels> framedInScreenPixels(const QWidget&) { return std::nullopt; }
std::optional<Point> frameCornerInScreenPixels(const QWidget&) { return std::nullopt; }
std::optional<Margins> frameMargins(const QWidget&) { return std::nullopt; }
void standWhereItStood(QWidget&, Point) {}
bool writeEmptyTitle(QWidget&) { return false; }
void writeSkipWindowLists(QWidget&) {}
void writeRestoredState(QWidget&) {}

namespace x11 {
DisplayAnswer openDisplay(const std::string&) { return {}; }
void closeDisplay(void*) {}
}  // namespace x11

}  // namespace zk::desktop
