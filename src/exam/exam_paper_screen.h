#pragma once
// The paper screen: one design and one set of handlers for the two paper
// windows Form28 and Form27. Form28 loads the built-in paper in its load
// step; Form27 has no load step and a white background.
#include <string>

#include "exam/shared/program.h"
#include "exam/shared/screen.h"

namespace exam {

struct ExamPaperVariant {
    std::string name;      // "Form28" or "Form27"
    Color background;      // window background colour
    bool loadsPaper;       // runs the paper loader in its load step
};

// The design both paper windows share, with the given window background.
ScreenDesign examPaperDesign(const ExamPaperVariant& variant);

class ExamPaperScreen : public Screen {
   public:
    ExamPaperScreen(Program& program, const ExamPaperVariant& variant);

   protected:
    void Form_Load() override;

   private:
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
