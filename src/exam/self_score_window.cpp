#include "exam/self_score_window.h"

#include <algorithm>
#include <string>

#include "exam/anti_copy_menu.h"
#include "exam/shared/number_conversion.h"

namespace exam {

namespace {

// Each translation part of the paper is worth 15 points.
constexpr std::int16_t TranslationPartPoints = 15;

}  // namespace

const std::vector<SelfScoreVariant>& selfScoreVariants() {
    static const std::vector<SelfScoreVariant> variants{
        {"Form29", "第41题答案与评分", WordSpellingScore, false, false, std::nullopt},
        {"Form32", "第42题答案与评分", WordFormScore, false, false, std::nullopt},
        {"Form33", "VI.汉译英试题答案与评分（15分，每小题3分）", ChineseToEnglishScore, true, true,
         TranslationPartPoints},
        {"Form34", "VII.英译汉试题答案与评分", EnglishToChineseScore, false, true,
         TranslationPartPoints},
        {"Form35", "第45题答案与评分", Question45Score, false, false, std::nullopt},
        {"Form36", "第46题答案与评分", Question46Score, false, false, std::nullopt},
        {"Form37", "第47题答案与评分", Question47Score, false, false, std::nullopt},
    };
    return variants;
}

ScreenDesign selfScoreDesign(const SelfScoreVariant& variant) {
    ScreenDesign d;
    d.caption = variant.caption;
    d.border = WindowBorder::FixedSingle;
    d.maxButton = false;
    d.clientWidth = 8535;
    d.clientHeight = 3975;
    auto reference = textBox("Text1").text("Text1").at(120, 120, 8295, 3255).multiLineText();
    if (!variant.editableReference) reference.readOnly();
    d.add(reference);
    d.add(label("Label1").text(SelfScorePrompt).at(240, 3600, 5175, 255));
    d.add(textBox("Text2").at(5400, 3480, 1215, 375));
    d.add(button("Command1").text("关闭").at(7560, 3480, 855, 375));
    if (variant.copyGuard) d.menus.push_back(antiCopyPopMenu());
    return d;
}

SelfScoreWindow::SelfScoreWindow(Program& program, std::string name,
                                 const SelfScoreVariant& variant)
    : Screen(program, std::move(name), selfScoreDesign(variant)), variant_(variant) {
    onClick("Command1", [this] { Command1_Click(); });
    if (variant_.copyGuard) {
        on("Text1", EventKind::MouseDown,
           [this](const EventArgs& a) { AntiCopyMenu(*this, "Text1", a); });
    }
}

// "关闭": the typed score, read as a number, replaces the slot's value.
// Scores beyond the 16-bit range stop at its end. A translation part's score
// stays within the part, so a slip such as "99" cannot carry the paper's
// total past its 100 points. An empty box stores nothing: a window opened
// again shows an empty box, and closing it must not wipe the score given
// the first time.
void SelfScoreWindow::Command1_Click() {
    const std::string typed = ctl("Text2").text();
    if (!typed.empty()) {
        std::int16_t score = toInt16(typed);
        if (variant_.partPoints) score = std::clamp<std::int16_t>(score, 0, *variant_.partPoints);
        data().examScores[variant_.slot] = score;
    }
    Hide();
    Unload();
}

}  // namespace exam
