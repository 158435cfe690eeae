#pragma once
// A screen made for the front-end tests: one or more controls of every kind,
// handlers that record what reaches them, and a test desk that runs it in
// the real front end.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/front_end.h"
#include "desktop/windows/screen_window.h"
#include "exam/shared/program.h"
#include "exam/shared/screen.h"

namespace zk::testing {

class SampleScreen : public exam::Screen {
 public:
    explicit SampleScreen(exam::Program& program);

    std::vector<int> buttonClicks;  // Index of each Command1 click
    std::vector<int> optionClicks;  // Index of each Option1 click
    int listClicks = 0;
    int comboClicks = 0;
    int labelClicks = 0;
    int checkClicks = 0;
    int ticks = 0;
    std::vector<exam::EventArgs> mouseDowns;
    int lastAnswer = 0;

 protected:
    void Form_Load() override;
};

// The program with the sample screen, run by a real front end whose end
// only counts.
struct Desk {
    zk::desktop::FrontEnd frontEnd;
    exam::Program program{frontEnd};
    int endings = 0;

    // `icon`: the section whose icon the front end gives the windows.
    explicit Desk(zk::desktop::IconSet icon = zk::desktop::IconSet::Examination);
    SampleScreen& sample() { return static_cast<SampleScreen&>(program.screen("Sample")); }
    zk::desktop::ScreenWindow* window(const std::string& name = "Sample") {
        return frontEnd.window(name);
    }
    template <class W>
    W* widget(const std::string& key, const std::string& screen = "Sample") {
        auto* w = window(screen);
        return w ? qobject_cast<W*>(w->controlWidget(key)) : nullptr;
    }
};

// Lets pending events (deferred deletes included) run.
void settle(int ms = 0);

// Restores a maximised window and waits until it stands as the learner
// then sees it, restored and whole inside the free area of its screen, and
// for what that brings on to run: a size given it afterwards is the
// learner's own.
void restoreAndWait(QWidget& window);

// Answers the next message box from inside its own event loop: `act`
// receives the box once it is up.
void whenMessageBoxOpens(std::function<void(QMessageBox&)> act);

}  // namespace zk::testing
