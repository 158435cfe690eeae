/*
 * Registers every examination screen with the program under the form name that other screens pass
 * to form() to reach it. Single screens get a literal name. The part-result, self-score and paper
 * windows are built from variant records, one screen per record, and each record supplies both the
 * name and the constructor argument.
 */
#include "exam/exam_screens.h"

#include <functional>

#include "exam/analysis_window.h"
#include "exam/countdown_window.h"
#include "exam/exam_paper_screen.h"
#include "exam/mode_selection_screen.h"
#include "exam/opening_screen.h"
#include "exam/paper_selection_screen.h"
#include "exam/part_result_window.h"
#include "exam/reminder_window.h"
#include "exam/result_screen.h"
#include "exam/self_score_window.h"
#include "exam/training_result_window.h"
#include "exam/unchangeable_text_window.h"

namespace exam {

void registerExamScreens(Program& program) {
    program.addScreen<OpeningScreen>("Form1");
    program.addScreen<ModeSelectionScreen>("Form21");
    program.addScreen<PaperSelectionScreen>("Form10");
    program.addScreen<CountdownWindow>("Form20");
    program.addScreen<ReminderWindow>("Form17");
    program.addScreen<ResultScreen>("Form22");
    program.addScreen<AnalysisWindow>("Form9");
    program.addScreen<UnchangeableTextWindow>("Form31");
    // Each accessor returns a reference, so taking the addresses in an initializer list lets one
    // loop register all three part-result windows.
    for (const PartResultVariant* v :
         {&choicePartResult(), &wordSpellingResult(), &wordFormResult()}) {
        program.addScreen<PartResultWindow>(v->name, std::cref(*v));
    }
    program.addScreen<TrainingResultWindow>("Form49");
    for (const SelfScoreVariant& v : selfScoreVariants()) {
        program.addScreen<SelfScoreWindow>(v.name, std::cref(v));
    }
    // The paper windows take their names, Form28 and Form27, from their records. std::cref hands
    // addScreen a reference to the static record rather than a value.
    for (const ExamPaperVariant* v : {&firstPaperScreen(), &secondPaperScreen()}) {
        program.addScreen<ExamPaperScreen>(v->name, std::cref(*v));
    }
}

}  // namespace exam
