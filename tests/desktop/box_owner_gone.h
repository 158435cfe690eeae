#pragma once
// A message box whose window goes while it is open: "Asker" asks from its
// first button, and the click also arms a timer of "Keeper", which unloads
// Asker 300 ms later, inside the box's own event loop; the learner answers
// the box afterwards. Two roads: Asker kept above Keeper (shown from
// Keeper's button), and Keeper kept above Asker (Asker the first window,
// Keeper shown from Asker's second button). For the checks offscreen and
// under a window manager.
#include <QMessageBox>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "sample_screen.h"

namespace zk::testing {

struct BoxOwnerGoneDesk : Desk {
    static constexpr int kYesNo = 4;
    static constexpr int kNo = 7;

    // What each question returned to the handler that asked it.
    std::vector<int> answers;
    int unloads = 0;

    BoxOwnerGoneDesk();
};

class BoxOwnerGoneScreen : public exam::Screen {
 public:
    BoxOwnerGoneScreen(exam::Program& program, const std::string& name, BoxOwnerGoneDesk& desk)
        : Screen(program, name, design(name)) {
        if (name == "Keeper") {
            onClick("Command1", [this] { form("Asker").Show(); });
            on("Timer1", exam::EventKind::Timer, [this, &desk](const exam::EventArgs&) {
                ctl("Timer1").setEnabled(false);
                ++desk.unloads;
                form("Asker").Unload();
            });
            return;
        }
        onClick("Command1", [this, &desk] {
            form("Keeper").ctl("Timer1").setEnabled(true);
            desk.answers.push_back(MsgBox("要交卷吗？", BoxOwnerGoneDesk::kYesNo));
        });
        onClick("Command2", [this] { form("Keeper").Show(); });
    }

 private:
    // Each window apart from the other, so that a mouse reaches both.
    static exam::ScreenDesign design(const std::string& name) {
        using namespace exam;
        const bool keeper = name == "Keeper";
        ScreenDesign d;
        d.caption = name;
        d.border = WindowBorder::FixedSingle;
        d.left = d.top = keeper ? 1500 : 4500;
        d.clientWidth = 4800;
        d.clientHeight = 3000;
        d.add(button("Command1").at(600, 600, 1800, 500).text(name + " 1"));
        d.add(button("Command2").at(600, 1500, 1800, 500).text(name + " 2"));
        if (keeper) d.add(timer("Timer1", 300, false));
        return d;
    }
};

inline BoxOwnerGoneDesk::BoxOwnerGoneDesk() {
    for (const char* name : {"Keeper", "Asker"}) {
        program.registerScreen(name, [this](exam::Program& p, const std::string& n) {
            return std::make_unique<BoxOwnerGoneScreen>(p, n, *this);
        });
    }
}

// What is wrong with how the open box stands, or empty: it is on the
// screen, kept above a window on the screen or above none.
inline std::string boxStandingFault(const QMessageBox& box) {
    if (!box.isVisible()) return "the box left the screen";
    const QWindow* owner = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
    if (owner && !owner->isVisible()) {
        return "the box is kept above " + owner->objectName().toStdString() +
               ", which is off the screen";
    }
    return {};
}

}  // namespace zk::testing
