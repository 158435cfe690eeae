// Developer's preview: opens the named screens (the start screen when none
// is named) exactly as the program would, to look at their windows without
// walking the road to them. Not installed.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "desktop/front_end.h"
#include "exam/catalog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zk::desktop::FrontEnd frontEnd;
    exam::Program program(frontEnd);
    exam::registerAllScreens(program);
    frontEnd.attach(program);
    try {
        if (argc < 2) program.start(exam::StartScreen);
        for (int i = 1; i < argc; ++i) program.start(argv[i]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zikao-preview: %s\n", e.what());
        return 1;
    }
    if (program.ended()) return 0;
    return QApplication::exec();
}
