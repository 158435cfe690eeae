#include "desktop/x11/catch_up_question.h"

#include <QTimer>
#include <algorithm>
#include <utility>

#include "desktop/x11/events.h"
#include "desktop/x11/properties.h"
#include "desktop/x11/running_manager.h"

namespace zk::desktop::x11 {

namespace {

// How long the window manager is given to answer before it is asked again,
// or, asked by a move, is taken to have refused it.
constexpr std::chrono::milliseconds AnswerTime{1000};

}  // namespace

CatchUpQuestion::CatchUpQuestion(xcb_connection_t* c, RunningManager& manager)
    : connection_(c),
      manager_(manager),
      root_(x11::root(c)),
      requestExtents_(x11::atom(c, "_NET_REQUEST_FRAME_EXTENTS")),
      extents_(x11::atom(c, "_NET_FRAME_EXTENTS")) {
    // Either answer answers the question, whichever way it was asked: the
    // window manager has read it.
    x11::onEvent(this, XCB_CONFIGURE_NOTIFY, [this](const xcb_generic_event_t& event) {
        if (x11::as<xcb_configure_notify_event_t>(event).window == probe_) answered();
    });
    x11::onEvent(this, XCB_PROPERTY_NOTIFY, [this](const xcb_generic_event_t& event) {
        const auto& changed = x11::as<xcb_property_notify_event_t>(event);
        if (changed.window == probe_ && changed.atom == extents_ &&
            changed.state == XCB_PROPERTY_NEW_VALUE) {
            answered();
        }
    });
    // Nobody is left to read what the one asked was told.
    manager_.onChange(this, [this] {
        if (probe_ != XCB_WINDOW_NONE && manager_.window() != askedOf_) answered();
    });
}

void CatchUpQuestion::after(QObject* context, std::function<void()> then,
                            std::optional<std::chrono::milliseconds> atMost) {
    if (manager_.window() == XCB_WINDOW_NONE) {
        if (context) then();
        return;
    }
    const int number = ++numbered_;
    waiting_.push_back({number, context, std::move(then)});
    if (atMost) QTimer::singleShot(*atMost, this, [this, number] { waitedOut(number); });
    if (probe_ == XCB_WINDOW_NONE) ask();
}

// A new question for all those waiting, on a window made for it.
void CatchUpQuestion::ask() {
    asked_ = std::exchange(waiting_, {});
    askedOf_ = manager_.window();
    if (askedOf_ == XCB_WINDOW_NONE) return answered();
    probe_ = xcb_generate_id(connection_);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe_, root_, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    send();
}

// The question, the way the window manager offers now.
void CatchUpQuestion::send() {
    byMove_ = !manager_.tellsFrameExtents();
    if (byMove_) {
        const uint32_t place[] = {static_cast<uint32_t>(-11), static_cast<uint32_t>(-11)};
        xcb_configure_window(connection_, probe_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    } else {
        // Gone, so that only its answer writes them.
        xcb_delete_property(connection_, probe_, extents_);
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = probe_;
        request.type = requestExtents_;
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
    }
    xcb_flush(connection_);
    QTimer::singleShot(AnswerTime, this, [this, asking = ++asking_] {
        if (asking == asking_) unanswered();
    });
}

void CatchUpQuestion::unanswered() {
    if (byMove_) return answered();
    const xcb_window_t asked = probe_;
    withdrawIfNobodyWaits();
    if (probe_ == asked) send();
}

void CatchUpQuestion::answered() {
    withdraw();
    for (const Waiting& w : std::exchange(asked_, {})) {
        if (w.context) w.then();
    }
    if (probe_ == XCB_WINDOW_NONE && !waiting_.empty()) ask();
}

void CatchUpQuestion::waitedOut(int number) {
    std::optional<Waiting> out;
    for (std::vector<Waiting>* list : {&asked_, &waiting_}) {
        const auto it = std::ranges::find(*list, number, &Waiting::number);
        if (it == list->end()) continue;
        out = std::move(*it);
        list->erase(it);
    }
    if (!out) return;  // answered before
    withdrawIfNobodyWaits();
    if (out->context) out->then();
}

// The question stays out only while someone waits for its answer; those
// that came after it are asked anew.
void CatchUpQuestion::withdrawIfNobodyWaits() {
    std::erase_if(asked_, [](const Waiting& w) { return !w.context; });
    if (!asked_.empty() || probe_ == XCB_WINDOW_NONE) return;
    withdraw();
    if (!waiting_.empty()) ask();
}

void CatchUpQuestion::withdraw() {
    ++asking_;  // its second no longer runs out
    if (probe_ == XCB_WINDOW_NONE) return;
    xcb_destroy_window(connection_, std::exchange(probe_, XCB_WINDOW_NONE));
    xcb_flush(connection_);
}

}  // namespace zk::desktop::x11
