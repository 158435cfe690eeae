// The practice drills and the question-type switch, driven as a learner
// would from the practice menu. Screens of the practice section that are
// not built yet (the written-answer screens, the quiz) are stood in for by
// small screens with the controls the switch writes, so that the switch's
// roads through them can be followed; the stand-ins go as the real screens
// are registered.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "catalog/catalog.h"
#include "exam/shared/headless_platform.h"
#include "exam/shared/program.h"
#include "practice/chapter_outline.h"
#include "practice/drill_bank.h"
#include "practice/question_type_switch.h"

namespace {

using exam::Program;
using exam::Screen;

constexpr const char* MultipleChoicePrompt = "请单击“下一题”按钮开始做填空题";
constexpr const char* FirstSetPrompt = "请单击“下一题”按钮开始做第一套题";
constexpr const char* SetDone =
    "本套选择题已做完！如果想重做，请单击“上一题”按钮。如果有其它套选择题，请单击之进行训练。单击“习题类型”下的三角按钮可选择其他类型习题进行训练。";

// A written-answer screen as far as the switch uses it: the key captions,
// the type list with its member of the switch, the set list.
class WrittenAnswerStandIn : public Screen {
 public:
    WrittenAnswerStandIn(Program& program, std::string name)
        : Screen(program, name, design()), member_(practice::switchMemberOf(name)) {
        onClick("Combo3", [this] { practice::switchQuestionType(*this, member_); });
    }

 protected:
    void Form_Load() override {
        ctl("Combo3").clear();
        ctl("List1").clear();
        for (const char* t : {"单项选择题", "多项选择题", "简答题", "论述题"})
            ctl("Combo3").addItem(t);
    }

 private:
    static exam::ScreenDesign design() {
        exam::ScreenDesign d;
        d.add(exam::label("Label3").text("Label3"));
        d.add(exam::label("Label4").text("Label4"));
        d.add(exam::comboBox("Combo3"));
        d.add(exam::listBox("List1"));
        return d;
    }
    const practice::SwitchMember& member_;
};

class Drills : public testing::Test {
 protected:
    Drills() {
        catalog::registerAllScreens(program);
        for (const char* name : {"Form7", "Form26"}) {
            if (!program.knowsScreen(name)) program.addScreen<WrittenAnswerStandIn>(name);
        }
        program.start(catalog::PracticeStartScreen);
    }

    Screen& screen(const char* name) { return program.screen(name); }
    std::string caption(const char* form, const char* control, int index = -1) {
        const exam::Control* c = screen(form).find(control, index);
        return c ? c->text : "(not loaded)";
    }
    int alignment(const char* form, const char* control) {
        return static_cast<int>(screen(form).find(control)->alignment);
    }
    int questionNo() const { return program.data().questionNumber(); }
    std::string lastNotice() { return caption("Form58", "Label1"); }

    // Chapter study on the chosen chapter and section, the overview box
    // written over so that the launch goes ahead whatever the overviews say.
    void launch(int chapter, int section) {
        if (!screen("Form2").visible()) {
            ASSERT_TRUE(program.click("Form59", "Command1"));
        }
        ASSERT_TRUE(program.click("Form2", "Optton", chapter));
        ASSERT_TRUE(program.pick("Form2", "List1", -1, section));
        ASSERT_TRUE(program.type("Form2", "Text1", -1, "笔记"));
        ASSERT_TRUE(program.click("Form2", "Command1"));
    }
    void choose(const char* form, const char* type) {
        ASSERT_TRUE(program.pickText(form, "Combo3", -1, type)) << form << " " << type;
    }
    void step(const char* form, int index) {
        const bool multiple = std::string(form) == "Form5";
        ASSERT_TRUE(program.click(form, multiple ? "Command1" : "cmd", index));
    }

    exam::HeadlessPlatform platform;
    Program program{platform};
};

// ---------------------------------------------------------------- the switch

// Where every practice screen stands after a member has switched from a
// state in which all five were loaded and on view: V visible, H hidden
// (loaded), U unloaded. Chapter 5 is chosen, so the single-choice screen is
// Form6 and Form8 is one of the others.
struct SwitchCase {
    const char* member;
    const char* type;
    const char* after;  // Form5, Form6, Form7, Form8, Form26
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.member << " " << c.type; }

class SwitchLists : public Drills, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchLists, HideAndUnloadWhatTheMemberSays) {
    const SwitchCase& c = GetParam();
    launch(5, 0);
    for (const char* name : {"Form5", "Form7", "Form8", "Form26"}) screen(name).Show();
    choose(c.member, c.type);
    std::string after;
    for (const char* name : {"Form5", "Form6", "Form7", "Form8", "Form26"}) {
        const Screen& s = screen(name);
        after += !s.loaded() ? 'U' : s.visible() ? 'V' : 'H';
    }
    EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Members, SwitchLists,
    testing::Values(
        SwitchCase{"Form6", "多项选择题", "VHUVU"}, SwitchCase{"Form6", "简答题", "UHVVU"},
        SwitchCase{"Form6", "论述题", "UHUVV"}, SwitchCase{"Form8", "多项选择题", "VVUHH"},
        SwitchCase{"Form8", "简答题", "UVVHH"}, SwitchCase{"Form8", "论述题", "UVUHV"},
        SwitchCase{"Form5", "单项选择题", "HVUVU"}, SwitchCase{"Form5", "简答题", "HHVHH"},
        SwitchCase{"Form5", "论述题", "HHHHV"}, SwitchCase{"Form7", "单项选择题", "HVHVH"},
        SwitchCase{"Form7", "多项选择题", "VHHHH"}, SwitchCase{"Form7", "论述题", "HHHHV"},
        SwitchCase{"Form26", "单项选择题", "HVHVH"}, SwitchCase{"Form26", "多项选择题", "VHHHH"},
        SwitchCase{"Form26", "简答题", "HHVHH"}));

TEST_F(Drills, OwnTypeOnlyShowsTheScreenAgain) {
    launch(5, 1);
    program.data().questionNo = 3;
    choose("Form6", "单项选择题");
    EXPECT_EQ(questionNo(), 3);
    EXPECT_TRUE(screen("Form6").visible());
    EXPECT_FALSE(screen("Form5").loaded());

    choose("Form6", "多项选择题");
    step("Form5", 1);
    step("Form5", 1);
    const std::string second = caption("Form5", "Label1");
    choose("Form5", "多项选择题");
    EXPECT_EQ(questionNo(), 2);
    EXPECT_EQ(caption("Form5", "Label1"), second);
    EXPECT_TRUE(screen("Form5").visible());
    EXPECT_TRUE(screen("Form6").loaded());
    EXPECT_FALSE(screen("Form6").visible());
}

// A chapter-5 road: Form6, its multiple-choice screen, and back.
TEST_F(Drills, ChapterFiveRoadThroughTheMultipleChoiceScreen) {
    launch(5, 1);
    const std::string section = "对外开放是我国一项长期的基本国策";
    program.data().questionNo = 4;
    choose("Form6", "多项选择题");
    EXPECT_EQ(questionNo(), 0);
    EXPECT_EQ(caption("Form5", "Label3"), "社会主义改革和对外开放");
    EXPECT_EQ(caption("Form5", "Label4"), section);
    // From Form6 the type label keeps its caption.
    EXPECT_EQ(caption("Form5", "Label2"), "习题类型");
    EXPECT_EQ(caption("Form5", "Combo3"), "多项选择题");
    EXPECT_EQ(screen("Form5").find("List1")->items, std::vector<std::string>{"共一套"});
    EXPECT_EQ(screen("Form5").find("List1")->listIndex, 0);

    program.data().questionNo = 2;
    choose("Form5", "单项选择题");
    EXPECT_EQ(questionNo(), 0);
    EXPECT_TRUE(screen("Form6").visible());
    EXPECT_FALSE(screen("Form5").visible());
    EXPECT_EQ(caption("Form6", "Label1"), FirstSetPrompt);
    EXPECT_EQ(alignment("Form6", "Label1"), 2);
    EXPECT_EQ(caption("Form6", "Label3"), "社会主义改革和对外开放");
    EXPECT_EQ(caption("Form6", "Label4"), section);
    EXPECT_EQ(caption("Form6", "Optbutton", 0), "第一个答案");
    EXPECT_EQ(caption("Form6", "Optbutton", 3), "第四个答案");
    EXPECT_EQ(caption("Form6", "Combo3"), "单项选择题");
}

// The multiple-choice screen takes the single-choice screen's captions when a
// written-answer screen opens it, with the prompt in its type label.
TEST_F(Drills, WrittenAnswerScreenHandsOnTheSingleChoiceCaptions) {
    launch(7, 2);
    choose("Form8", "简答题");
    screen("Form7").ctl("Label4").setCaption("something else");
    choose("Form7", "多项选择题");
    EXPECT_EQ(caption("Form5", "Label3"), "建设中国特色社会主义经济");
    EXPECT_EQ(caption("Form5", "Label4"), "社会主义初级阶段的分配制度");
    EXPECT_EQ(caption("Form5", "Label2"), MultipleChoicePrompt);
    EXPECT_EQ(alignment("Form5", "Label2"), 2);
}

TEST_F(Drills, WrittenTypesKeepTheCounterAndGetOneSet) {
    launch(3, 1);
    program.data().questionNo = 5;
    choose("Form6", "简答题");
    EXPECT_EQ(questionNo(), 5);
    EXPECT_EQ(caption("Form7", "Label3"), "社会主义本质和根本任务");
    EXPECT_EQ(caption("Form7", "Label4"), "社会主义本质");
    // Back to the single-choice screen (which only hides Form7) and to the
    // short answers again: still exactly one set.
    choose("Form7", "单项选择题");
    choose("Form6", "简答题");
    EXPECT_EQ(screen("Form7").find("List1")->items, std::vector<std::string>{"共一套"});
    EXPECT_EQ(screen("Form7").find("List1")->listIndex, 0);
}

// A single-choice screen that chapter study never opened has no set to
// select; the switch writes everything else and starts the counter at 0.
TEST_F(Drills, SingleChoiceScreenWithoutASetIsStillOpened) {
    ASSERT_TRUE(program.click("Form59", "Command1"));
    ASSERT_TRUE(program.click("Form2", "Optton", 9));
    launch(5, 0);
    choose("Form6", "多项选择题");
    // Chapter 9 is chosen now; Form8 was never loaded.
    ASSERT_TRUE(program.runCode([&] { screen("Form2").ctl("Optton", 9).setValue(true); }));
    program.data().questionNo = 7;
    choose("Form5", "单项选择题");
    EXPECT_TRUE(screen("Form8").visible());
    EXPECT_EQ(questionNo(), 0);
    EXPECT_EQ(caption("Form8", "Label1"), FirstSetPrompt);
    EXPECT_EQ(caption("Form8", "Optbutton", 2), "第三个答案");
    EXPECT_EQ(screen("Form8").find("List1")->items.size(), 0u);
}

// ---------------------------------------------------------------- the multiple-choice screen

TEST_F(Drills, MultipleChoiceDesign) {
    launch(0, 0);
    choose("Form6", "多项选择题");
    const Screen& s = screen("Form5");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(caption("Form5", "Check", i), "第一个答案");
    EXPECT_EQ(caption("Form5", "Label1"), "");
    EXPECT_EQ(s.tabOrder().front(), "Command3");
    EXPECT_EQ(s.currentCaption(), "多项选择题");
}

// The two single-choice screens differ in the question label's size and in
// the first drill's last option taking the first tab stop.
TEST_F(Drills, SingleChoiceDesigns) {
    launch(0, 0);
    EXPECT_EQ(screen("Form6").tabOrder().front(), "Optbutton(3)");
    EXPECT_EQ(screen("Form6").find("Label1")->font.size, 15);
    ASSERT_TRUE(program.click("Form6", "Command5"));
    launch(7, 0);
    EXPECT_EQ(screen("Form8").tabOrder().front(), "cmd(0)");
    EXPECT_EQ(screen("Form8").find("Label1")->font.size, 18);
    EXPECT_EQ(screen("Form8").tabOrder().back(), "Command1");
}

// Every button clears the ticks, empties the box and puts the focus into it;
// the first one left-aligns the prompt in the type label.
TEST_F(Drills, MultipleChoiceButtonsClearTheTicks) {
    launch(8, 0);
    choose("Form8", "多项选择题");
    EXPECT_EQ(caption("Form5", "Label2"), MultipleChoicePrompt);
    EXPECT_EQ(alignment("Form5", "Label2"), 2);
    for (int button : {0, 1, 2}) {
        ASSERT_TRUE(program.click("Form5", "Check", 1));
        ASSERT_TRUE(program.click("Form5", "Check", 3));
        ASSERT_TRUE(program.type("Form5", "Text1", -1, "x"));
        ASSERT_TRUE(program.click("Form5", "Command1", button));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(screen("Form5").find("Check", i)->checkValue, 0);
        EXPECT_EQ(caption("Form5", "Text1"), "");
        EXPECT_EQ(screen("Form5").focusKey(), "Text1");
        EXPECT_EQ(alignment("Form5", "Label2"), 0);
        EXPECT_EQ(caption("Form5", "Label2"), MultipleChoicePrompt);
    }
}

TEST_F(Drills, MultipleChoiceReturnAndEntryAgainStartFromTheDesign) {
    launch(8, 0);
    choose("Form8", "多项选择题");
    step("Form5", 1);
    ASSERT_TRUE(program.click("Form5", "Command3"));
    EXPECT_FALSE(screen("Form5").loaded());
    EXPECT_TRUE(screen("Form2").visible());
    ASSERT_TRUE(program.click("Form2", "Command1"));  // Form8 again, from the start
    choose("Form8", "多项选择题");
    EXPECT_EQ(caption("Form5", "Label1"), "");
    EXPECT_EQ(caption("Form5", "Check", 0), "第一个答案");
}

// "简答题" from the multiple-choice screen hides the others without
// unloading them, loading an unloaded one hidden.
TEST_F(Drills, MultipleChoiceShortAnswerHidesWithoutUnloading) {
    launch(2, 1);
    choose("Form6", "多项选择题");
    ASSERT_FALSE(screen("Form8").loaded());
    choose("Form5", "简答题");
    for (const char* name : {"Form5", "Form6", "Form8"}) {
        EXPECT_TRUE(screen(name).loaded()) << name;
        EXPECT_FALSE(screen(name).visible()) << name;
    }
    EXPECT_TRUE(screen("Form7").visible());
}

// With bank content: the gap at question 9 and the one-question section.
TEST_F(Drills, MultipleChoiceGapBothWays) {
    launch(3, 1);
    choose("Form6", "多项选择题");
    for (int i = 0; i < 8; ++i) step("Form5", 1);
    const std::string eighth = caption("Form5", "Label1");
    ASSERT_TRUE(eighth.starts_with("8、")) << eighth;
    step("Form5", 1);
    EXPECT_EQ(questionNo(), 9);
    EXPECT_EQ(caption("Form5", "Label1"), eighth);
    step("Form5", 1);
    EXPECT_TRUE(caption("Form5", "Label1").starts_with("10、"));
    step("Form5", 0);
    EXPECT_EQ(questionNo(), 9);
    EXPECT_TRUE(caption("Form5", "Label1").starts_with("10、"));
    step("Form5", 0);
    EXPECT_EQ(caption("Form5", "Label1"), eighth);
}

TEST_F(Drills, MultipleChoiceOneQuestionSection) {
    launch(4, 2);
    choose("Form6", "多项选择题");
    step("Form5", 1);
    const std::string only = caption("Form5", "Label1");
    ASSERT_TRUE(only.starts_with("1、")) << only;
    for (int button : {1, 0}) {
        step("Form5", button);
        EXPECT_EQ(lastNotice(), SetDone);
        EXPECT_EQ(questionNo(), 1);
        EXPECT_EQ(caption("Form5", "Label1"), only);
        ASSERT_TRUE(program.click("Form58", "Command1"));
    }
}

TEST_F(Drills, MultipleChoiceAnalysisShowsTheQuestionAgain) {
    launch(0, 0);
    choose("Form6", "多项选择题");
    ASSERT_TRUE(program.click("Form5", "Command1", 2));  // at 0: nothing shown
    EXPECT_EQ(caption("Form5", "Label1"), "");
    EXPECT_EQ(questionNo(), 0);
    step("Form5", 1);
    step("Form5", 1);
    ASSERT_TRUE(program.runCode([&] { screen("Form5").ctl("Label1").setCaption("scribbled"); }));
    ASSERT_TRUE(program.click("Form5", "Command1", 2));
    EXPECT_EQ(questionNo(), 2);
    EXPECT_TRUE(caption("Form5", "Label1").starts_with("2、"));
}

// ---------------------------------------------------------------- the counter's range

class Saturation : public Drills, public testing::WithParamInterface<const char*> {};

// With a key that names no section nothing clamps the number, which stops at
// the ends of its range.
TEST_P(Saturation, CounterStopsAtItsEnds) {
    const std::string form = GetParam();
    launch(form == "Form8" ? 10 : 1, 0);
    if (form == "Form5") choose("Form6", "多项选择题");
    ASSERT_TRUE(program.runCode([&] { screen(GetParam()).ctl("Label4").setCaption("无此节"); }));
    program.data().questionNo = 32766;
    step(GetParam(), 1);
    step(GetParam(), 1);
    EXPECT_EQ(questionNo(), 32767);
    program.data().questionNo = -32768;
    step(GetParam(), 0);
    EXPECT_EQ(questionNo(), -32768);
}

INSTANTIATE_TEST_SUITE_P(Drills, Saturation, testing::Values("Form6", "Form8", "Form5"));

// ---------------------------------------------------------------- verdicts and analyses

// Every question of both single-choice banks: the right option gives
// "正确", each other one "错误", and "分析" writes that question's analysis.
TEST_F(Drills, EveryQuestionGetsItsVerdictAndAnalysis) {
    int checked = 0;
    for (int chapter = 0; chapter < practice::ChapterCount; ++chapter) {
        const char* form = chapter <= practice::LastChapterOfFirstDrill ? "Form6" : "Form8";
        const auto& bank = chapter <= practice::LastChapterOfFirstDrill
                               ? practice::firstSingleChoiceDrill()
                               : practice::secondSingleChoiceDrill();
        const auto& sections = practice::chapterOutline()[chapter].sections;
        for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
            launch(chapter, s);
            const practice::DrillSection* section = practice::findSection(
                bank, practice::chapterOutline()[chapter].caption, sections[s], 0);
            ASSERT_NE(section, nullptr) << sections[s];
            for (const practice::DrillQuestion& q : section->questions) {
                step(form, 1);
                ASSERT_EQ(caption(form, "Label1"), q.text);
                ASSERT_TRUE(q.right.has_value());
                for (int option : {(*q.right + 1) % 4, *q.right}) {
                    ASSERT_TRUE(program.click(form, "Optbutton", option));
                    EXPECT_EQ(caption(form, "Text1"), option == *q.right ? "正确" : "错误")
                        << sections[s] << " " << q.number;
                }
                ASSERT_TRUE(program.click(form, "Command1"));
                EXPECT_EQ(caption("Form9", "Text1"), q.analysis);
                ++checked;
            }
            ASSERT_TRUE(program.click(form, "Command5"));
        }
    }
    EXPECT_EQ(checked, 183 + 148);
}

}  // namespace
