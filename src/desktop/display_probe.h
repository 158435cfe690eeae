#pragma once
// Whether the desktop that the environment names can be reached, found out
// before Qt is started: Qt, reaching none, aborts with a message about its
// platform plug-ins that tells a learner nothing.
#include <string>
#include <vector>

namespace zk::desktop {

class DisplayProbe {
 public:
    enum class Outcome {
        Reached,     // a display answered, or the platform is the user's own choice
        NoneNamed,   // neither an X11 nor a Wayland display is named
        Unreachable  // every display named was tried, and none answered
    };

    // Tries the displays named by WAYLAND_DISPLAY and DISPLAY, unless
    // QT_QPA_PLATFORM names a platform: Qt then starts that one as told.
    DisplayProbe();
    // Holds the connection to the X server while it lives: a server with no
    // other client (a bare Xvfb) resets when its last client leaves and
    // turns the next one away for that moment. Keep the probe until Qt has
    // made its own connection.
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    Outcome outcome() const { return outcome_; }
    // The displays tried in vain, as the environment names them
    // (":199", "wayland-1").
    const std::vector<std::string>& unreached() const { return unreached_; }

 private:
    Outcome outcome_ = Outcome::Reached;
    std::vector<std::string> unreached_;
    void* x11_ = nullptr;  // the X server's connection, when one was made
};

}  // namespace zk::desktop
