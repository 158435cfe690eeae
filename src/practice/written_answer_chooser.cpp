#include "practice/written_answer_chooser.h"

#include <string_view>
#include <vector>

#include "practice/option_group.h"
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
    constexpr Color HeadingBlue = 0xC00000;
    constexpr Color ReturnPink = 0x8080FF;
    ScreenDesign d;
    d.caption = "简答与论述";
    d.clientWidth = 10455;
    d.clientHeight = 6705;
    d.border = WindowBorder::FixedSingle;
    d.minButton = false;
    d.maxButton = false;
    d.add(frame("Frame2")
              .text("选择学习章节")
              .at(120, 120, 8175, 6495)
              .font(faces::Song, 12)
              .fore(HeadingBlue));
    d.add(frame("Frame3").in("Frame2").at(120, 240, 3135, 6015));
    const std::vector<std::string_view> chapters = bankChapters();
    for (int i = 0; i < ChapterCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        d.add(option("Optton")
                  .idx(i)
                  .in("Frame3")
                  .text(at < chapters.size() ? std::string(chapters[at]) : std::string())
                  .at(120, 360 + 600 * i, 2895, 465)
                  .font(faces::Song, 9, true)
                  .tab(3 + i));
    }
    d.add(frame("Frame5").in("Frame2").at(3360, 240, 4695, 6015));
    d.add(listBox("List1").in("Frame5").at(120, 240, 4455, 5640).tab(12));
    d.add(frame("Frame4")
              .text("习题类型")
              .at(8400, 240, 1935, 2175)
              .font(faces::Song, 12)
              .fore(HeadingBlue));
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
    d.add(button("Command3")
              .text("返回")
              .at(9600, 6240, 615, 375)
              .font(faces::Kai, 12)
              .back(ReturnPink)
              .graphicalStyle()
              .tab(0));
    return d;
}

WrittenAnswerChooser::WrittenAnswerChooser(Program& program, std::string name)
    : Screen(program, std::move(name), writtenAnswerChooserDesign()) {
    onIndexedClick("Optton", [this](int) { Optton_Click(); });
    onClick("List1", [this] { List1_Click(); });
    onClick("Command1", [this] { Command1_Click(); });
    onClick("Command2", [this] { Command2_Click(); });
    onClick("Command3", [this] { Command3_Click(); });
}

// Every load opens on the first chapter and its first section.
void WrittenAnswerChooser::Form_Load() { ctl("Optton", 0).setValue(true); }

int WrittenAnswerChooser::selectedChapter() {
    return selectedOption(*this, "Optton", ChapterCount);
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

// "返回": the chooser is discarded, so the next visit starts afresh.
void WrittenAnswerChooser::Command3_Click() {
    Hide();
    Unload();
    form("Form59").Show();
}

}  // namespace practice
