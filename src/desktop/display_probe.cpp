#include "desktop/display_probe.h"

#include <QFile>
#include <QLibraryInfo>
#include <algorithm>
#include <filesystem>
#include <ranges>
#include <system_error>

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

// Qt's own option that names the platform.
bool platformNamedOnCommandLine(const std::vector<std::string>& arguments) {
    return std::ranges::any_of(arguments, [](const std::string& argument) {
        return argument == "-platform" || argument == "--platform";
    });
}

// The value of Qt's option of that name (-name or --name), the last one
// where it is given more than once; empty where none is.
std::string optionOnCommandLine(const std::vector<std::string>& arguments,
                                const std::string& name) {
    std::string value;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-" + name || arguments[i] == "--" + name) value = arguments[i + 1];
    }
    return value;
}

// Qt's plug-in for the platform "wayland". Qt's Wayland support installs
// two in Qt's platforms folder: this one, whose metadata answers
// "wayland", and libqwayland-egl.so, which answers "wayland-egl" alone.
constexpr char WaylandPlugin[] = "libqwayland-generic.so";

// The folders Qt 6 looks in for a platform plug-in: the one named for
// platform plug-ins alone (-platformpluginpath, or else
// QT_QPA_PLATFORM_PLUGIN_PATH) itself, and "platforms" in each folder of
// QT_PLUGIN_PATH, in Qt's own and in the program's.
std::vector<std::string> platformPluginFolders(const EnvironmentReader& environment,
                                               const std::vector<std::string>& arguments,
                                               const PluginPlaces& places) {
    std::vector<std::string> folders;
    std::string platformsAlone = optionOnCommandLine(arguments, "platformpluginpath");
    if (platformsAlone.empty()) platformsAlone = environment("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!platformsAlone.empty()) folders.push_back(platformsAlone);
    std::vector<std::string> pluginFolders;
    for (const auto folder : std::views::split(environment("QT_PLUGIN_PATH"), ':')) {
        pluginFolders.emplace_back(folder.begin(), folder.end());
    }
    pluginFolders.push_back(places.qtFolder);
    pluginFolders.push_back(places.programFolder);
    for (const std::string& folder : pluginFolders) {
        if (!folder.empty()) folders.push_back(folder + "/platforms");
    }
    return folders;
}

bool waylandPluginInstalled(const EnvironmentReader& environment,
                            const std::vector<std::string>& arguments, const PluginPlaces& places) {
    // A qt.conf beside the program may give Qt another plug-ins folder, one
    // that QLibraryInfo reads only once the application exists: there Qt is
    // left to look for itself.
    const std::string& program = places.programFolder;
    if (!program.empty() &&
        (places.exists(program + "/qt.conf") || places.exists(program + "/qt6.conf"))) {
        return true;
    }
    return std::ranges::any_of(
        platformPluginFolders(environment, arguments, places),
        [&](const std::string& folder) { return places.exists(folder + "/" + WaylandPlugin); });
}

// A Wayland compositor listens on a socket: the path its name gives, or the
// name in XDG_RUNTIME_DIR.
Display compositor(const EnvironmentReader& environment, const std::string& name) {
    Display display{Display::Kind::Wayland, name, name};
    if (name.front() != '/') {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        display.socket = runtime.empty() ? "" : runtime + "/" + name;
    }
    return display;
}

bool waylandAnswers(const std::string& path) {
#ifdef ZK_DISPLAY_NAMED_IN_ENVIRONMENT
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
#else
    (void)path;
    return false;
#endif
}

}  // namespace

const char* qtPlatform(Display::Kind kind) {
    return kind == Display::Kind::X11 ? "xcb" : "wayland";
}

PluginPlaces installedPluginPlaces() {
    PluginPlaces places{
        .qtFolder = QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath)).toStdString(),
        .programFolder = "",
        .exists = [](const std::string& path) {
            std::error_code error;
            return std::filesystem::exists(path, error);
        }};
#ifdef ZK_DISPLAY_NAMED_IN_ENVIRONMENT
    // Where Qt, on Linux, finds the program's file.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) places.programFolder = program.parent_path().string();
#endif
    return places;
}

DisplayChoice chooseDisplay(const EnvironmentReader& environment,
                            const std::vector<std::string>& arguments,
                            const PluginPlacesReader& plugins) {
    DisplayChoice choice;
    if (!environment("QT_QPA_PLATFORM").empty() || !environment("WAYLAND_SOCKET").empty() ||
        platformNamedOnCommandLine(arguments)) {
        choice.leftToQt = true;
        return choice;
    }
    // An X display named on the command line is the user's choice: that
    // one, on X, even on a Wayland desktop, where Qt would try the
    // compositor first and pass the display by.
    if (const std::string named = optionOnCommandLine(arguments, "display"); !named.empty()) {
        choice.candidates.push_back({Display::Kind::X11, named, ""});
        return choice;
    }
    const std::string x11 = environment("DISPLAY");
    if (!x11.empty()) choice.candidates.push_back({Display::Kind::X11, x11, ""});
    // The compositor comes after it, for a desktop whose X server is gone.
    // Qt looks for one where WAYLAND_DISPLAY names it, and in a Wayland
    // session without it at the default socket (the Wayland library's own).
    std::string wayland = environment("WAYLAND_DISPLAY");
    if (wayland.empty() && environment("XDG_SESSION_TYPE") == "wayland") wayland = "wayland-0";
    if (!wayland.empty()) {
        Display display = compositor(environment, wayland);
        display.pluginInstalled = waylandPluginInstalled(environment, arguments, plugins());
        choice.candidates.push_back(display);
    }
    return choice;
}

DisplayChoice chooseDisplay(int argc, char** argv, const PluginPlacesReader& plugins) {
#ifdef ZK_DISPLAY_NAMED_IN_ENVIRONMENT
    const auto environment = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    return chooseDisplay(environment,
                         std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), plugins);
#else
    (void)argc;
    (void)argv;
    (void)plugins;
    return DisplayChoice{.leftToQt = true, .candidates = {}};
#endif
}

DisplayProbe::DisplayProbe(const DisplayChoice& choice) {
    if (choice.leftToQt) return;
    if (choice.candidates.empty()) {
        outcome_ = Outcome::NoneNamed;
        return;
    }
    for (const Display& display : choice.candidates) {
        if (answers(display)) {
            reached_ = display;
            if (!display.pluginInstalled) outcome_ = Outcome::PluginMissing;
            return;
        }
        unreached_.push_back(display.name);
    }
    outcome_ = Outcome::Unreachable;
}

DisplayProbe::~DisplayProbe() {
#ifdef ZK_HAVE_XCB
    if (x11_) xcb_disconnect(static_cast<xcb_connection_t*>(x11_));
#endif
}

bool DisplayProbe::answers(const Display& display) {
    if (display.kind == Display::Kind::Wayland) return waylandAnswers(display.socket);
#ifdef ZK_HAVE_XCB
    xcb_connection_t* connection = xcb_connect(display.name.c_str(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    x11_ = connection;
    return true;
#else
    // Without the X library nothing here can tell; Qt will.
    return true;
#endif
}

}  // namespace zk::desktop
