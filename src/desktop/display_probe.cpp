#include "desktop/display_probe.h"

// Windows and macOS always have their desktop; X11 and Wayland desktops are
// named in the environment.
#if !defined(_WIN32) && !defined(__APPLE__)
#define ZK_DISPLAY_NAMED_IN_ENVIRONMENT
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#endif
#ifdef ZK_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace zk::desktop {

namespace {

#ifdef ZK_DISPLAY_NAMED_IN_ENVIRONMENT
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A Wayland compositor listens on a socket: WAYLAND_DISPLAY is its path, or
// its name in XDG_RUNTIME_DIR.
bool waylandAnswers(const std::string& name) {
    std::string path = name;
    if (name.front() != '/') {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) return false;
        path = runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}
#endif

}  // namespace

DisplayProbe::DisplayProbe() {
#ifdef ZK_DISPLAY_NAMED_IN_ENVIRONMENT
    if (!environment("QT_QPA_PLATFORM").empty()) return;
    // A socket already handed over by the compositor that started the
    // program: using it is Qt's to do.
    if (!environment("WAYLAND_SOCKET").empty()) return;
    const std::string wayland = environment("WAYLAND_DISPLAY");
    const std::string x11 = environment("DISPLAY");
    if (wayland.empty() && x11.empty()) {
        outcome_ = Outcome::NoneNamed;
        return;
    }
    // Qt tries Wayland first where both are named, and X11 after it.
    if (!wayland.empty()) {
        if (waylandAnswers(wayland)) return;
        unreached_.push_back(wayland);
    }
    if (!x11.empty()) {
#ifdef ZK_HAVE_XCB
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(connection)) {
            x11_ = connection;
            unreached_.clear();
            return;
        }
        xcb_disconnect(connection);
        unreached_.push_back(x11);
#else
        // Without the X library nothing here can tell; Qt will.
        unreached_.clear();
        return;
#endif
    }
    outcome_ = Outcome::Unreachable;
#endif
}

DisplayProbe::~DisplayProbe() {
#ifdef ZK_HAVE_XCB
    if (x11_) xcb_disconnect(static_cast<xcb_connection_t*>(x11_));
#endif
}

}  // namespace zk::desktop
