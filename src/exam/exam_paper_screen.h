#pragma once
// The paper screen: one design and one set of handlers for the two paper
// windows Form28 and Form27. Form28 loads the built-in paper in its load
// step; Form27 has no load step and a white background.
#include <string>

#include "exam/shared/program.h"
#include "exam/shared/screen.h"

namespace exam {

struct ExamPaperVariant {
    std::string name;  // "Form28" or "Form27"
    Color background;  // window background colour
    bool loadsPaper;   // runs the paper loader in its load step
};

// The two paper windows.
const ExamPaperVariant& firstPaperScreen();   // Form28
const ExamPaperVariant& secondPaperScreen();  // Form27

// The design both paper windows share, with the given window background
// (exam_paper_design.cpp).
ScreenDesign examPaperDesign(const ExamPaperVariant& variant);

class ExamPaperScreen : public Screen {
 public:
    ExamPaperScreen(Program& program, std::string name, const ExamPaperVariant& variant);

    // The title bar cannot close a paper while its countdown runs: the
    // answers would go with it. The countdown's own labels are the way out.
    void titleBarClose() override;

 protected:
    void Form_Load() override;

 private:
    // ---- Part display and navigation (exam_paper_navigation.cpp).
    void bindNavigation();
    void Command1_Click(int index);  // 0 "上一题", 1 "下一题"
    void Label123_Click();           // tab "I"
    void Label122_Click();           // tab "II"
    void Label121_Click();           // tab "III"
    void Label120_Click();           // tab "IV"
    void Label119_Click();           // tab "V"
    void Label118_Click();           // tab "VI"
    void Label117_Click();           // tab "VII"
    void showPartByTab(int part);
    void setViewForParts();
    void showPart(int part);
    void writePartHeadings(int part);
    void colourTabs(int part);
    void focusFirstBox(int part);
    void writePartTexts(int part);

    // ---- Answer card and copy guard (exam_paper_card.cpp).
    void bindCard();
    // The Click of every cell array Label38..Label41, Label77..Label107.
    void CardCellClick(const std::string& cellArray, int index);

    // ---- Hand-ins of the five HandInButtons (exam_paper_hand_in.cpp).
    void bindHandIns();
    void Command2_Click();  // choice parts I to III
    void Command3_Click();  // part IV, Word Spelling
    void Command4_Click();  // part V, Word Form
    void Command5_Click();  // part VI, translation into English
    void Command6_Click();  // part VII, translation into Chinese
    // ---- End of the hand-ins.

    ExamPaperVariant variant_;
};

}  // namespace exam
