#include "desktop/display_probe.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QVersionNumber>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ranges>
#include <string_view>
#include <system_error>

// Windows and macOS always have their desktop; X11 and Wayland desktops are
// named in the environment.
#if !defined(_WIN32) && !defined(__APPLE__)
#define ZK_DISPLAY_NAMED_IN_ENVIRONMENT
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "desktop/x11/display_connection.h"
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

// What Qt's platform plug-ins give as their interface in their metadata.
constexpr char PlatformPluginInterface[] =
    "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3";

// The folders Qt 6 looks in for a platform plug-in, in its order: "platforms"
// in each folder of QT_PLUGIN_PATH, in Qt's own and in the program's, and
// last the one named for platform plug-ins alone (-platformpluginpath, or
// else QT_QPA_PLATFORM_PLUGIN_PATH) itself.
std::vector<std::string> platformPluginFolders(const EnvironmentReader& environment,
                                               const std::vector<std::string>& arguments,
                                               const PluginPlaces& places) {
    std::vector<std::string> pluginFolders;
    for (const auto folder : std::views::split(environment("QT_PLUGIN_PATH"), ':')) {
        pluginFolders.emplace_back(folder.begin(), folder.end());
    }
    pluginFolders.push_back(places.qtFolder);
    pluginFolders.push_back(places.programFolder);
    std::vector<std::string> folders;
    for (const std::string& folder : pluginFolders) {
        if (!folder.empty()) folders.push_back(folder + "/platforms");
    }
    std::string platformsAlone = optionOnCommandLine(arguments, "platformpluginpath");
    if (platformsAlone.empty()) platformsAlone = environment("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!platformsAlone.empty()) folders.push_back(platformsAlone);
    return folders;
}

// Qt compares a platform's name with those in the metadata regardless of
// case.
bool namesWayland(const PlatformPlugin& plugin) {
    return std::ranges::any_of(plugin.platforms, [](const std::string& platform) {
        return std::ranges::equal(platform, std::string_view("wayland"), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    });
}

// A plug-in this Qt can load: of its major version, and of its minor one or
// an earlier one. Qt passes the others by as it reads the folder.
bool builtForThisQt(const QJsonObject& metaData) {
    const auto version = metaData.value(QStringLiteral("version")).toInteger();
    const QVersionNumber qt = QLibraryInfo::version();
    return (version >> 16) == qt.majorVersion() && ((version >> 8) & 0xff) <= qt.minorVersion();
}

// The platform plug-ins of a folder as Qt reads it: its files, hidden ones
// aside, in the order the file system gives them.
std::vector<PlatformPlugin> platformPluginsIn(const std::string& folder) {
    std::vector<PlatformPlugin> plugins;
    QDirIterator files(QFile::decodeName(folder.c_str()), QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        const QJsonObject metaData = QPluginLoader(path).metaData();
        if (metaData.value(QStringLiteral("IID")).toString() !=
                QLatin1StringView(PlatformPluginInterface) ||
            !builtForThisQt(metaData)) {
            continue;
        }
        PlatformPlugin plugin{QFile::encodeName(path).toStdString(), {}};
        const QJsonArray keys = metaData.value(QStringLiteral("MetaData"))
                                    .toObject()
                                    .value(QStringLiteral("Keys"))
                                    .toArray();
        for (const auto key : keys) plugin.platforms.push_back(key.toString().toStdString());
        plugins.push_back(plugin);
    }
    return plugins;
}

// Left loaded: Qt, loading it again, takes the same library.
bool pluginLoads(const std::string& path) {
    return QPluginLoader(QFile::decodeName(path.c_str())).load();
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

std::string processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Qt's options after the program's name.
std::vector<std::string> commandLine(int argc, char** argv) {
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

}  // namespace

const char* qtPlatform(Display::Kind kind) {
    return kind == Display::Kind::X11 ? "xcb" : "wayland";
}

PluginPlaces installedPluginPlaces() {
    PluginPlaces places{
        .qtFolder = QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath)).toStdString(),
        .programFolder = "",
        .exists =
            [](const std::string& path) {
                std::error_code error;
                return std::filesystem::exists(path, error);
            },
        .platformPlugins = platformPluginsIn,
        .loads = pluginLoads};
#ifdef ZK_DISPLAY_NAMED_IN_ENVIRONMENT
    // Where Qt, on Linux, finds the program's file.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) places.programFolder = program.parent_path().string();
#endif
    return places;
}

bool waylandPluginLoads(const EnvironmentReader& environment,
                        const std::vector<std::string>& arguments, const PluginPlaces& places) {
    // A qt.conf beside the program may give Qt another plug-ins folder, one
    // that QLibraryInfo reads only once the application exists: there Qt is
    // left to look for itself.
    const std::string& program = places.programFolder;
    if (!program.empty() &&
        (places.exists(program + "/qt.conf") || places.exists(program + "/qt6.conf"))) {
        return true;
    }
    for (const std::string& folder : platformPluginFolders(environment, arguments, places)) {
        for (const PlatformPlugin& plugin : places.platformPlugins(folder)) {
            if (namesWayland(plugin)) return places.loads(plugin.path);
        }
    }
    return false;
}

bool waylandPluginLoads(int argc, char** argv) {
    return waylandPluginLoads(processEnvironment, commandLine(argc, argv), installedPluginPlaces());
}

DisplayChoice chooseDisplay(const EnvironmentReader& environment,
                            const std::vector<std::string>& arguments) {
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
    if (!wayland.empty()) choice.candidates.push_back(compositor(environment, wayland));
    return choice;
}

DisplayChoice chooseDisplay(int argc, char** argv) {
#ifdef ZK_DISPLAY_NAMED_IN_ENVIRONMENT
    return chooseDisplay(processEnvironment, commandLine(argc, argv));
#else
    (void)argc;
    (void)argv;
    return DisplayChoice{.leftToQt = true, .candidates = {}};
#endif
}

DisplayProbe::DisplayProbe(const DisplayChoice& choice,
                           const std::function<bool()>& waylandPluginLoads) {
    if (choice.leftToQt) return;
    if (choice.candidates.empty()) {
        outcome_ = Outcome::NoneNamed;
        return;
    }
    for (const Display& display : choice.candidates) {
        if (answers(display)) {
            reached_ = display;
            if (display.kind == Display::Kind::Wayland && !waylandPluginLoads()) {
                outcome_ = Outcome::PluginMissing;
            }
            return;
        }
        unreached_.push_back(display.name);
    }
    outcome_ = Outcome::Unreachable;
}

DisplayProbe::~DisplayProbe() { x11::closeDisplay(x11_); }

bool DisplayProbe::answers(const Display& display) {
    if (display.kind == Display::Kind::Wayland) return waylandAnswers(display.socket);
    const x11::DisplayAnswer answer = x11::openDisplay(display.name);
    x11_ = answer.connection;
    return answer.answers;
}

}  // namespace zk::desktop
