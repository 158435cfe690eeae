#pragma once
// Which desktop the program is shown on, and whether it can be reached,
// found out before Qt is started: Qt, reaching none, aborts with a message
// about its platform plug-ins that tells a learner nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zk::desktop {

// A desktop the windows can be shown on.
struct Display {
    enum class Kind { X11, Wayland };
    Kind kind = Kind::X11;
    // As the environment names it (":0", "wayland-0"), for the messages.
    std::string name;
    // Where a Wayland compositor listens; empty when it cannot be found
    // (a relative name without XDG_RUNTIME_DIR) and for X11.
    std::string socket;
    bool operator==(const Display&) const = default;
};

// The Qt platform plug-in that shows a display of that kind.
const char* qtPlatform(Display::Kind kind);

struct DisplayChoice {
    // A platform the user named (QT_QPA_PLATFORM, or Qt's -platform on the
    // command line), or a socket handed over by the compositor that started
    // the program: Qt starts it as told.
    bool leftToQt = false;
    // The displays to try, in this order: the first that answers is used.
    // None when the environment names no desktop at all.
    std::vector<Display> candidates;
    bool operator==(const DisplayChoice&) const = default;
};

// What the environment variable of that name holds; empty when unset.
using EnvironmentReader = std::function<std::string(const char* name)>;

// Chooses the desktop from the environment and the command line. An X
// display, where one is named, comes first, even on a Wayland desktop
// (XWayland): there a window places itself and stays above the others,
// which Wayland leaves to the compositor.
DisplayChoice chooseDisplay(const EnvironmentReader& environment,
                            const std::vector<std::string>& arguments);
// The same for this process's own environment and command line; always left
// to Qt where the desktop is not named in the environment (Windows, macOS).
DisplayChoice chooseDisplay(int argc, char** argv);

// A platform plug-in as Qt reads it before loading it.
struct PlatformPlugin {
    std::string path;
    // The platforms its metadata names, as written there.
    std::vector<std::string> platforms;
};

// Where Qt looks for its platform plug-ins besides the folders named in the
// environment and on the command line, and what it finds there.
struct PluginPlaces {
    // Qt's own plug-ins folder, as QLibraryInfo gives it.
    std::string qtFolder;
    // The folder of the program's file; empty where it cannot be told.
    std::string programFolder;
    std::function<bool(const std::string& path)> exists;
    // The platform plug-ins of a folder that Qt would take for its own, in
    // the order it reads them: whatever their file names, not those built
    // for another Qt, nor files whose metadata it cannot read.
    std::function<std::vector<PlatformPlugin>(const std::string& folder)> platformPlugins;
    std::function<bool(const std::string& path)> loads;
};
// This system's: Qt's folder, the program's, the plug-ins as Qt's own
// plug-in loader reads and loads them.
PluginPlaces installedPluginPlaces();

// Whether Qt, started on a compositor, would find its Wayland plug-in and
// load it: Qt takes the first plug-in whose metadata names the platform
// "wayland" and aborts where that one does not load. Qt's Wayland support
// comes in a Debian package of its own (qt6-wayland), which a system may
// lack; its X11 plug-in comes with the platform plug-ins the program cannot
// start without.
bool waylandPluginLoads(const EnvironmentReader& environment,
                        const std::vector<std::string>& arguments, const PluginPlaces& places);
// The same for this process's own environment and command line and this
// system's plug-ins.
bool waylandPluginLoads(int argc, char** argv);

class DisplayProbe {
 public:
    enum class Outcome {
        Reached,       // a display answered, or the choice is left to Qt
        NoneNamed,     // no desktop is named at all
        Unreachable,   // every display chosen was tried, and none answered
        PluginMissing  // a compositor answered, and Qt's Wayland plug-in would not load
    };

    // Tries the displays chosen, in their order, until one answers; where
    // that is a compositor, asks whether Qt's Wayland plug-in loads. Asked
    // only then: a start on X spends nothing on it.
    DisplayProbe(const DisplayChoice& choice, const std::function<bool()>& waylandPluginLoads);
    // Holds the connection to the X server while it lives: a server with no
    // other client (a bare Xvfb) resets when its last client leaves and
    // turns the next one away for that moment. Keep the probe until Qt has
    // made its own connection.
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    Outcome outcome() const { return outcome_; }
    // The display that answered: the one Qt is to start on, unless Qt's
    // plug-in for it would not load.
    const std::optional<Display>& reached() const { return reached_; }
    // The displays tried in vain, as the environment names them
    // (":0", "wayland-1").
    const std::vector<std::string>& unreached() const { return unreached_; }

 private:
    bool answers(const Display& display);

    Outcome outcome_ = Outcome::Reached;
    std::optional<Display> reached_;
    std::vector<std::string> unreached_;
    void* x11_ = nullptr;  // the X server's connection, when one was made
};

}  // namespace zk::desktop
