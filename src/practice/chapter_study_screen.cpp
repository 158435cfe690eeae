#include "practice/chapter_study_screen.h"

#include <array>

#include "practice/chapter_outline.h"
#include "practice/notice_window.h"
#include "practice/practice_texts.h"
#include "practice/question_type_switch.h"
#include "practice/section_overviews.h"

namespace practice {

using namespace exam;

namespace {

constexpr const char* NoOverview = "请先选择学习章节";
constexpr const char* LaunchNotice =
    "您现在看到的是“单项选择题”界面，单击相应的习题套数，可进行该套题的训练。本软件在同步训练部分提供了单项选择题、名词解释题、简答题、应用题四种习题类型，单击“习题类型”旁下拉三角按钮，可选择其它习题类型进行训练。";

// Where the launch opens a chapter's drill, and the prompt it starts with.
struct Drill {
    const char* screen;
    const char* startPrompt;
};
constexpr Drill FirstDrill{"Form6", texts::SingleChoicePrompt};
constexpr Drill SecondDrill{"Form8", texts::FirstSetPrompt};

constexpr std::array<int, ChapterCount> ChapterTops{240,  720,  1200, 1680, 2040, 2520, 2880,
                                                    3240, 3600, 3960, 4320, 4680, 5040, 5400};
// The chapter options' tab stops: the first, then the third to the seventh,
// then the second, then the rest.
constexpr std::array<int, ChapterCount> ChapterTabs{5,  15, 6,  7,  8,  9,  10,
                                                    16, 17, 18, 19, 20, 21, 22};

}  // namespace

ScreenDesign chapterStudyDesign() {
    ScreenDesign d = chooser::window("学习章节", 13230);
    std::vector<ControlDesign> chapters;
    for (int i = 0; i < ChapterCount; ++i) {
        const int width = i == 3 ? 2775 : 2895;
        const int height = i <= 2 ? 465 : 375;
        chapters.push_back(chooser::chapterOption(i, std::string(chapterOutline()[i].caption))
                               .at(120, ChapterTops[i], width, height)
                               .tab(ChapterTabs[i]));
    }
    d.add(chooser::chapterSide(
        std::move(chapters),
        {.chapterFrame = 3, .optionFrame = 4, .sectionFrame = 13, .sectionList = 14}));
    d.add(chooser::heading("Frame1", "章节内容概述").at(8400, 240, 4695, 4935).tab(1));
    d.add(textBox("Text1")
              .in("Frame1")
              .at(120, 360, 4455, 4455)
              .font(faces::Kai, 14.25)
              .multiLineText()
              .tab(2));
    d.add(frame("Frame4").at(8400, 5280, 4695, 855).tab(11));
    d.add(button("Command1")
              .in("Frame4")
              .text("本章节同步习题训练")
              .at(240, 240, 3855, 495)
              .font(faces::Song, 15, true)
              .tab(12));
    d.add(chooser::returnButton(12360));
    return d;
}

ChapterStudyScreen::ChapterStudyScreen(Program& program, std::string name)
    : ChapterChooser(program, std::move(name), chapterStudyDesign(), ChapterCount) {
    onClick("Command1", [this] { Command1_Click(); });
}

// A chapter: its sections replace the list, the overview box is emptied,
// and the first section is chosen, which writes its overview.
void ChapterStudyScreen::Optton_Click() {
    ctl("List1").clear();
    ctl("Text1").setText("");
    const int chapter = selectedChapter();
    if (chapter >= 0) {
        for (std::string_view title : chapterOutline()[chapter].sections) {
            ctl("List1").addItem(title);
        }
    }
    ctl("List1").setListIndex(0);
    ctl("Command1").setEnabled(true);
}

// A section: its overview, when there is one for the chosen chapter option
// and list position; otherwise the box keeps what it holds.
void ChapterStudyScreen::List1_Click() {
    for (const SectionOverview& o : sectionOverviews()) {
        if (o.chapterOption < 0 || o.chapterOption >= ChapterCount) continue;
        const bool chosen = ctl("Optton", o.chapterOption).value();
        if (chosen && ctl("List1").listIndex() == o.listIndex) {
            ctl("Text1").setText(o.text);
            return;
        }
    }
}

// "本章节同步习题训练": opens the single-choice drill of the chosen chapter
// and section from its start, and explains the screen in the notice window.
// An empty overview box means nothing to practise yet.
void ChapterStudyScreen::Command1_Click() {
    if (ctl("Text1").text().empty()) {
        MsgBox(NoOverview);
        return;
    }
    const int chapter = selectedChapter();
    if (chapter < 0) return;  // the option group always holds one; kept safe all the same
    for (const char* screen : {"Form6", "Form7", "Form5", "Form8"}) unloadIfLoaded(*this, screen);
    data().questionNo = 0;
    const Drill& drill = chapter <= LastChapterOfFirstDrill ? FirstDrill : SecondDrill;
    Screen& target = form(drill.screen);
    target.ctl("Label3").setCaption(ctl("Optton", chapter).caption());
    target.ctl("Label4").setCaption(ctl("List1").text());
    target.ctl("Label1").setAlignment(Align::Center);
    target.ctl("Label1").setCaption(drill.startPrompt);
    for (int i = 0; i < 4; ++i) {
        target.ctl("Optbutton", i).setCaption(texts::OptionPlaceholders[i]);
    }
    target.ctl("Combo3").setText(texts::QuestionTypes[0]);
    target.ctl("List1").clear();
    const int section = ctl("List1").listIndex();
    const int sections = static_cast<int>(chapterOutline()[chapter].sections.size());
    if (section >= 0 && section < sections) target.ctl("List1").addItem(texts::SetItem);
    target.Show();
    target.ctl("Optbutton", 3).setValue(false);
    target.ctl("List1").setListIndex(0);
    Hide();
    showNotice(*this, LaunchNotice);
}

}  // namespace practice
