// The program chooses its desktop and asks whether it can reach it before it
// starts Qt: an X display where one is named, so that its windows can place
// themselves and stay above, even on a Wayland desktop; and a display it
// cannot reach, or a compositor Qt has no plug-in for, is named in a plain
// message, not in Qt's abort.
#include "desktop/display_probe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using zk::desktop::Display;
using zk::desktop::DisplayChoice;
using Outcome = zk::desktop::DisplayProbe::Outcome;
using Kind = Display::Kind;

namespace {

using Variables = std::map<std::string, std::string>;
using Files = std::set<std::string>;

zk::desktop::EnvironmentReader reading(const Variables& variables) {
    return [variables](const char* name) {
        const auto found = variables.find(name);
        return found == variables.end() ? std::string() : found->second;
    };
}

// Qt's plug-ins folder as Debian has it, the program's own folder, and the
// files installed: those given, nothing else.
const std::string QtFolder = "/usr/lib/x86_64-linux-gnu/qt6/plugins";
const std::string ProgramFolder = "/usr/bin";
zk::desktop::PluginPlacesReader installing(const Files& files) {
    return [files] {
        return zk::desktop::PluginPlaces{
            .qtFolder = QtFolder,
            .programFolder = ProgramFolder,
            .exists = [files](const std::string& path) { return files.contains(path); }};
    };
}
// Debian's qt6-wayland: the plug-in for "wayland" and the one for
// "wayland-egl", in Qt's own folder.
const Files WaylandPackage = {QtFolder + "/platforms/libqwayland-generic.so",
                              QtFolder + "/platforms/libqwayland-egl.so"};

// The same compositor, where Qt's Wayland plug-in is not installed.
Display withoutPlugin(Display display) {
    display.pluginInstalled = false;
    return display;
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
         << display.socket << "'" << (display.pluginInstalled ? "" : " without its plug-in");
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
        Files installed = WaylandPackage;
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
        {"Wayland only, without Qt's Wayland plug-in",
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
         {},
         {false, {withoutPlugin(wayland0)}},
         {}},
        {"a Wayland desktop with XWayland, without the plug-in: X first, the compositor marked",
         waylandDesktop,
         {},
         {false, {x0, withoutPlugin(wayland0)}},
         {}},
        {"only the plug-in for \"wayland-egl\": not Qt's for \"wayland\"",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
         {},
         {false, {withoutPlugin(wayland0)}},
         {QtFolder + "/platforms/libqwayland-egl.so"}},
        {"an X display needs no Wayland plug-in", {{"DISPLAY", ":0"}}, {}, {false, {x0}}, {}},
        {"a platform named by the user is Qt's to find",
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         {},
         {true, {}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DisplayChoice choice = zk::desktop::chooseDisplay(reading(c.environment), c.arguments,
                                                                installing(c.installed));
        EXPECT_EQ(choice, c.choice);
    }
}

// Qt's Wayland plug-in is looked for where Qt 6 looks for a platform
// plug-in, and nowhere else: a folder it does not search must not make up
// for a missing plug-in, nor one it does search be passed by.
TEST(DisplayChoice, FindsQtsWaylandPluginWhereQtLooksForIt) {
    const std::string plugin = "libqwayland-generic.so";
    const struct {
        const char* what;
        Variables environment;
        std::vector<std::string> arguments;
        Files installed;
        bool found;
    } cases[] = {
        {"in Qt's own folder", {}, {}, {QtFolder + "/platforms/" + plugin}, true},
        {"nowhere", {}, {}, {}, false},
        {"in Qt's own folder, not in its platforms folder",
         {},
         {},
         {QtFolder + "/" + plugin},
         false},
        {"in the platforms folder of QT_PLUGIN_PATH's second folder",
         {{"QT_PLUGIN_PATH", "/opt/a:/opt/b"}},
         {},
         {"/opt/b/platforms/" + plugin},
         true},
        {"in a folder of QT_PLUGIN_PATH itself, not in its platforms folder",
         {{"QT_PLUGIN_PATH", "/opt/a"}},
         {},
         {"/opt/a/" + plugin},
         false},
        {"in the platforms folder beside the program",
         {},
         {},
         {ProgramFolder + "/platforms/" + plugin},
         true},
        {"beside the program itself", {}, {}, {ProgramFolder + "/" + plugin}, false},
        {"in QT_QPA_PLATFORM_PLUGIN_PATH's folder itself",
         {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/platforms-only"}},
         {},
         {"/opt/platforms-only/" + plugin},
         true},
        {"in the folder -platformpluginpath names",
         {},
         {"-platformpluginpath", "/opt/platforms-only"},
         {"/opt/platforms-only/" + plugin},
         true},
        {"in the folder --platformpluginpath names",
         {},
         {"--platformpluginpath", "/opt/platforms-only"},
         {"/opt/platforms-only/" + plugin},
         true},
        {"-platformpluginpath in place of QT_QPA_PLATFORM_PLUGIN_PATH",
         {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/from-environment"}},
         {"-platformpluginpath", "/opt/platforms-only"},
         {"/opt/from-environment/" + plugin},
         false},
        {"a qt.conf beside the program, which may name another folder, leaves it to Qt",
         {},
         {},
         {ProgramFolder + "/qt.conf"},
         true},
        {"a qt6.conf beside the program as well", {}, {}, {ProgramFolder + "/qt6.conf"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Variables environment = c.environment;
        environment["WAYLAND_DISPLAY"] = "/run/user/1000/wayland-0";
        const DisplayChoice choice =
            zk::desktop::chooseDisplay(reading(environment), c.arguments, installing(c.installed));
        ASSERT_EQ(choice.candidates.size(), 1U);
        EXPECT_EQ(choice.candidates.front().pluginInstalled, c.found);
    }
}

// Looking for the plug-in costs a start on X nothing: Qt's folder is asked
// for only where a compositor is among the displays chosen.
TEST(DisplayChoice, AsksForQtsPluginFoldersOnlyWhereACompositorIsChosen) {
    const struct {
        const char* what;
        Variables environment;
        int asked;
    } cases[] = {
        {"an X display", {{"DISPLAY", ":0"}}, 0},
        {"a platform named by the user", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "w"}}, 0},
        {"a compositor beside an X display", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "w"}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        const auto counting = [&asked] {
            ++asked;
            return installing(WaylandPackage)();
        };
        zk::desktop::chooseDisplay(reading(c.environment), {}, counting);
        EXPECT_EQ(asked, c.asked);
    }
}

// The plug-in folders this system gives the display choice are those Qt
// itself searches once the application exists: its own and the program's.
TEST(PluginPlaces, AreTheFoldersQtSearches) {
    const zk::desktop::PluginPlaces places = zk::desktop::installedPluginPlaces();
    const QStringList searched = QCoreApplication::libraryPaths();
    for (const std::string& folder : {places.qtFolder, places.programFolder}) {
        std::error_code error;
        const std::string canonical = std::filesystem::canonical(folder, error).string();
        EXPECT_TRUE(searched.contains(QString::fromStdString(canonical)))
            << folder << " is not among " << searched.join(QStringLiteral(", ")).toStdString();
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
        Files installed = WaylandPackage;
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
        {"a compositor listening, Qt's Wayland plug-in missing",
         {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", dir}},
         Outcome::PluginMissing,
         withoutPlugin(wayland7),
         {},
         {}},
        {"an X display gone, a compositor listening, its plug-in missing: both told",
         {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", dir}, {"DISPLAY", absent}},
         Outcome::PluginMissing,
         withoutPlugin(wayland7),
         {absent},
         {}},
        {"no compositor listening: unreached, whatever is installed",
         {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", dir}},
         Outcome::Unreachable,
         {},
         {"wayland-9"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const zk::desktop::DisplayProbe probe(
            zk::desktop::chooseDisplay(reading(c.environment), {}, installing(c.installed)));
        EXPECT_EQ(probe.outcome(), c.outcome);
        EXPECT_EQ(probe.reached(), c.reached);
        EXPECT_EQ(probe.unreached(), c.unreached);
    }
}
