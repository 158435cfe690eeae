// The program chooses its desktop and asks whether it can reach it before it
// starts Qt: an X display where one is named, so that its windows can place
// themselves and stay above, even on a Wayland desktop; and a display it
// cannot reach is named in a plain message, not in Qt's abort.
#include "desktop/display_probe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using zk::desktop::Display;
using zk::desktop::DisplayChoice;
using Outcome = zk::desktop::DisplayProbe::Outcome;
using Kind = Display::Kind;

namespace {

using Variables = std::map<std::string, std::string>;

zk::desktop::EnvironmentReader reading(const Variables& variables) {
    return [variables](const char* name) {
        const auto found = variables.find(name);
        return found == variables.end() ? std::string() : found->second;
    };
}

// Whether an X server holds display `number` here: its lock, its socket, or
// its abstract socket (which a server whose /tmp is not this one still has).
bool serverHolds(int number) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
        std::filesystem::exists(socket)) {
        return true;
    }
    std::ifstream sockets("/proc/net/unix");
    std::string line;
    while (std::getline(sockets, line)) {
        if (line.size() > socket.size() && line.ends_with(" @" + socket)) return true;
    }
    return false;
}

// An X display no server answers on: far above the numbers the project's
// tools start Xvfb on (100 to 999), and the next one where a server holds it.
std::string absentX11Display() {
    int number = 4199;
    while (serverHolds(number)) ++number;
    return ":" + std::to_string(number);
}

// A socket that listens where a Wayland compositor would.
class ListeningSocket {
 public:
    explicit ListeningSocket(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        listening_ = fd_ >= 0 &&
                     bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                     listen(fd_, 4) == 0;
    }
    ~ListeningSocket() {
        if (fd_ >= 0) close(fd_);
    }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool listening() const { return listening_; }

 private:
    int fd_ = -1;
    bool listening_ = false;
};

}  // namespace

// Failures name the displays, not their bytes.
namespace zk::desktop {
void PrintTo(const Display& display, std::ostream* out) {
    *out << (display.kind == Display::Kind::X11 ? "X11 " : "Wayland ") << display.name << " at '"
         << display.socket << "'";
}
void PrintTo(const DisplayChoice& choice, std::ostream* out) {
    *out << (choice.leftToQt ? "left to Qt:" : "to try:");
    for (const Display& display : choice.candidates) {
        *out << ' ';
        PrintTo(display, out);
    }
}
}  // namespace zk::desktop

TEST(DisplayChoice, AnXDisplayFirstAndAPlatformNamedByTheUserLeftToQt) {
    const Display x0{Kind::X11, ":0", ""};
    const Display wayland0{Kind::Wayland, "wayland-0", "/run/user/1000/wayland-0"};
    const Variables waylandDesktop = {{"XDG_SESSION_TYPE", "wayland"},
                                      {"WAYLAND_DISPLAY", "wayland-0"},
                                      {"XDG_RUNTIME_DIR", "/run/user/1000"},
                                      {"DISPLAY", ":0"}};
    const struct {
        const char* what;
        Variables environment;
        std::vector<std::string> arguments;
        DisplayChoice choice;
    } cases[] = {
        {"nothing named", {}, {}, {}},
        {"empty names count as none", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, {}},
        {"an X session without its display names none",
         {{"XDG_SESSION_TYPE", "x11"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
         {},
         {}},
        {"a text console names none",
         {{"XDG_SESSION_TYPE", "tty"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
         {},
         {}},
        {"an X display", {{"DISPLAY", ":0"}}, {"--practice"}, {false, {x0}}},
        {"a Wayland desktop with XWayland: X first, the compositor after it",
         waylandDesktop,
         {},
         {false, {x0, wayland0}}},
        {"a compositor beside an X display, whatever the session",
         {{"WAYLAND_DISPLAY", "wayland-0"},
          {"XDG_RUNTIME_DIR", "/run/user/1000"},
          {"DISPLAY", ":0"}},
         {},
         {false, {x0, wayland0}}},
        {"Wayland only",
         {{"XDG_SESSION_TYPE", "wayland"},
          {"WAYLAND_DISPLAY", "wayland-1"},
          {"XDG_RUNTIME_DIR", "/run/user/1000"}},
         {},
         {false, {{Kind::Wayland, "wayland-1", "/run/user/1000/wayland-1"}}}},
        {"a Wayland session on the default socket",
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
         {},
         {false, {wayland0}}},
        {"a compositor named by its path",
         {{"WAYLAND_DISPLAY", "/tmp/compositor"}},
         {},
         {false, {{Kind::Wayland, "/tmp/compositor", "/tmp/compositor"}}}},
        {"a compositor's name without a runtime folder",
         {{"WAYLAND_DISPLAY", "wayland-1"}},
         {},
         {false, {{Kind::Wayland, "wayland-1", ""}}}},
        {"a platform named in the environment",
         {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}},
         {},
         {true, {}}},
        {"a platform named on the command line",
         waylandDesktop,
         {"--practice", "-platform", "wayland"},
         {true, {}}},
        {"a platform named with two dashes",
         {{"DISPLAY", ":0"}},
         {"--platform", "xcb"},
         {true, {}}},
        {"an X display named on the command line: that one, on X",
         waylandDesktop,
         {"-display", ":3", "--practice"},
         {false, {{Kind::X11, ":3", ""}}}},
        {"an X display named with two dashes",
         {},
         {"--display", ":3"},
         {false, {{Kind::X11, ":3", ""}}}},
        {"-display without a display is Qt's to refuse",
         {{"DISPLAY", ":0"}},
         {"-display"},
         {false, {x0}}},
        {"a platform named beside an X display",
         {},
         {"-display", ":3", "-platform", "xcb"},
         {true, {}}},
        {"a socket handed over by the compositor",
         {{"WAYLAND_SOCKET", "3"}, {"DISPLAY", ":0"}},
         {},
         {true, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DisplayChoice choice =
            zk::desktop::chooseDisplay(reading(c.environment), c.arguments);
        EXPECT_EQ(choice, c.choice);
    }
}

TEST(DisplayProbe, UsesTheFirstDisplayThatAnswersAndNamesTheOthers) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string dir = runtime.path().toStdString();
    ListeningSocket compositor(dir + "/wayland-7");
    ListeningSocket defaultCompositor(dir + "/wayland-0");
    ASSERT_TRUE(compositor.listening());
    ASSERT_TRUE(defaultCompositor.listening());
    // No server holds this X display, nor any compositor "wayland-9".
    const std::string absent = absentX11Display();
    const Display wayland7{Kind::Wayland, "wayland-7", dir + "/wayland-7"};
    const struct {
        const char* what;
        Variables environment;
        Outcome outcome;
        std::optional<Display> reached;
        std::vector<std::string> unreached;
    } cases[] = {
        {"nothing named", {}, Outcome::NoneNamed, {}, {}},
        {"an X display not there", {{"DISPLAY", absent}}, Outcome::Unreachable, {}, {absent}},
        {"a platform named by the user is Qt's to start",
         {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", absent}},
         Outcome::Reached,
         {},
         {}},
        {"a compositor listening in the runtime folder",
         {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", dir}},
         Outcome::Reached,
         wayland7,
         {}},
        {"a compositor named by its path",
         {{"WAYLAND_DISPLAY", dir + "/wayland-7"}},
         Outcome::Reached,
         Display{Kind::Wayland, dir + "/wayland-7", dir + "/wayland-7"},
         {}},
        {"a Wayland session on the default socket",
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", dir}},
         Outcome::Reached,
         Display{Kind::Wayland, "wayland-0", dir + "/wayland-0"},
         {}},
        {"a Wayland desktop whose X display is gone: tried first, the compositor used after it",
         {{"XDG_SESSION_TYPE", "wayland"},
          {"WAYLAND_DISPLAY", "wayland-7"},
          {"XDG_RUNTIME_DIR", dir},
          {"DISPLAY", absent}},
         Outcome::Reached,
         wayland7,
         {absent}},
        {"a compositor not there",
         {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", dir}},
         Outcome::Unreachable,
         {},
         {"wayland-9"}},
        {"a compositor without a runtime folder",
         {{"WAYLAND_DISPLAY", "wayland-7"}},
         Outcome::Unreachable,
         {},
         {"wayland-7"}},
        {"neither answering, in the order tried",
         {{"XDG_SESSION_TYPE", "wayland"},
          {"WAYLAND_DISPLAY", "wayland-9"},
          {"XDG_RUNTIME_DIR", dir},
          {"DISPLAY", absent}},
         Outcome::Unreachable,
         {},
         {absent, "wayland-9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const zk::desktop::DisplayProbe probe(
            zk::desktop::chooseDisplay(reading(c.environment), {}));
        EXPECT_EQ(probe.outcome(), c.outcome);
        EXPECT_EQ(probe.reached(), c.reached);
        EXPECT_EQ(probe.unreached(), c.unreached);
    }
}
