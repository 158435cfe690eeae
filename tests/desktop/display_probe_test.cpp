// The program asks whether it can reach a desktop before it starts Qt, so
// that a display it cannot reach is named in a plain message, not in Qt's
// abort.
#include "desktop/display_probe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

using Outcome = zk::desktop::DisplayProbe::Outcome;

namespace {

const char* const probed[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY",
                              "XDG_RUNTIME_DIR"};

// The variables the probe reads set as given and the others unset, for as
// long as it lives.
class Environment {
 public:
    explicit Environment(const std::map<std::string, std::string>& values) {
        for (const char* name : probed) {
            const char* before = std::getenv(name);
            saved_[name] = before ? std::optional<std::string>(before) : std::nullopt;
            const auto given = values.find(name);
            if (given == values.end()) {
                unsetenv(name);
            } else {
                setenv(name, given->second.c_str(), 1);
            }
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

 private:
    std::map<std::string, std::optional<std::string>> saved_;
};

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

TEST(DisplayProbe, NamesTheDisplaysItCouldNotReach) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string dir = runtime.path().toStdString();
    ListeningSocket compositor(dir + "/wayland-7");
    ASSERT_TRUE(compositor.listening());
    // No X server listens on display 199 here, nor any compositor on
    // "wayland-9".
    const struct {
        const char* what;
        std::map<std::string, std::string> environment;
        Outcome outcome;
        std::vector<std::string> unreached;
    } cases[] = {
        {"nothing named", {}, Outcome::NoneNamed, {}},
        {"empty names count as none",
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
         Outcome::NoneNamed,
         {}},
        {"an X display not there", {{"DISPLAY", ":199"}}, Outcome::Unreachable, {":199"}},
        {"a platform named by the user is Qt's to start",
         {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":199"}},
         Outcome::Reached,
         {}},
        {"a compositor listening in the runtime folder",
         {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", dir}},
         Outcome::Reached,
         {}},
        {"a compositor named by its path",
         {{"WAYLAND_DISPLAY", dir + "/wayland-7"}},
         Outcome::Reached,
         {}},
        {"a compositor answering where the X display does not",
         {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", dir}, {"DISPLAY", ":199"}},
         Outcome::Reached,
         {}},
        {"a compositor not there",
         {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", dir}},
         Outcome::Unreachable,
         {"wayland-9"}},
        {"a compositor without a runtime folder",
         {{"WAYLAND_DISPLAY", "wayland-7"}},
         Outcome::Unreachable,
         {"wayland-7"}},
        {"neither answering, in the order tried",
         {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", dir}, {"DISPLAY", ":199"}},
         Outcome::Unreachable,
         {"wayland-9", ":199"}},
        {"a socket handed over by the compositor", {{"WAYLAND_SOCKET", "3"}}, Outcome::Reached, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Environment environment(c.environment);
        const zk::desktop::DisplayProbe probe;
        EXPECT_EQ(probe.outcome(), c.outcome);
        EXPECT_EQ(probe.unreached(), c.unreached);
    }
}
