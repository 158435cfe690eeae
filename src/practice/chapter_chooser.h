#pragma once
// What chapter study and the written-answer chooser share: a fixed window
// with the chapter options on the left, the chosen chapter's sections beside
// them, what leads on from there on the right, and "返回" to the practice
// menu in the corner. Each fills in its chapters and its right-hand side.
#include <string>
#include <vector>

#include "exam/shared/screen.h"

namespace practice {

namespace chooser {

// Tab stops of the chapter side; -1 leaves a control to table order.
struct ChapterSideTabs {
    int chapterFrame = -1;
    int optionFrame = -1;
    int sectionFrame = -1;
    int sectionList = -1;
};

exam::ScreenDesign window(std::string caption, int clientWidth);
// A blue heading frame, such as "选择学习章节".
exam::ControlDesign heading(std::string name, std::string caption);
// Chapter option `index`, placed by the caller.
exam::ControlDesign chapterOption(int index, std::string caption);
// "选择学习章节": the chapter options, and the section list beside them.
std::vector<exam::ControlDesign> chapterSide(std::vector<exam::ControlDesign> options,
                                             ChapterSideTabs tabs);
// "返回", at the bottom of the window.
exam::ControlDesign returnButton(int left);

}  // namespace chooser

class ChapterChooser : public exam::Screen {
 public:
    // Closing the window leads back to the main menu, as "返回" does.
    void titleBarClose() override { Command3_Click(); }

 protected:
    ChapterChooser(exam::Program& program, std::string name, exam::ScreenDesign design,
                   int chapterCount);

    void Form_Load() override;
    // A chapter was chosen: its sections fill the list.
    virtual void Optton_Click() = 0;
    // A section was chosen.
    virtual void List1_Click() = 0;

    // The first selected chapter option, or -1.
    int selectedChapter();

 private:
    void Command3_Click();

    int chapterCount_;
};

}  // namespace practice
