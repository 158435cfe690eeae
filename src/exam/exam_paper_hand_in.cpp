// The hand-ins of the paper screens' five HandInButtons. Parts I to V are
// marked from the answer card and the answer boxes as they stand at the click;
// parts VI and VII open their self-scoring windows with the reference answers.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "exam/exam_paper_layout.h"
#include "exam/exam_paper_screen.h"
#include "exam/shared/text_lines.h"

namespace exam {

namespace {

constexpr Color RightNumber = colors::Red;
constexpr Color WrongNumber = colors::Blue;

int choicePoints(int q) { return q <= 20 ? 1 : 2; }

// The written questions of the word parts.
constexpr int FirstWordSpelling = 36, LastWordSpelling = 55;
constexpr int FirstWordForm = 56, LastWordForm = 65;

constexpr std::array<const char*, 4> ChineseToEnglishGuide{
    "[评分参考]",
    "（1）基本语法错误（如动词时态、语态、虚拟语气、主谓一致、否定、疑问以及其他句型错误）"
    "或影响基本句意的重要用词错误扣1分。",
    "（2）非基本语法错误（如大写、标点等错误）以及不影响基本句意的用词错误每两处扣1分。"
    "本大题此类错误总扣分不超过3分。",
    "（3）拼写错误每两处扣1分。拼写错误本大题总扣分不超过3分。",
};

constexpr std::array<const char*, 10> EnglishToChineseGuide{
    "[评分参考]",
    "短文英译汉的评分标准按译文质量分为15-13分、12-10分、9-7分、6-4分和3-1分五个档次。"
    "各档次标准如下：",
    "（1）15-13分。全文翻译正确或基本正确，汉语表达通顺。",
    "（2）12-10分。全文主要内容翻译正确或基本正确，汉语表达通顺，但有少数语句翻译错误。",
    "（3）9-7分。全文不少于一半的内容基本正确，汉语表达尚通顺，有一些语句翻译错误。",
    "（4）6-4分。少部分内容翻译基本正确，有较多的语句翻译错误。",
    "（5）3-1分。仅译对个别句子。",
    "（6）全文译错或译出零星单词或全文未译，不给分。",
    "（7）缺译的语句按完全译错处理。",
    "根据以上评分档次描述，评分可在相应的档次内上下浮动。",
};

// Only the blank itself is trimmed: a tab or a line break typed around a
// word is part of the answer.
std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

struct Tally {
    int right = 0;
    int wrong = 0;
    int unanswered = 0;
    int points = 0;

    int total() const { return right + wrong + unanswered; }
};

// Marks one answered question: its number turns red or blue.
void mark(Tally& tally, ControlRef number, bool right, int points) {
    if (right) {
        ++tally.right;
        tally.points += points;
        number.setForeColor(RightNumber);
    } else {
        ++tally.wrong;
        number.setForeColor(WrongNumber);
    }
}

// How a word part turns its right answers into points, as the paper's
// headings announce them: part IV gives 1 point for every two right words,
// part V 1 point for each, so neither gives more than its 10 points.
enum class WordPoints { OnePerTwoWords, OnePerWord };

// The word parts: an empty box is unanswered whatever the key holds; a box
// holding only blanks is a wrong answer, never a right one, even with an
// empty key.
Tally markWordPart(Screen& paper, int first, int last, WordPoints rule) {
    Tally tally;
    const Module1& data = paper.data();
    for (int q = first; q <= last; ++q) {
        const std::string typed = paper.ctl(paper_layout::answerBox(q)).text();
        if (typed.empty()) {
            ++tally.unanswered;
            continue;
        }
        const std::string& key = data.questionTable[q].rightAnswer;
        mark(tally, paper.ctl(paper_layout::writtenNumberLabel(q)),
             !key.empty() && trimBlanks(typed) == key, 0);
    }
    tally.points = rule == WordPoints::OnePerTwoWords ? tally.right / 2 : tally.right;
    return tally;
}

// Parts I to V learn the mode from the countdown: its label reads "退出" in
// training mode only.
bool countdownSaysTraining(Screen& paper) {
    return paper.form("Form20").ctl("Label1").caption() == "退出";
}

// The accuracy with the blank that stands where a sign would: " 62%".
std::string accuracyText(const Tally& tally) {
    const int total = tally.total();
    const int percent = total > 0 ? tally.right * 100 / total : 0;
    // Appended, not " " + ...: GCC 12 warns falsely (-Wrestrict) at -O3.
    return std::string(" ").append(std::to_string(percent)).append("%");
}

// Training mode: counts and accuracy in the training result window; the
// analysis window goes, and the next part change brings its key back.
void reportTraining(Screen& paper, const Tally& tally, const char* partCaption) {
    Screen& window = paper.form("Form49");
    window.setCaption(partCaption);
    window.ctl("Label7").setCaption(std::to_string(tally.right));
    window.ctl("Label8").setCaption(std::to_string(tally.wrong));
    window.ctl("Label9").setCaption(std::to_string(tally.unanswered));
    window.ctl("Label10").setCaption(std::to_string(tally.total()));
    window.ctl("Label11").setCaption(accuracyText(tally));
    window.Show();
    Screen& analysis = paper.form("Form9");
    analysis.Hide();
    analysis.Unload();
}

// Examination mode: counts and points in the part's result window, whose
// own buttons store the points.
void reportExam(Screen& window, const Tally& tally) {
    window.ctl("Label2").setCaption(std::to_string(tally.right));
    window.ctl("Label4").setCaption(std::to_string(tally.wrong));
    window.ctl("Label8").setCaption(std::to_string(tally.points));
    window.ctl("Label6").setCaption(std::to_string(tally.unanswered));
    window.Show();
}

void reportWordPart(Screen& paper, const Tally& tally, const char* resultWindow,
                    const char* partCaption) {
    if (countdownSaysTraining(paper)) {
        reportTraining(paper, tally, partCaption);
        return;
    }
    Screen& window = paper.form(resultWindow);
    window.setCaption(partCaption);
    reportExam(window, tally);
}

enum class AnswerViewOrder { HideThenText, TextThenHide };

// A translation part's self-scoring window, in the mode its own button
// names: "答案" (training) shows `answerText` alone, without prompt and score
// box; any other caption shows `scoringText` and puts the focus in the box.
void openSelfScore(Screen& paper, std::string_view button, const char* windowName,
                   const std::string& scoringText, const std::string& answerText,
                   AnswerViewOrder order) {
    Screen& window = paper.form(windowName);
    window.ctl("Text1").setText(scoringText);
    window.Show();
    if (paper.ctl(button).caption() == "答案") {
        if (order == AnswerViewOrder::TextThenHide) window.ctl("Text1").setText(answerText);
        window.ctl("Label1").setVisible(false);
        window.ctl("Text2").setVisible(false);
        if (order == AnswerViewOrder::HideThenText) window.ctl("Text1").setText(answerText);
        return;
    }
    // A window still open from a training hand-in hides its prompt and box:
    // bring them back so the learner can type a score.
    window.ctl("Label1").setVisible(true);
    window.ctl("Text2").setVisible(true);
    window.ctl("Text2").setFocus();
}

}  // namespace

void ExamPaperScreen::bindHandIns() {
    onClick("Command2", [this] { Command2_Click(); });
    onClick("Command3", [this] { Command3_Click(); });
    onClick("Command4", [this] { Command4_Click(); });
    onClick("Command5", [this] { Command5_Click(); });
    onClick("Command6", [this] { Command6_Click(); });
}

// Choice parts I to III: the first black cell of a row is the answer; a row
// without one is unanswered, whatever the key holds.
void ExamPaperScreen::Command2_Click() {
    Tally tally;
    for (int q = 1; q <= 35; ++q) {
        const std::string row = paper_layout::cellArray(q);
        int chosen = 0;
        for (int cell = 1; cell <= 4 && chosen == 0; ++cell) {
            if (ctl(row, cell).backColor() == colors::Black) chosen = cell;
        }
        if (chosen == 0) {
            ++tally.unanswered;
            continue;
        }
        const std::string expected = "[" + data().questionTable[q].rightAnswer + "]";
        mark(tally, ctl(paper_layout::choiceNumberLabel(q)), ctl(row, chosen).caption() == expected,
             choicePoints(q));
    }
    if (countdownSaysTraining(*this)) {
        reportTraining(*this, tally, "选择题");
    } else {
        reportExam(form("Form13"), tally);
    }
}

void ExamPaperScreen::Command3_Click() {
    const Tally tally =
        markWordPart(*this, FirstWordSpelling, LastWordSpelling, WordPoints::OnePerTwoWords);
    reportWordPart(*this, tally, "Form15", "Word Spelling");
}

void ExamPaperScreen::Command4_Click() {
    const Tally tally = markWordPart(*this, FirstWordForm, LastWordForm, WordPoints::OnePerWord);
    reportWordPart(*this, tally, "Form16", "Word Form");
}

// Part VI: the five reference sentences, numbered "66." to "70." with no
// blank after the point, then the marking guide.
void ExamPaperScreen::Command5_Click() {
    std::vector<std::string> answers;
    for (int q = 66; q <= 70; ++q) {
        answers.push_back(std::to_string(q) + "." + data().questionTable[q].rightAnswer);
    }
    std::vector<std::string> scoring = answers;
    scoring.insert(scoring.end(), ChineseToEnglishGuide.begin(), ChineseToEnglishGuide.end());
    openSelfScore(*this, "Command5", "Form33", joinLines(scoring), joinLines(answers),
                  AnswerViewOrder::HideThenText);
}

// Part VII: the reference translation, then the marking guide.
void ExamPaperScreen::Command6_Click() {
    const std::string& translation = data().questionTable[71].rightAnswer;
    std::vector<std::string> scoring{translation};
    scoring.insert(scoring.end(), EnglishToChineseGuide.begin(), EnglishToChineseGuide.end());
    openSelfScore(*this, "Command6", "Form34", joinLines(scoring), translation,
                  AnswerViewOrder::TextThenHide);
}

}  // namespace exam
