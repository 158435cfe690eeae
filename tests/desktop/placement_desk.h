#pragma once
// Test screens built from designs in the test, each with one button whose
// click runs what the test says, in the real front end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "exam/shared/design.h"
#include "exam/shared/program.h"
#include "sample_screen.h"

namespace zk::testing {

using desktop::ScreenWindow;
using exam::Program;
using exam::Screen;
using exam::ScreenDesign;
using exam::WindowBorder;

// A screen built from a design in the test, whose one button runs `onClick`.
class TestScreen : public Screen {
 public:
    TestScreen(Program& program, std::string name, ScreenDesign design,
               std::function<void(Screen&)> onClickOfCommand1)
        : Screen(program, std::move(name), std::move(design)) {
        if (onClickOfCommand1) {
            onClick("Command1", [this, act = std::move(onClickOfCommand1)] { act(*this); });
        }
    }
};

inline ScreenDesign windowDesign(WindowBorder border, int left = -1, int top = -1) {
    ScreenDesign d;
    d.caption = "窗口";
    d.border = border;
    d.left = left;
    d.top = top;
    d.clientWidth = 4800;
    d.clientHeight = 3000;
    return d;
}

struct PlacementDesk : Desk {
    void add(const std::string& name, ScreenDesign design,
             std::function<void(Screen&)> onClickOfCommand1 = {}) {
        program.registerScreen(name, [design, onClickOfCommand1](Program& p, const std::string& n) {
            return std::make_unique<TestScreen>(p, n, design, onClickOfCommand1);
        });
    }
    // Shows a screen and makes its window the one the learner is in.
    ScreenWindow* showActive(const std::string& name) {
        program.screen(name).Show();
        ScreenWindow* w = window(name);
        if (!w) return nullptr;
        w->activateWindow();
        // Not qWaitForWindowActive: a window counts as active while the
        // window it is kept above is.
        EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; })) << name;
        return w;
    }
    QWindow* transientParentOf(const std::string& name) {
        ScreenWindow* w = window(name);
        return w && w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
    }
};

}  // namespace zk::testing
