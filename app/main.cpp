// Starts the program in a real window: on its start screen, or with
// `--practice` on the practice section's main menu.
#include <QApplication>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "desktop/display_probe.h"
#include "desktop/front_end.h"
#include "exam/shared/app_identity.h"

namespace {

// The names, one after the other, as a list of that language.
std::string listed(const std::vector<std::string>& names, const char* separator) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : separator) + name;
    return list;
}

// Says why the program cannot start: it needs a desktop and has none it can
// reach, or none Qt can show it on. False when there is one.
bool refusedWithoutDisplay(const zk::desktop::DisplayProbe& probe) {
    using Outcome = zk::desktop::DisplayProbe::Outcome;
    if (probe.outcome() == Outcome::Reached) return false;
    if (probe.outcome() == Outcome::NoneNamed) {
        std::fputs(
            "本程序需要图形桌面才能运行，但没有找到可用的显示器。\n"
            "This program needs a graphical desktop, and no display was found.\n",
            stderr);
        return true;
    }
    const std::vector<std::string>& unreached = probe.unreached();
    const bool several = unreached.size() > 1;
    std::string chinese;
    std::string english;
    if (probe.outcome() == Outcome::PluginMissing) {
        // A desktop was reached, and Qt would abort on it for want of its
        // Wayland plug-in: that is what the learner has to put right.
        const std::string& compositor = probe.reached()->name;
        chinese =
            "缺少 Qt 的 Wayland 支持（平台插件 wayland 未安装或无法加载），"
            "本程序无法在 Wayland 显示器 " +
            compositor + " 上运行，请安装 Debian 软件包 qt6-wayland。";
        english =
            "Qt's Wayland support (its platform plug-in \"wayland\") is missing or cannot "
            "be loaded, so this program cannot run on the Wayland display " +
            compositor + ": install the Debian package qt6-wayland.";
        if (!unreached.empty()) {
            chinese += "无法连接到显示器 " + listed(unreached, "、") + "。";
            english += std::string(" The display") + (several ? "s " : " ") +
                       listed(unreached, ", ") + " could not be reached.";
        }
    } else {
        chinese =
            "本程序需要图形桌面才能运行，但无法连接到显示器 " + listed(unreached, "、") + "。";
        english = std::string("This program needs a graphical desktop, and the display") +
                  (several ? "s " : " ") + listed(unreached, ", ") + " could not be reached.";
    }
    std::fprintf(stderr, "%s\n%s\n", chinese.c_str(), english.c_str());
    return true;
}

// `--practice` opens the practice section's main menu instead of the start
// screen; the start screen is then never shown.
bool practiceStart(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--practice") == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const zk::desktop::DisplayChoice choice = zk::desktop::chooseDisplay(argc, argv);
    // Kept until Qt has connected to the display on its own.
    std::optional<zk::desktop::DisplayProbe> display;
    if (!choice.leftToQt) {
        display.emplace(choice,
                        [argc, argv] { return zk::desktop::waylandPluginLoads(argc, argv); });
        if (refusedWithoutDisplay(*display)) return 2;
    }
#if defined(__GLIBC__)
    // The few threads there are (Qt's event reader, the start-up helpers)
    // allocate little; glibc would give each a heap of its own and keep its
    // pages. One heap serves them all.
    mallopt(M_ARENA_MAX, 1);
#endif
    const bool practice = practiceStart(argc, argv);
    // The desktop matches the windows to the entry that started them: on
    // X11 by their class, both of whose names (the instance, which Qt takes
    // from `-name`, and the class, the application's name) are the entry's
    // StartupWMClass; elsewhere by the entry's id.
    static char nameOption[] = "-name";
    static char examClass[] = ZK_WM_CLASS;
    static char practiceClass[] = ZK_PRACTICE_WM_CLASS;
    char* const windowClass = practice ? practiceClass : examClass;
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, {nameOption, windowClass});
    // Qt starts on the display that answered, not on the first platform its
    // own order would try. Told on its command line, not in QT_QPA_PLATFORM,
    // which the programs started from here (a browser for a link) would
    // inherit.
    static char platformOption[] = "-platform";
    std::string platform;
    if (display && display->reached()) {
        platform = zk::desktop::qtPlatform(display->reached()->kind);
        args.insert(args.begin() + 1, {platformOption, platform.data()});
    }
    int qtArgc = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication app(qtArgc, args.data());
    display.reset();
    QCoreApplication::setApplicationName(QString::fromLatin1(windowClass));
    const std::string desktopId =
        std::string(exam::identity::AppId) + (practice ? ".Practice" : "");
    QGuiApplication::setDesktopFileName(QString::fromStdString(desktopId));

    // Each section's windows carry the icon of the desktop entry that starts it.
    zk::desktop::FrontEnd frontEnd(practice ? zk::desktop::IconSet::Practice
                                            : zk::desktop::IconSet::Examination);
    exam::Program program(frontEnd);
    catalog::registerAllScreens(program);
    frontEnd.attach(program);
    try {
        program.start(practice ? catalog::PracticeStartScreen : catalog::StartScreen);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zikao-english: %s\n", e.what());
        return 1;
    }
    if (program.ended()) return 0;
    return QApplication::exec();
}
