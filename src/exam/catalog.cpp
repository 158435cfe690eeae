/*
 * Binds each screen's form name to a factory, so the program can create screens by name.
 */
#include "exam/catalog.h"

#include <memory>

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

void registerAllScreens(Program& program) {
    // Each screen family adds its screens here.
    program.registerScreen("Form1", [](Program& p) { return std::make_unique<OpeningScreen>(p); });
    program.registerScreen("Form21",
                           [](Program& p) { return std::make_unique<ModeSelectionScreen>(p); });
    program.registerScreen("Form10",
                           [](Program& p) { return std::make_unique<PaperSelectionScreen>(p); });
    program.registerScreen("Form20",
                           [](Program& p) { return std::make_unique<CountdownWindow>(p); });
    program.registerScreen("Form17",
                           [](Program& p) { return std::make_unique<ReminderWindow>(p); });
    program.registerScreen("Form22", [](Program& p) { return std::make_unique<ResultScreen>(p); });
    program.registerScreen("Form9", [](Program& p) { return std::make_unique<AnalysisWindow>(p); });
    program.registerScreen("Form31",
                           [](Program& p) { return std::make_unique<UnchangeableTextWindow>(p); });
    // Screens sharing a class differ only in their variant, whose own name is the form name. Each
    // factory keeps the variant's address, so each variant must outlive every creation.
    for (const PartResultVariant* v :
         {&choicePartResult(), &wordSpellingResult(), &wordFormResult()}) {
        program.registerScreen(
            v->name, [v](Program& p) { return std::make_unique<PartResultWindow>(p, *v); });
    }
    program.registerScreen("Form49",
                           [](Program& p) { return std::make_unique<TrainingResultWindow>(p); });
    for (const SelfScoreVariant& v : selfScoreVariants()) {
        // Each factory holds a reference to its element of selfScoreVariants(). That container
        // must stay in place as long as screens may be created.
        program.registerScreen(
            v.name, [&v](Program& p) { return std::make_unique<SelfScoreWindow>(p, v); });
    }
    for (const ExamPaperVariant* v : {&firstPaperScreen(), &secondPaperScreen()}) {
        // The two exam papers share ExamPaperScreen, told apart by the variant passed in.
        program.registerScreen(
            v->name, [v](Program& p) { return std::make_unique<ExamPaperScreen>(p, *v); });
    }
}

}  // namespace exam
