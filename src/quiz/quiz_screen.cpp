// The quiz screen's design, its load step, the chapter choice, the stepping
// through the questions, the recording of answers and the way back to the
// main menu. The marking is in quiz_marking.cpp.
#include "quiz/quiz_screen.h"

#include <array>

#include "exam/shared/number_conversion.h"
#include "quiz/chapter_bank.h"
#include "quiz/quiz_card_layout.h"
#include "quiz/quiz_chapters.h"

namespace quiz {

using namespace exam;

namespace {

constexpr Color PickerTint = 0xC0E0FF;  // the picker's caption and the answer cells
constexpr Color NumberGrey = 0xC0C0C0;
constexpr Color HandInPink = 0xFF80FF;
constexpr Color BackOrange = 0x0080FF;

constexpr const char* DesignNote =
    "   注意：开始测验前，必须先选择测验项目，单击上面列表框右侧的下拉箭头即可选择测验项目。";
constexpr const char* StartPrompt = "提示：请单击“下一题”按钮开始测验";
constexpr const char* FirstQuestionHint = "请单击“下一题”按钮";
constexpr const char* EndOfChapter = "本部分测试完毕！请单击“评析”按钮对自己的测试进行评析。";

constexpr std::array<const char*, 4> DesignOptions{"第一个答案", "第二个答案", "第三个答案",
                                                   "第四个答案"};
constexpr std::array<const char*, 4> PlaceholderOptions{"（A）第一个答案", "（B）第二个答案",
                                                        "（C）第三个答案", "（D）第四个答案"};
constexpr std::array<const char*, 4> Letters{"A", "B", "C", "D"};

constexpr int CardLeft = 720;
constexpr int CardStep = 240;
constexpr int CellSize = 255;

void addAnswerCard(ScreenDesign& d) {
    d.add(label("Label8").in("Frame3").text("题号").at(240, 360, 375, CellSize));
    d.add(label("Label10").in("Frame3").text("答案").at(240, 600, 375, CellSize).center());
    for (int k = 1; k <= CardColumns; ++k) {
        const int left = CardLeft + CardStep * (k - 1);
        d.add(label(card::quizNumberCell(k))
                  .in("Frame3")
                  .text(std::to_string(k))
                  .at(left, 360, CellSize, CellSize)
                  .back(NumberGrey)
                  .center());
        d.add(label(card::quizAnswerCell(k))
                  .in("Frame3")
                  .at(left, 600, CellSize, CellSize)
                  .back(PickerTint)
                  .center()
                  .bordered());
    }
}

}  // namespace

ScreenDesign quizScreenDesign() {
    ScreenDesign d;
    d.caption = "测验";
    d.clientWidth = 11595;
    d.clientHeight = 6795;
    d.border = WindowBorder::FixedSingle;
    d.minButton = false;
    d.maxButton = false;
    d.add(frame("Frame1").at(240, 0, 11175, 735));
    d.add(label("Label2")
              .in("Frame1")
              .text("请选择测验项目：")
              .at(2520, 240, 2535, 375)
              .back(PickerTint)
              .font(faces::Song, 15, true)
              .center());
    d.add(comboBox("Combo1").in("Frame1").at(5160, 240, 2655, 300).tab(1));
    d.add(frame("Frame2").at(120, 840, 11295, 4695));
    d.add(label("Label1")
              .in("Frame2")
              .text(DesignNote)
              .at(120, 240, 10935, 1215)
              .font(faces::Kai, 14.25)
              .bordered());
    for (int i = 0; i < 4; ++i) {
        d.add(option("Optbutton")
                  .idx(i)
                  .in("Frame2")
                  .text(DesignOptions[i])
                  .at(120, 1560 + 600 * i, 10935, 495)
                  .tab(2 + i));
    }
    d.add(frame("Frame4").in("Frame2").at(4320, 3840, 2175, 735));
    d.add(button("cmd").idx(0).in("Frame4").text("上一题").at(120, 240, 855, 375).tab(7));
    d.add(button("cmd").idx(1).in("Frame4").text("下一题").at(1200, 240, 855, 375).tab(8));
    d.add(frame("Frame3").at(120, 5640, 10455, 1095));
    addAnswerCard(d);
    d.add(button("Command1")
              .text("评析")
              .at(10680, 5760, 735, 495)
              .back(HandInPink)
              .font(faces::Hei, 10.5)
              .graphicalStyle()
              .tab(6));
    d.add(button("Command2")
              .text("返回")
              .at(10800, 6360, 615, 375)
              .back(BackOrange)
              .font(faces::Kai, 10.5)
              .graphicalStyle()
              .tab(0));
    return d;
}

QuizScreen::QuizScreen(Program& program, std::string name)
    : Screen(program, std::move(name), quizScreenDesign()) {
    onClick("Combo1", [this] { Combo1_Click(); });
    onIndexedClick("Optbutton", [this](int index) { Optbutton_Click(index); });
    onIndexedClick("cmd", [this](int index) { cmd_Click(index); });
    onClick("Command1", [this] { Command1_Click(); });
    onClick("Command2", [this] { Command2_Click(); });
}

// The picker lists the nine chapters and shows the first, whose questions
// are loaded at once: a learner who never picks a chapter works chapter 1.
// Setting the text is no choice, so the counter and the card stay as they
// are; nothing is emptied first.
void QuizScreen::Form_Load() {
    for (const ChapterEntry& chapter : QuizChapters) ctl("Combo1").addItem(chapter.name);
    ctl("Combo1").setText(QuizChapters.front().name);
    loadChapter(QuizChapters.front().name);
}

// Picking a chapter starts a fresh attempt: no question shown, the first 41
// slots emptied, the answers of the earlier attempt gone.
void QuizScreen::Combo1_Click() {
    currentQuizQuestion_ = 0;
    auto& table = data().questionTable;
    for (int slot = 0; slot <= CardColumns; ++slot) table[slot] = QuestionSlot{};
    ctl("Label1").setCaption(StartPrompt);
    for (int i = 0; i < 4; ++i) ctl("Optbutton", i).setCaption(PlaceholderOptions[i]);
    for (int k = 1; k <= CardColumns; ++k) ctl(card::quizAnswerCell(k)).setCaption("");
    const std::string picked = ctl("Combo1").text();
    if (chapterPosition(picked)) loadChapter(picked);
}

void QuizScreen::loadChapter(std::string_view chapterName) {
    for (const QuizChapter& chapter : chapterBank()) {
        if (chapter.name != chapterName) continue;
        auto& table = data().questionTable;
        int k = 1;
        for (const QuizQuestion& q : chapter.questions) {
            if (k > CardColumns) break;  // the card and the loaded slots end at 40
            table[k++] = QuestionSlot{
                .questionText = std::string(q.text),
                .optionA = std::string(q.optionA),
                .optionB = std::string(q.optionB),
                .optionC = std::string(q.optionC),
                .optionD = std::string(q.optionD),
                .rightAnswer = std::string(q.rightAnswer),
                .analysisText = std::string(q.analysis),
            };
        }
        return;
    }
}

// The letter of the chosen option goes into the answer cell of the counter,
// whatever question is on display; with no question shown it goes nowhere.
void QuizScreen::Optbutton_Click(int) {
    const int k = currentQuizQuestion_;
    if (k < 1 || k > CardColumns) return;
    for (int i = 0; i < 4; ++i) {
        if (ctl("Optbutton", i).value()) {
            ctl(card::quizAnswerCell(k)).setCaption(Letters[i]);
            return;
        }
    }
}

// "上一题" (0) and "下一题" (1). The choice made for a question is not shown
// again when the learner comes back to it: it lives on the card only.
void QuizScreen::cmd_Click(int index) {
    ctl("Label1").setAlignment(Align::Left);
    for (int i = 0; i < 4; ++i) ctl("Optbutton", i).setValue(false);
    if (index == 0) {
        if (currentQuizQuestion_ > 1) {
            --currentQuizQuestion_;
        } else {
            MsgBox(FirstQuestionHint);
        }
    } else {
        // Only a typed text that names no chapter lets it climb this far.
        currentQuizQuestion_ = step16(currentQuizQuestion_, 1);
    }
    const auto count = chapterQuestionCount(ctl("Combo1").text());
    if (!count) return;
    if (currentQuizQuestion_ > *count) {
        MsgBox(EndOfChapter);
        currentQuizQuestion_ = static_cast<std::int16_t>(*count);
    } else if (currentQuizQuestion_ >= 1) {
        showQuestion(currentQuizQuestion_);
    }
}

void QuizScreen::showQuestion(int k) {
    const QuestionSlot& q = data().questionTable[k];
    ctl("Label1").setCaption(q.questionText);
    ctl("Optbutton", 0).setCaption(q.optionA);
    ctl("Optbutton", 1).setCaption(q.optionB);
    ctl("Optbutton", 2).setCaption(q.optionC);
    ctl("Optbutton", 3).setCaption(q.optionD);
}

// "返回": the answers go with the window; the counter and the loaded
// chapter stay.
void QuizScreen::Command2_Click() {
    form("Form3").Unload();
    Hide();
    Unload();
    form("Form59").Show();
}

}  // namespace quiz
