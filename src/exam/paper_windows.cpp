/*
 * Unloads Form49, then each part result window and each self-scoring window by the names in their
 * variant tables, so any added variant is covered here too.
 */
#include "exam/paper_windows.h"

#include "exam/part_result_window.h"
#include "exam/self_score_window.h"

namespace exam {

void unloadPaperWindows(Screen& from) {
    from.form("Form49").Unload();
    for (const PartResultVariant* v :
         {&choicePartResult(), &wordSpellingResult(), &wordFormResult()}) {
        from.form(v->name).Unload();
    }
    for (const SelfScoreVariant& v : selfScoreVariants()) from.form(v.name).Unload();
}

}  // namespace exam
