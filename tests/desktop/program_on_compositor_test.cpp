// The program started on a Wayland compositor (zk-fake-compositor stands in
// for one) with Qt's Wayland plug-in where Qt looks for it, missing, broken
// or under another file name: wherever Qt would abort on the compositor, the
// program says first what is missing, names the package that brings it and
// stops with exit code 2; wherever Qt would load its plug-in, the program
// leaves the compositor to Qt. Copies of Qt's real plug-in stand in for what
// a learner's system may hold, in a folder of QT_PLUGIN_PATH; for some cases
// Qt's own platforms folder is hidden, in a mount namespace of the program's
// own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "absent_display.h"

namespace {

using Variables = std::map<std::string, std::string>;

// How the child ends where it could not hide Qt's platforms folder.
constexpr int CouldNotHide = 77;

// What the program said and how it ended.
struct Outcome {
    int exitCode = -1;
    std::string said;
};

// A folder of the test's own, removed with everything in it.
class Folder {
 public:
    Folder() {
        std::string pattern = std::filesystem::temp_directory_path() / "zk-plugins-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Folder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::string& path() const { return path_; }

 private:
    std::string path_;
};

// In the child, before the program starts: Qt's platforms folder replaced by
// an empty one in a mount namespace of its own, as root, or else as a user
// of a user namespace of its own where the system allows it.
bool hideQtPlatforms(const std::string& empty, int report) {
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        dprintf(report, "no mount namespace of its own (unshare: %s)\n", std::strerror(errno));
        return false;
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(empty.c_str(), ZK_QT_PLATFORMS, nullptr, MS_BIND, nullptr) != 0) {
        dprintf(report, "Qt's platforms folder cannot be hidden (mount: %s)\n",
                std::strerror(errno));
        return false;
    }
    return true;
}

// Runs the program on a compositor of that name, with these variables set
// and those that choose a desktop or a platform cleared.
Outcome runOnCompositor(const std::string& name, const Variables& variables,
                        const std::string& hidingQtPlatformsWith = "") {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        for (const char* chosen :
             {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
              "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"}) {
            unsetenv(chosen);
        }
        for (const auto& [variable, value] : variables) setenv(variable.c_str(), value.c_str(), 1);
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        if (!hidingQtPlatformsWith.empty() &&
            !hideQtPlatforms(hidingQtPlatformsWith, STDERR_FILENO)) {
            _exit(CouldNotHide);
        }
        execl(ZK_FAKE_COMPOSITOR, ZK_FAKE_COMPOSITOR, name.c_str(), ZK_PROGRAM, nullptr);
        _exit(127);
    }
    close(output[1]);
    Outcome run;
    // The program, where Qt waits on a compositor that says nothing, is
    // ended in the end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{output[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) == 0) {
            kill(child, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got > 0) {
            run.said.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(output[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Qt's real Wayland plug-in, and copies made into what a learner's system
// may hold.
struct Copies {
    std::string plugin = contentsOf(std::string(ZK_QT_PLATFORMS) + "/libqwayland-generic.so");
    // Cut off in the middle: Qt reads no metadata in it.
    std::string truncated = plugin.substr(0, plugin.size() / 2);
    // In need of a library no system has: its metadata is read, it does not
    // load.
    std::string needingMissing = [this] {
        std::string copy = plugin;
        const std::string dependency = "libQt6WaylandClient.so";
        if (const std::size_t at = copy.find(dependency); at != std::string::npos) {
            copy.replace(at, dependency.size(), "libQt6WaylandClienX.so");
        }
        return copy;
    }();
};

// A folder for QT_PLUGIN_PATH holding the files given in its "platforms".
void install(const std::string& folder, const std::map<std::string, std::string>& files) {
    std::filesystem::create_directories(folder + "/platforms");
    for (const auto& [name, bytes] : files) {
        std::ofstream(folder + "/platforms/" + name, std::ios::binary) << bytes;
    }
}

// The message, opening with what is missing, in Chinese and then English.
void expectPluginMissing(const Outcome& run, const std::string& compositor) {
    EXPECT_EQ(run.exitCode, 2) << run.said;
    EXPECT_TRUE(run.said.starts_with("缺少 Qt 的 Wayland 支持")) << run.said;
    const std::size_t english = run.said.find("\nQt's Wayland support (its platform plug-in");
    EXPECT_NE(english, std::string::npos) << run.said;
    for (const std::string& told :
         {"无法在 Wayland 显示器 " + compositor + " 上运行，请安装 Debian 软件包 qt6-wayland。",
          "cannot run on the Wayland display " + compositor +
              ": install the Debian package qt6-wayland."}) {
        EXPECT_NE(run.said.find(told), std::string::npos) << run.said;
    }
}

enum class Expected { Refused, LeftToQt };

struct PluginCase {
    const char* what;
    // The files in the platforms folder of QT_PLUGIN_PATH, by name.
    std::map<std::string, std::string> installed;
    Expected expected;
};

// Each case's program on the compositor "wayland-5"; Qt's own platforms
// folder hidden where `empty` names the folder to put in its place.
void check(const std::vector<PluginCase>& cases, const std::string& empty = "") {
    for (const PluginCase& c : cases) {
        SCOPED_TRACE(c.what);
        Folder plugins;
        ASSERT_FALSE(plugins.path().empty());
        install(plugins.path(), c.installed);
        const Outcome run = runOnCompositor(
            "wayland-5", {{"WAYLAND_DISPLAY", "wayland-5"}, {"QT_PLUGIN_PATH", plugins.path()}},
            empty);
        if (run.exitCode == CouldNotHide) {
            GTEST_SKIP() << "hiding Qt's platforms folder needs root or a user namespace: "
                         << run.said;
        }
        if (c.expected == Expected::Refused) {
            expectPluginMissing(run, "wayland-5");
        } else {
            // Qt's Wayland plug-in spoke to the compositor, which closed the
            // connection on it: Qt ends, in its own way.
            EXPECT_NE(run.said.find("zk-fake-compositor: spoken to"), std::string::npos)
                << run.said;
            EXPECT_NE(run.exitCode, 2) << run.said;
            EXPECT_EQ(run.said.find("qt6-wayland"), std::string::npos) << run.said;
        }
    }
}

class ProgramOnCompositor : public ::testing::Test {
 protected:
    void SetUp() override {
        ASSERT_FALSE(copies.plugin.empty())
            << "Qt's Wayland plug-in is not installed in " << ZK_QT_PLATFORMS
            << " (the Debian package qt6-wayland, which scripts/setup.sh installs)";
        ASSERT_NE(copies.needingMissing, copies.plugin) << "the plug-in names no QtWaylandClient";
    }
    const Copies copies;
};

// With Qt's own plug-ins where Qt keeps them, a plug-in that names
// "wayland" but does not load comes before Qt's own, and Qt would abort on
// it; one whose metadata Qt cannot read is passed by.
TEST_F(ProgramOnCompositor, RefusedWhereQtWouldTakeABrokenPluginFirst) {
    check({
        {"Qt's own plug-in", {}, Expected::LeftToQt},
        {"a copy that does not load, before Qt's own",
         {{"libqwayland-generic.so", copies.needingMissing}},
         Expected::Refused},
        {"a truncated copy, before Qt's own",
         {{"libqwayland-generic.so", copies.truncated}},
         Expected::LeftToQt},
    });
}

// Qt's own platforms folder hidden: only the plug-ins in QT_PLUGIN_PATH are
// there to find.
TEST_F(ProgramOnCompositor, FindsOnlyAPluginThatLoadsWhateverItsName) {
    Folder empty;
    ASSERT_FALSE(empty.path().empty());
    check(
        {
            {"none", {}, Expected::Refused},
            {"a truncated copy", {{"libqwayland-generic.so", copies.truncated}}, Expected::Refused},
            {"a working copy under another name",
             {{"libzk-wayland.so", copies.plugin}},
             Expected::LeftToQt},
        },
        empty.path());
}

// The message names the compositor the program reached, and the X display
// it could not reach before it.
TEST_F(ProgramOnCompositor, NamesTheCompositorAndTheDisplaysNotReached) {
    const std::string absent = zk::testing::absentX11Display();
    const struct {
        const char* what;
        std::string compositor;
        Variables variables;
        std::vector<std::string> told;
    } cases[] = {
        {"a compositor named", "wayland-5", {{"WAYLAND_DISPLAY", "wayland-5"}}, {}},
        {"an X display gone, a compositor named",
         "wayland-5",
         {{"WAYLAND_DISPLAY", "wayland-5"}, {"DISPLAY", absent}},
         {"。无法连接到显示器 " + absent + "。\n",
          " The display " + absent + " could not be reached.\n"}},
        {"a Wayland session on the default socket",
         "wayland-0",
         {{"XDG_SESSION_TYPE", "wayland"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder plugins;
        ASSERT_FALSE(plugins.path().empty());
        install(plugins.path(), {{"libqwayland-generic.so", copies.needingMissing}});
        Variables variables = c.variables;
        variables["QT_PLUGIN_PATH"] = plugins.path();
        const Outcome run = runOnCompositor(c.compositor, variables);
        expectPluginMissing(run, c.compositor);
        for (const std::string& told : c.told) {
            EXPECT_NE(run.said.find(told), std::string::npos) << run.said;
        }
    }
}

}  // namespace
