#include "practice/practice_screens.h"

#include <functional>

#include "practice/chapter_study_screen.h"
#include "practice/notice_window.h"
#include "practice/practice_menu_screen.h"
#include "practice/practice_screen.h"

namespace practice {

void registerPracticeScreens(exam::Program& program) {
    program.addScreen<PracticeMenuScreen>("Form59");
    program.addScreen<ChapterStudyScreen>("Form2");
    program.addScreen<NoticeWindow>("Form58");
    for (const PracticeVariant& v : practiceVariants()) {
        program.addScreen<PracticeScreen>(v.name, std::cref(v));
    }
}

}  // namespace practice
