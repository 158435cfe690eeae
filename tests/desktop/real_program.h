#pragma once
// The whole program in the front end, for the tests that walk its real
// screens as a learner does.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "desktop/front_end.h"
#include "exam/shared/program.h"
#include "sample_screen.h"

namespace zk::testing {

// Every screen registered and drawn by the front end, none started yet. The
// end of the program (its last window closed) leaves the test running.
struct RealProgram {
    zk::desktop::FrontEnd frontEnd;
    exam::Program program{frontEnd};

    RealProgram() {
        frontEnd.setEndAction([] {});
        catalog::registerAllScreens(program);
        frontEnd.attach(program);
    }
    ~RealProgram() { settle(); }
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;
};

// From the start screen to the first paper in examination mode.
inline void walkToPaper(exam::Program& program) {
    program.click("Form1", "Command4");
    program.click("Form21", "Option1", 1);
    program.click("Form21", "Command4");
    program.click("Form10", "Command2");
}

// The names of all the program's screens, in the order they are registered.
inline std::vector<std::string> registeredScreenNames() {
    zk::desktop::FrontEnd frontEnd;
    exam::Program program(frontEnd);
    catalog::registerAllScreens(program);
    return program.screenNames();
}

// Closes any message box a step opens, so that no test waits on one.
struct BoxCloser {
    QTimer timer;
    BoxCloser() {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->done(QMessageBox::Ok);
            }
        });
        timer.start(5);
    }
};

}  // namespace zk::testing
