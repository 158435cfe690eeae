#pragma once
// Form10, the paper selection: it describes the English (I) examination,
// offers the papers and opens the chosen one. "确定" hands the mode chosen on
// the mode selection on to the countdown and to the hand-in buttons of both
// paper screens, as captions and timer switches only, then shows the paper
// screen that the paper name selects and the countdown.
#include <array>
#include <string>

#include "exam/shared/screen.h"

namespace exam {

// The papers the list offers, in its order.
const std::array<std::string, 12>& paperNames();
// The four lines of the description, each ending in a line feed.
std::string examDescription();

ScreenDesign paperSelectionDesign();

class PaperSelectionScreen : public Screen {
 public:
    PaperSelectionScreen(Program& program, std::string name);

 protected:
    void Form_Load() override;

 private:
    void Command1_Click();
    void Command2_Click();

    void handOnTrainingMode();
    void handOnExamMode();
    // Writes the hand-in captions of one paper screen (loading it).
    void writeHandInCaptions(const char* screen, const char* first, const char* others);
    // A paper always starts at its beginning, without the answer key of a
    // part left on view.
    void startPaperAfresh();
    void showChosenPaper();
};

}  // namespace exam
