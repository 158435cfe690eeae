// The window manager as the windows know it (windows/window_manager.h), on
// X11: asked and read on Qt's own connection to the X server.
#include <QWidget>
#include <utility>

#include "desktop/windows/window_manager.h"
#include "desktop/x11/frame_watch.h"
#include "desktop/x11/manager_watch.h"
#include "desktop/x11/properties.h"
#include "desktop/x11/weston_frames.h"

namespace zk::desktop {

using x11::ManagerWatch;

namespace {

// The window's X window, or none where Qt made none yet or runs elsewhere.
xcb_window_t idOf(const QWidget& window) {
    return ManagerWatch::get() ? x11::nativeId(window) : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace

ManagerTraits managerTraits() {
    ManagerWatch* w = ManagerWatch::get();
    if (!w) return {};
    x11::RunningManager& m = w->manager();
    // Weston's manager for XWayland is the one that keeps a window where it
    // put it, says nothing of its frame's restores and places windows kept
    // above another itself (x11/weston_frames.h).
    const bool weston = m.isWeston();
    return {.keepsAbove = m.keepsAbove(),
            .tellsWorkArea = m.tellsWorkArea(),
            .movesWindows = !weston,
            .saysRestores = !weston,
            .placesKeptWindows = weston};
}

void onFramesRestacked(QObject* context, std::function<void()> restacked) {
    if (ManagerWatch* w = ManagerWatch::get()) w->onFramesRestacked(context, std::move(restacked));
}

void onFrameChanged(const QWidget& window, QObject* context, std::function<void()> changed) {
    if (const xcb_window_t id = idOf(window)) {
        x11::FrameWatch::of(ManagerWatch::get()->connection())
            .onChange(id, context, std::move(changed));
    }
}

void mapRequested(const QWidget& window, std::optional<Point> placedAt) {
    ManagerWatch* w = ManagerWatch::get();
    const xcb_window_t id = idOf(window);
    if (!id) return;
    w->windows().mapRequested(window);
    x11::FrameWatch::of(w->connection()).follow(id);
    if (placedAt && w->manager().isWeston()) x11::westonFirstMap(w->connection(), id, *placedAt);
}

bool managerHasShown(const QWidget& window) {
    const xcb_window_t id = idOf(window);
    return !id || ManagerWatch::get()->windows().hasShown(id);
}

bool managerHolds(const QWidget& window) {
    const xcb_window_t id = idOf(window);
    return id && ManagerWatch::get()->windows().holds(id);
}

void onManagerChange(QObject* context, std::function<void()> changed) {
    if (ManagerWatch* w = ManagerWatch::get()) w->windows().onChange(context, std::move(changed));
}

void afterManagerCaughtUp(QObject* context, std::function<void()> then,
                          std::optional<std::chrono::milliseconds> atMost) {
    if (ManagerWatch* w = ManagerWatch::get()) {
        w->question().after(context, std::move(then), atMost);
    } else if (context) {
        then();
    }
}

namespace {

std::optional<Margins> marginsFrom(const std::vector<uint32_t>& extents) {
    if (extents.size() != 4) return std::nullopt;
    return Margins{.left = int(extents[0]),
                   .top = int(extents[2]),
                   .right = int(extents[1]),
                   .bottom = int(extents[3])};
}

}  // namespace

std::optional<FramedInPixels> framedInScreenPixels(const QWidget& window) {
    ManagerWatch* w = ManagerWatch::get();
    const xcb_window_t id = idOf(window);
    if (!id) return std::nullopt;
    xcb_connection_t* c = w->connection();
    const auto extentsAsked =
        x11::askValues(c, id, x11::atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    const std::optional<Rect> client = x11::onRoot(c, id);
    const std::optional<Margins> margins = marginsFrom(x11::valuesAsked(c, extentsAsked));
    if (!client) return std::nullopt;
    // The window's corner less the frame the window manager says it drew
    // round it: its frame window may be larger (mutter's has borders to
    // grab that it does not count). Weston's holds a shadow too.
    std::optional<Point> corner;
    if (w->manager().isWeston()) {
        corner = x11::westonVisibleCorner(c, id);
    } else {
        const Margins m = margins.value_or(Margins{});
        corner = client->corner() - Point{m.left, m.top};
    }
    return FramedInPixels{.client = *client, .frameCorner = corner, .margins = margins};
}

std::optional<Margins> frameMargins(const QWidget& window) {
    const xcb_window_t id = idOf(window);
    if (!id) return std::nullopt;
    xcb_connection_t* c = ManagerWatch::get()->connection();
    return marginsFrom(x11::values(c, id, x11::atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL));
}

std::optional<Point> frameCornerInScreenPixels(const QWidget& window) {
    const std::optional<FramedInPixels> framed = framedInScreenPixels(window);
    return framed ? framed->frameCorner : std::nullopt;
}

void standWhereItStood(QWidget& window, Point corner) {
    ManagerWatch* w = ManagerWatch::get();
    const xcb_window_t id = idOf(window);
    if (!id) return;
    xcb_connection_t* c = w->connection();
    if (w->manager().isWeston()) {
        if (const auto at = x11::inParent(c, id)) x11::tellWestonCorner(c, id, corner, at->size());
        return;
    }
    const uint32_t at[] = {static_cast<uint32_t>(corner.x), static_cast<uint32_t>(corner.y)};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
    xcb_flush(c);
}

}  // namespace zk::desktop
