#include "practice/written_answer_chooser.h"

#include <string_view>
#include <vector>

#include "practice/practice_texts.h"
#include "practice/short_answer_bank.h"
#include "practice/written_answer.h"

namespace practice {

using namespace exam;

namespace {

constexpr const char* NoSection = "请先选择学习章节";
constexpr int ChapterCount = 9;

// The course's chapters, each once, in the order of the short-answer bank.
std::vector<std::string_view> bankChapters() {
    std::vector<std::string_view> chapters;
    for (const ShortAnswerSection& s : shortAnswerBank()) {
        if (chapters.empty() || chapters.back() != s.chapter) chapters.push_back(s.chapter);
    }
    return chapters;
}

}  // namespace

ScreenDesign writtenAnswerChooserDesign() {
    ScreenDesign d = chooser::window("简答与论述", 10455);
    const std::vector<std::string_view> titles = bankChapters();
    std::vector<ControlDesign> chapters;
    for (int i = 0; i < ChapterCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string title = at < titles.size() ? std::string(titles[at]) : std::string();
        chapters.push_back(
            chooser::chapterOption(i, title).at(120, 360 + 600 * i, 2895, 465).tab(3 + i));
    }
    d.add(chooser::chapterSide(std::move(chapters), {.sectionList = 12}));
    d.add(chooser::heading("Frame4", "习题类型").at(8400, 240, 1935, 2175));
    const auto drillButton = [](const char* name, const char* caption, int top, int tab) {
        return button(name)
            .in("Frame4")
            .text(caption)
            .at(240, top, 1455, 615)
            .font(faces::Song, 15, true)
            .tab(tab);
    };
    d.add(drillButton("Command1", "简答题", 480, 1));
    d.add(drillButton("Command2", "论述题", 1320, 2));
    d.add(chooser::returnButton(9600));
    return d;
}

WrittenAnswerChooser::WrittenAnswerChooser(Program& program, std::string name)
    : ChapterChooser(program, std::move(name), writtenAnswerChooserDesign(), ChapterCount) {
    onClick("Command1", [this] { Command1_Click(); });
    onClick("Command2", [this] { Command2_Click(); });
}

// A chapter: its sections, in bank order, and the first of them chosen.
void WrittenAnswerChooser::Optton_Click() {
    ctl("List1").clear();
    const int chapter = selectedChapter();
    const std::string title = chapter >= 0 ? ctl("Optton", chapter).caption() : std::string();
    for (const ShortAnswerSection& s : shortAnswerBank()) {
        if (s.chapter == title) ctl("List1").addItem(s.section);
    }
    if (ctl("List1").listCount() > 0) {
        ctl("List1").setListIndex(0);
    } else {
        List1_Click();
    }
}

// A section: the essay drill is offered only where the section has essay
// questions.
void WrittenAnswerChooser::List1_Click() {
    const int chapter = selectedChapter();
    const bool hasEssays =
        chapter >= 0 && ctl("List1").listIndex() >= 0 &&
        findEssaySection(ctl("Optton", chapter).caption(), ctl("List1").text(), 0) != nullptr;
    ctl("Command2").setEnabled(hasEssays);
}

// "简答题".
void WrittenAnswerChooser::Command1_Click() { openDrill("Form7", texts::QuestionTypes[2]); }

// "论述题".
void WrittenAnswerChooser::Command2_Click() { openDrill("Form26", texts::QuestionTypes[3]); }

// The drill starts from its first question on the chosen section, written
// as the other drills' type switches write a written drill; the chooser
// stays loaded behind it, so the drill's "返回" comes back here.
void WrittenAnswerChooser::openDrill(const char* screen, const char* type) {
    const int chapter = selectedChapter();
    if (chapter < 0 || ctl("List1").listIndex() < 0) {
        MsgBox(NoSection);
        return;
    }
    data().questionNo = 0;
    Screen& drill = form(screen);
    drill.Show();
    drill.ctl("Label3").setCaption(ctl("Optton", chapter).caption());
    drill.ctl("Label4").setCaption(ctl("List1").text());
    drill.ctl("List1").clear();
    drill.ctl("List1").addItem(texts::SetItem);
    drill.ctl("Combo3").setText(type);
    drill.ctl("List1").setListIndex(0);
    Hide();
}

}  // namespace practice
