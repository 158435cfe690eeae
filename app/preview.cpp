// Developer's preview: opens screens by name and clicks controls, exactly as
// the program and a learner would, to look at windows without walking the
// road to them by hand. Not installed.
//
//   zikao-preview                      the start screen
//   zikao-preview Form10 Form20        these screens
//   zikao-preview Form1 Form1.Command4 Form21.Option1(1) Form21.Command4
//                                      the start screen, then these clicks
//   zikao-preview Form59 Form59.Command2 "Form4.Combo1=系统分析" Form4.cmd(1)
//                                      picks a list item, then clicks
#include <QApplication>
#include <cstdio>
#include <exception>
#include <string>

#include "catalog/catalog.h"
#include "desktop/front_end.h"

namespace {

// "Form21.Option1(1)" clicks; "Form4.Combo1=系统分析" picks that item;
// "Form10" shows.
void perform(exam::Program& program, const std::string& step) {
    if (const auto equals = step.find('='); equals != std::string::npos) {
        const auto dot = step.find('.');
        const std::string screen = step.substr(0, dot);
        const std::string control = step.substr(dot + 1, equals - dot - 1);
        if (!program.pickText(screen, control, -1, step.substr(equals + 1))) {
            std::fprintf(stderr, "zikao-preview: %s cannot be picked now\n", step.c_str());
        }
        return;
    }
    const auto dot = step.find('.');
    if (dot == std::string::npos) {
        program.start(step);
        return;
    }
    const std::string screen = step.substr(0, dot);
    std::string control = step.substr(dot + 1);
    int index = -1;
    if (const auto open = control.find('('); open != std::string::npos) {
        index = std::stoi(control.substr(open + 1));
        control.resize(open);
    }
    if (!program.click(screen, control, index)) {
        std::fprintf(stderr, "zikao-preview: %s cannot be clicked now\n", step.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zk::desktop::FrontEnd frontEnd;
    exam::Program program(frontEnd);
    catalog::registerAllScreens(program);
    frontEnd.attach(program);
    try {
        if (argc < 2) program.start(catalog::StartScreen);
        for (int i = 1; i < argc; ++i) perform(program, argv[i]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zikao-preview: %s\n", e.what());
        return 1;
    }
    if (program.ended()) return 0;
    return QApplication::exec();
}
