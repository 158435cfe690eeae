/*
 * Small xcb helpers on Qt's connection: finding that connection, the root and a widget's window,
 * interning atoms in one round trip with a cache per connection, reading 32-bit property values
 * and geometry, walking up to a window's top ancestor, and selecting or sending events with their
 * errors taken. Each reply and error xcb hands back is freed with free, and a failed request gives
 * an empty or absent result.
 */
#include "desktop/x11/properties.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zk::desktop::x11 {

xcb_connection_t* connection() {
    // Null wherever no GUI application runs or its platform is not xcb.
    if (!qGuiApp || QGuiApplication::platformName() != u"xcb") return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t root(xcb_connection_t* c) {
    // The root of the first screen listed in the setup.
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_window_t nativeId(const QWidget& window) {
    return static_cast<xcb_window_t>(window.internalWinId());
}

std::vector<xcb_atom_t> atoms(xcb_connection_t* c, std::initializer_list<const char*> names) {
    // An atom names the same property for as long as the server runs.
    static xcb_connection_t* askedOf = nullptr;
    static std::map<std::string, xcb_atom_t, std::less<>> known;
    // A new connection empties the cache, as atoms learned of another server need not match.
    if (askedOf != c) {
        known.clear();
        askedOf = c;
    }
    // All requests go out before any reply is awaited, so three unknown names cost one round trip,
    // not three.
    std::vector<std::optional<xcb_intern_atom_cookie_t>> asked;
    for (const char* name : names) {
        if (known.contains(std::string_view(name))) {
            asked.emplace_back();
        } else {
            asked.emplace_back(
                xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name));
        }
    }
    // Every question asked is answered here, even for a name that comes twice.
    std::vector<xcb_atom_t> result;
    auto question = asked.begin();
    for (const char* name : names) {
        const auto cookie = *question++;
        if (!cookie) {
            result.push_back(known.find(std::string_view(name))->second);
            continue;
        }
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, *cookie, nullptr);
        // A name that failed to intern gives XCB_ATOM_NONE and is not cached, so the next call
        // asks again.
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        if (a != XCB_ATOM_NONE) known.emplace(name, a);
        result.push_back(a);
    }
    return result;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) { return atoms(c, {name}).front(); }

std::vector<uint32_t> values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                             xcb_atom_t type) {
    if (property == XCB_ATOM_NONE) return {};
    return valuesAsked(c, askValues(c, window, property, type));
}

xcb_get_property_cookie_t askValues(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                    xcb_atom_t type) {
    // Asks for at most 4096 32-bit units; anything longer is cut off.
    return xcb_get_property(c, 0, window, property, type, 0, 4096);
}

std::vector<uint32_t> valuesAsked(xcb_connection_t* c, xcb_get_property_cookie_t asked) {
    std::vector<uint32_t> result;
    // The error of a window that is gone is taken here, not left for Qt to
    // report.
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, asked, &error);
    std::free(error);
    if (reply && reply->format == 32) {
        const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes, so 12 bytes make three values; any format other than 32 gives an
        // empty list.
        result.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return result;
}

std::optional<Rect> onRoot(xcb_connection_t* c, xcb_window_t window) {
    xcb_generic_error_t* sizeError = nullptr;
    xcb_generic_error_t* atError = nullptr;
    const auto sizeAsked = xcb_get_geometry(c, window);
    // Both requests go out before either reply is read; the origin is translated to root
    // coordinates however deep the window is nested.
    const auto atAsked = xcb_translate_coordinates(c, window, root(c), 0, 0);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, sizeAsked, &sizeError);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(c, atAsked, &atError);
    std::optional<Rect> result;
    if (size && at) result = Rect{at->dst_x, at->dst_y, size->width, size->height};
    std::free(sizeError);
    std::free(atError);
    std::free(size);
    std::free(at);
    return result;
}

std::optional<Rect> inParent(xcb_connection_t* c, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    // x and y here are relative to the window's parent, not the root.
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), &error);
    std::optional<Rect> result;
    if (g) result = Rect{g->x, g->y, g->width, g->height};
    std::free(error);
    std::free(g);
    return result;
}

xcb_window_t topOf(xcb_connection_t* c, xcb_window_t window) {
    // Frames nest only a few deep (a frame, a wrapper, the window).
    for (int depth = 0; depth < 8; ++depth) {
        xcb_generic_error_t* error = nullptr;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), &error);
        std::free(error);
        if (!tree) return XCB_WINDOW_NONE;
        // A parent that is the root or none makes this window the top: window, wrapper, frame,
        // root returns the frame after three queries.
        const bool top = tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (top) return window;
        window = parent;
    }
    return XCB_WINDOW_NONE;
}

bool selectEvents(xcb_connection_t* c, xcb_window_t window, uint32_t events) {
    // Replaces this client's whole event mask on the window and waits for the server, so a window
    // already gone gives false.
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &events));
    const bool selected = error == nullptr;
    std::free(error);
    return selected;
}

void sendEvent(xcb_connection_t* c, xcb_window_t to, uint32_t mask, const void* event) {
    // The check is waited for and its error freed here, so a window gone raises no error
    // elsewhere.
    std::free(xcb_request_check(
        c, xcb_send_event_checked(c, 0, to, mask, static_cast<const char*>(event))));
}

}  // namespace zk::desktop::x11
