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
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "absent_display.h"
#include "qt_warnings.h"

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

// A file as Qt's plug-in loader sees it: the platforms its metadata names,
// and whether it loads.
struct StandIn {
    std::vector<std::string> platforms;
    bool loads = true;
};
const StandIn Wayland{{"wayland"}};
// Its metadata read, but not loading: a library it needs is missing.
const StandIn BrokenWayland{{"wayland"}, false};
const StandIn WaylandEgl{{"wayland-egl"}};
// No plug-in Qt can read: a truncated copy, a qt.conf.
const StandIn NoPlugin{{}, false};
// The files there, by path, in the order Qt reads each folder.
using Files = std::map<std::string, StandIn>;

// Qt's plug-ins folder as Debian has it, the program's own folder, and the
// files installed: those given, nothing else.
const std::string QtFolder = "/usr/lib/x86_64-linux-gnu/qt6/plugins";
const std::string QtPlatforms = QtFolder + "/platforms";
const std::string ProgramFolder = "/usr/bin";
zk::desktop::PluginPlaces installing(const Files& files) {
    return {.qtFolder = QtFolder,
            .programFolder = ProgramFolder,
            .exists = [files](const std::string& path) { return files.contains(path); },
            .platformPlugins =
                [files](const std::string& folder) {
                    std::vector<zk::desktop::PlatformPlugin> plugins;
                    for (const auto& [path, file] : files) {
                        if (std::filesystem::path(path).parent_path() == folder &&
                            !file.platforms.empty()) {
                            plugins.push_back({path, file.platforms});
                        }
                    }
                    return plugins;
                },
            .loads = [files](const std::string& path) { return files.at(path).loads; }};
}
// Debian's qt6-wayland: the plug-in for "wayland" and the one for
// "wayland-egl", in Qt's own folder.
const Files WaylandPackage = {{QtPlatforms + "/libqwayland-generic.so", Wayland},
                              {QtPlatforms + "/libqwayland-egl.so", WaylandEgl}};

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
        EXPECT_EQ(zk::desktop::chooseDisplay(reading(c.environment), c.arguments), c.choice);
    }
}

// Qt's Wayland plug-in is looked for where Qt 6 looks for a platform
// plug-in, in its order, and nowhere else: a folder it does not search must
// not make up for a missing plug-in, nor one it does search be passed by.
// Qt takes the first plug-in whose metadata names "wayland", whatever its
// file's name, and aborts where that one does not load.
TEST(WaylandPlugin, LoadsWhereQtWouldFindAndLoadIt) {
    const std::string plugin = "libqwayland-generic.so";
    const struct {
        const char* what;
        Variables environment;
        std::vector<std::string> arguments;
        Files installed;
        bool loads;
    } cases[] = {
        {"Debian's qt6-wayland", {}, {}, WaylandPackage, true},
        {"nowhere", {}, {}, {}, false},
        {"only the plug-in for \"wayland-egl\"",
         {},
         {},
         {{QtPlatforms + "/libqwayland-egl.so", WaylandEgl}},
         false},
        {"under another file name", {}, {}, {{QtPlatforms + "/libmine.so", Wayland}}, true},
        {"named \"Wayland\" in its metadata: Qt compares the names regardless of case",
         {},
         {},
         {{QtPlatforms + "/" + plugin, {{"Wayland"}}}},
         true},
        {"one that does not load", {}, {}, {{QtPlatforms + "/" + plugin, BrokenWayland}}, false},
        {"a file of its name that is no plug-in (a truncated copy)",
         {},
         {},
         {{QtPlatforms + "/" + plugin, NoPlugin}},
         false},
        {"the first in a folder decides: Qt tries no other",
         {},
         {},
         {{QtPlatforms + "/liba.so", BrokenWayland}, {QtPlatforms + "/libb.so", Wayland}},
         false},
        {"in Qt's own folder, not in its platforms folder",
         {},
         {},
         {{QtFolder + "/" + plugin, Wayland}},
         false},
        {"in the platforms folder of QT_PLUGIN_PATH's second folder",
         {{"QT_PLUGIN_PATH", "/opt/a:/opt/b"}},
         {},
         {{"/opt/b/platforms/" + plugin, Wayland}},
         true},
        {"in a folder of QT_PLUGIN_PATH itself, not in its platforms folder",
         {{"QT_PLUGIN_PATH", "/opt/a"}},
         {},
         {{"/opt/a/" + plugin, Wayland}},
         false},
        {"one that does not load in QT_PLUGIN_PATH comes before Qt's own",
         {{"QT_PLUGIN_PATH", "/opt/a"}},
         {},
         {{"/opt/a/platforms/" + plugin, BrokenWayland}, {QtPlatforms + "/" + plugin, Wayland}},
         false},
        {"a truncated copy in QT_PLUGIN_PATH is passed by for Qt's own",
         {{"QT_PLUGIN_PATH", "/opt/a"}},
         {},
         {{"/opt/a/platforms/" + plugin, NoPlugin}, {QtPlatforms + "/" + plugin, Wayland}},
         true},
        {"in the platforms folder beside the program",
         {},
         {},
         {{ProgramFolder + "/platforms/" + plugin, Wayland}},
         true},
        {"beside the program itself", {}, {}, {{ProgramFolder + "/" + plugin, Wayland}}, false},
        {"in QT_QPA_PLATFORM_PLUGIN_PATH's folder itself",
         {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/platforms-only"}},
         {},
         {{"/opt/platforms-only/" + plugin, Wayland}},
         true},
        {"in the folder -platformpluginpath names",
         {},
         {"-platformpluginpath", "/opt/platforms-only"},
         {{"/opt/platforms-only/" + plugin, Wayland}},
         true},
        {"in the folder --platformpluginpath names",
         {},
         {"--platformpluginpath", "/opt/platforms-only"},
         {{"/opt/platforms-only/" + plugin, Wayland}},
         true},
        {"-platformpluginpath in place of QT_QPA_PLATFORM_PLUGIN_PATH",
         {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/from-environment"}},
         {"-platformpluginpath", "/opt/platforms-only"},
         {{"/opt/from-environment/" + plugin, Wayland}},
         false},
        {"the folder named for platform plug-ins alone comes after Qt's own",
         {{"QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/platforms-only"}},
         {},
         {{"/opt/platforms-only/" + plugin, BrokenWayland}, {QtPlatforms + "/" + plugin, Wayland}},
         true},
        {"a qt.conf beside the program, which may name another folder, leaves it to Qt",
         {},
         {},
         {{ProgramFolder + "/qt.conf", NoPlugin}},
         true},
        {"a qt6.conf beside the program as well",
         {},
         {},
         {{ProgramFolder + "/qt6.conf", NoPlugin}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zk::desktop::waylandPluginLoads(reading(c.environment), c.arguments,
                                                  installing(c.installed)),
                  c.loads);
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

// This system's plug-in loader, on copies of Qt's real Wayland plug-in made
// into what a learner's system may hold: it lists the plug-ins Qt would take
// for platform plug-ins, whatever their file names, and tells which load.
TEST(PluginPlaces, ReadAndLoadPlatformPluginsAsQtDoes) {
    const zk::desktop::PluginPlaces places = zk::desktop::installedPluginPlaces();
    std::ifstream original(places.qtFolder + "/platforms/libqwayland-generic.so", std::ios::binary);
    ASSERT_TRUE(original) << "Qt's Wayland plug-in is not installed (the Debian package "
                             "qt6-wayland, which scripts/setup.sh installs)";
    const std::string plugin{std::istreambuf_iterator<char>(original), {}};
    // The same plug-in in need of a library no system has.
    const std::string dependency = "libQt6WaylandClient.so";
    std::string needingMissing = plugin;
    const std::size_t needed = needingMissing.find(dependency);
    ASSERT_NE(needed, std::string::npos) << "the plug-in names no " << dependency;
    needingMissing.replace(needed, dependency.size(), "libQt6WaylandClienX.so");
    // The same plug-in built, by its metadata's header (after the note's
    // name), for the next minor version of this Qt.
    const std::string noteName("qt-project!\0", 12);
    std::string forLaterQt = plugin;
    const std::size_t note = forLaterQt.find(noteName);
    ASSERT_NE(note, std::string::npos) << "the plug-in holds no metadata note";
    const std::size_t header = note + noteName.size();
    ASSERT_EQ(static_cast<int>(forLaterQt.at(header + 1)), QT_VERSION_MAJOR)
        << "the metadata's header is not Qt 6's";
    ++forLaterQt[header + 2];

    const struct {
        const char* name;
        std::string bytes;
        bool listed;
        bool loads;
    } files[] = {
        {"libzk-renamed.so", plugin, true, true},
        {"zk-without-suffix", plugin, true, true},
        {"libzk-needing-missing.so", needingMissing, true, false},
        {"libqwayland-generic.so", plugin.substr(0, plugin.size() / 2), false, false},
        {"libzk-later-qt.so", forLaterQt, false, false},
        {".libzk-hidden.so", plugin, false, false},
        {"qt.conf", "[Paths]\nPlugins = /opt/plugins\n", false, false},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.path().toStdString();
    for (const auto& file : files) {
        std::ofstream(path + "/" + file.name, std::ios::binary) << file.bytes;
    }
    // Qt's loader says why it passes over the plug-in built for a later Qt.
    const zk::testing::ExpectQtWarning laterQt("Plugin uses incompatible Qt library");
    std::map<std::string, std::vector<std::string>> listed;
    for (const zk::desktop::PlatformPlugin& found : places.platformPlugins(path)) {
        listed[std::filesystem::path(found.path).filename().string()] = found.platforms;
    }
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        if (!file.listed) {
            EXPECT_FALSE(listed.contains(file.name));
            continue;
        }
        EXPECT_EQ(listed[file.name], std::vector<std::string>{"wayland"});
        EXPECT_EQ(places.loads(path + "/" + file.name), file.loads);
    }
}

// Qt's Wayland plug-in is asked for only where a compositor answered: a
// start on X, or on none, spends nothing on it.
enum class Plugin { NotAsked, Loads, Missing };

TEST(DisplayProbe, UsesTheFirstDisplayThatAnswersAndNamesTheOthers) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string dir = runtime.path().toStdString();
    ListeningSocket compositor(dir + "/wayland-7");
    ListeningSocket defaultCompositor(dir + "/wayland-0");
    ASSERT_TRUE(compositor.listening());
    ASSERT_TRUE(defaultCompositor.listening());
    // No server holds this X display, nor any compositor "wayland-9".
    const std::string absent = zk::testing::absentX11Display();
    const Display wayland7{Kind::Wayland, "wayland-7", dir + "/wayland-7"};
    const struct {
        const char* what;
        Variables environment;
        Outcome outcome;
        std::optional<Display> reached;
        std::vector<std::string> unreached;
        // Whether Qt's Wayland plug-in loads, where the probe is to ask.
        Plugin plugin = Plugin::NotAsked;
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
         {},
         Plugin::Loads},
        {"a compositor named by its path",
         {{"WAYLAND_DISPLAY", dir + "/wayland-7"}},
         Outcome::Reached,
         Display{Kind::Wayland, dir + "/wayland-7", dir + "/wayland-7"},
         {},
         Plugin::Loads},
        {"a Wayland session on the default socket",
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", dir}},
         Outcome::Reached,
         Display{Kind::Wayland, "wayland-0", dir + "/wayland-0"},
         {},
         Plugin::Loads},
        {"a Wayland desktop whose X display is gone: tried first, the compositor used after it",
         {{"XDG_SESSION_TYPE", "wayland"},
          {"WAYLAND_DISPLAY", "wayland-7"},
          {"XDG_RUNTIME_DIR", dir},
          {"DISPLAY", absent}},
         Outcome::Reached,
         wayland7,
         {absent},
         Plugin::Loads},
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
         wayland7,
         {},
         Plugin::Missing},
        {"an X display gone, a compositor listening, its plug-in missing: both told",
         {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", dir}, {"DISPLAY", absent}},
         Outcome::PluginMissing,
         wayland7,
         {absent},
         Plugin::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        const zk::desktop::DisplayProbe probe(
            zk::desktop::chooseDisplay(reading(c.environment), {}), [&] {
                ++asked;
                return c.plugin == Plugin::Loads;
            });
        EXPECT_EQ(probe.outcome(), c.outcome);
        EXPECT_EQ(probe.reached(), c.reached);
        EXPECT_EQ(probe.unreached(), c.unreached);
        EXPECT_EQ(asked, c.plugin == Plugin::NotAsked ? 0 : 1);
    }
}
