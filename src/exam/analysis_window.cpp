/*
 * Builds the analysis window from a fixed design and guards its single text box against the right
 * button's copy menu.
 */
#include "exam/analysis_window.h"

#include "exam/anti_copy_menu.h"

namespace exam {

namespace {

ScreenDesign analysisWindowDesign() {
    ScreenDesign d;
    d.caption = "习题评析";
    d.backColor = 0x80C0FF;
    d.fixedSize();
    d.clientWidth = 5550;
    d.clientHeight = 3030;
    d.left = 3540;
    d.top = 3825;
    d.add(
        textBox("Text1").text("Text1").at(120, 120, 5295, 2775).multiLineText().readOnly().tab(0));
    // AntiCopyMenu pops up "popmenu", so the design must carry that menu.
    d.menus.push_back(antiCopyPopMenu());
    return d;
}

}  // namespace

AnalysisWindow::AnalysisWindow(Program& program, std::string name)
    : Screen(program, std::move(name), analysisWindowDesign()) {
    // Every mouse press on Text1 goes to the guard, which acts only on the right button.
    on("Text1", EventKind::MouseDown,
       [this](const EventArgs& a) { AntiCopyMenu(*this, "Text1", a); });
}

// Topmost from the moment it loads, even while still hidden.
void AnalysisWindow::Form_Load() { SetTopmost(); }

}  // namespace exam
