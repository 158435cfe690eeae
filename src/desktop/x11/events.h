#pragma once
// The X server's events, as Qt's connection reads them, handed to whoever
// asked for their kind before Qt handles them: one filter on the
// application serves every reader in the program, each for as long as the
// object it reads for lives. Only where Qt runs on X11.
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>

class QObject;

namespace zk::desktop::x11 {

using EventReader = std::function<void(const xcb_generic_event_t& event)>;

// Hands every event of `kind` (XCB_MAP_NOTIFY, say) to `read` until
// `context` goes, after the readers that asked before it.
void onEvent(QObject* context, uint8_t kind, EventReader read);

// The event as the structure of its kind.
template <typename Event>
const Event& as(const xcb_generic_event_t& event) {
    return reinterpret_cast<const Event&>(event);
}

}  // namespace zk::desktop::x11
