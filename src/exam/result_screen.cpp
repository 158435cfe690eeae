#include "exam/result_screen.h"

#include <cstdint>
#include <string>

#include "exam/paper_windows.h"
#include "exam/shared/number_conversion.h"

namespace exam {

ScreenDesign resultScreenDesign() {
    ScreenDesign d;
    d.caption = "考试结果";
    d.border = WindowBorder::Sizable;
    d.left = 3060;
    d.top = 3345;
    d.clientWidth = 5850;
    d.clientHeight = 2295;
    d.add(frame("Frame1").at(0, 0, 5775, 1575));
    d.add(label("Label3")
              .in("Frame1")
              .text("本次考试得分：")
              .at(1080, 720, 2055, 255)
              .fore(0xC0)
              .font(faces::Song, 14.25));
    d.add(label("Label1")
              .in("Frame1")
              .text("Label1")
              .at(3120, 720, 1455, 375)
              .fore(colors::Red)
              .font(faces::Song, 14.25, true));
    d.add(button("Command2").text("退出考试").at(4440, 1800, 975, 375));
    return d;
}

ResultScreen::ResultScreen(Program& program, std::string name)
    : Screen(program, std::move(name), resultScreenDesign()) {
    onClick("Command2", [this] { Command2_Click(); });
}

// The self-scores are whatever whole numbers the learner typed, so the sum is
// taken wide and only the stored total is held to the 16-bit range.
void ResultScreen::Form_Load() {
    auto& scores = data().examScores;
    std::int32_t sum = scores[WordSpellingScore];
    sum += scores[ChoicePartsScore];
    sum += scores[WordFormScore];
    sum += scores[ChineseToEnglishScore];
    sum += scores[EnglishToChineseScore];
    scores[ExamTotal] = saturate16(static_cast<std::int64_t>(sum));
    ctl("Label1").setCaption(std::to_string(scores[ExamTotal]));
}

// "退出考试": back to the paper selection with everything of this
// examination gone.
void ResultScreen::Command2_Click() {
    form("Form10").Show();
    form("Form20").Hide();
    form("Form20").Unload();
    Unload();
    form("Form28").Unload();
    form("Form27").Unload();
    unloadPaperWindows(*this);
    auto& scores = data().examScores;
    for (int slot : {ChoicePartsScore, WordSpellingScore, WordFormScore, ChineseToEnglishScore,
                     EnglishToChineseScore}) {
        scores[slot] = 0;
    }
}

}  // namespace exam
