/*
 * Registers each practice-section screen with the program under its form name: the menu, chapter
 * study, the notice window, one PracticeScreen per drill variant, the written-answer chooser and
 * one FigureWindow per figure entry.
 */
#include "practice/practice_screens.h"

#include <functional>

#include "practice/chapter_study_screen.h"
#include "practice/figure_window.h"
#include "practice/notice_window.h"
#include "practice/practice_menu_screen.h"
#include "practice/practice_screen.h"
#include "practice/written_answer.h"
#include "practice/written_answer_chooser.h"

namespace practice {

void registerPracticeScreens(exam::Program& program) {
    program.addScreen<PracticeMenuScreen>("Form59");
    program.addScreen<ChapterStudyScreen>("Form2");
    program.addScreen<NoticeWindow>("Form58");
    for (const PracticeVariant& v : practiceVariants()) {
        // Each drill screen is handed its variant from the static list by reference and keeps it
        // as variant_, so that element must outlive the screen.
        program.addScreen<PracticeScreen>(v.name, std::cref(v));
    }
    program.addScreen<WrittenAnswerChooser>(WrittenAnswerChooserForm);
    for (const FigureWindowEntry& w : figureWindows()) {
        program.addScreen<FigureWindow>(w.name, std::cref(*w.figure));
    }
}

}  // namespace practice
