#include "exam/paper_selection_screen.h"

#include "exam/shared/program.h"

namespace exam {

namespace {

constexpr const char* FirstPaper = "全真模拟考试试题(一)";
// The three papers of the second paper screen; they reach the box only by
// typing.
constexpr const char* April2008Paper = "2008年4月考试真题";
constexpr const char* October2008Paper = "2008年10月考试真题";
constexpr const char* CollectionTenPaper = "历年真题荟萃(十)";
// Both 2008 papers carry the October header.
constexpr const char* October2008Header = "2008年10月高等教育自学考试全国统一命题考试";
constexpr const char* RealPaperTitle = "英语(一)   试卷";

}  // namespace

const std::array<std::string, 12>& paperNames() {
    static const std::array<std::string, 12> names{
        FirstPaper,         "全真模拟考试试题(二)", "全真模拟考试试题(三)", "全真模拟考试试题(四)",
        "历年真题荟萃(一)", "历年真题荟萃(二)",     "历年真题荟萃(三)",     "历年真题荟萃(四)",
        "历年真题荟萃(五)", "历年真题荟萃(六)",     "历年真题荟萃(七)",     "历年真题荟萃(八)",
    };
    return names;
}

std::string examDescription() {
    static const char* const lines[] = {
        "1、本课程的命题考试，应根据大纲规定的考试内容和考核目标，确定考试范围和考核要求。",
        "2、英语(一)考试对应教材是《大学英语自学教程（上册）》。",
        "3、本课程考试试卷的题型，主要有：选择题，完形填空题，阅读理解，词语拼写，词形转换、"
        "汉译英、英译汉。",
        "4、本课程考试时间为150分钟，试题量应以中等水平的自学应考者在规定时间内答完全部试题为度。",
    };
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

ScreenDesign paperSelectionDesign() {
    ScreenDesign d;
    d.caption = "高等教育自学考试-《英语(一)》";
    d.clientWidth = 10200;
    d.clientHeight = 6600;
    d.font = FontSpec{faces::Kai, 12, false, false};
    d.add(label("Label1")
              .text("自考《英语(一)》考试方式与试卷结构")
              .at(1800, 120, 6615, 375)
              .fore(colors::Red)
              .font(faces::Kai, 18, true));
    d.add(label("Label2")
              .text("Label2")
              .at(120, 600, 9855, 3975)
              .back(colors::White)
              .fore(colors::Blue)
              .font(faces::Song, 14.25)
              .bordered());
    d.add(label("Label3")
              .text("模拟")
              .at(600, 5040, 975, 495)
              .fore(colors::Red)
              .font(faces::Hei, 21.75));
    d.add(label("Label4")
              .text("考试")
              .at(600, 5640, 975, 615)
              .fore(colors::Red)
              .font(faces::Hei, 21.75));
    d.add(rectangle("Line", 1, 480, 4920, 1680, 6240));
    d.add(frame("Frame2").at(1800, 4680, 7455, 1695));
    d.add(frame("Frame1").in("Frame2").text("考试类型").at(480, 240, 1815, 1335));
    d.add(label("Label5")
              .in("Frame1")
              .text("笔试")
              .at(120, 480, 1455, 255)
              .back(colors::White)
              .center());
    d.add(label("Label6")
              .in("Frame1")
              .text("试卷")
              .at(120, 720, 1455, 255)
              .back(colors::White)
              .center());
    d.add(rectangle("Line", 5, 120, 480, 1560, 960, "Frame1"));
    d.add(frame("Frame3").in("Frame2").text("模拟试卷+考试真题").at(2880, 240, 3135, 1335));
    d.add(comboBox("Combo1").in("Frame3").text("Combo1").at(120, 480, 2895, 360));
    d.add(
        button("Command2").in("Frame2").text("确定").at(6240, 720, 975, 375).font(faces::Song, 9));
    d.add(button("Command1")
              .text("返回")
              .at(9360, 6000, 615, 375)
              .back(0x8080FF)
              .font(faces::Kai, 9)
              .graphicalStyle());
    return d;
}

PaperSelectionScreen::PaperSelectionScreen(Program& program, std::string name)
    : Screen(program, std::move(name), paperSelectionDesign()) {
    onClick("Command1", [this] { Command1_Click(); });
    onClick("Command2", [this] { Command2_Click(); });
}

void PaperSelectionScreen::Form_Load() {
    ctl("Label2").setCaption(examDescription());
    for (const std::string& name : paperNames()) ctl("Combo1").addItem(name);
    ctl("Combo1").setText(FirstPaper);
}

// "返回": the next showing starts afresh.
void PaperSelectionScreen::Command1_Click() {
    Hide();
    Unload();
    form("Form21").Show();
}

// "确定": the countdown is loaded first, then the second paper screen, then
// the first, whose loader reads the paper name; only then is anything shown.
void PaperSelectionScreen::Command2_Click() {
    Screen& modes = form("Form21");
    if (modes.ctl("Option1", 0).value()) {
        handOnTrainingMode();
    } else if (modes.ctl("Option1", 1).value()) {
        handOnExamMode();
    }
    startPaperAfresh();
    showChosenPaper();
    form("Form20").Show();
    Hide();
}

// No time limit: the timers stop right after the countdown's load step.
void PaperSelectionScreen::handOnTrainingMode() {
    Screen& countdown = form("Form20");
    countdown.ctl("Timer1").setEnabled(false);
    countdown.ctl("Timer2").setEnabled(false);
    countdown.ctl("Label1").setCaption("退出");
    writeHandInCaptions("Form27", "评析", "答案");
    writeHandInCaptions("Form28", "评析", "答案");
}

void PaperSelectionScreen::handOnExamMode() {
    Screen& countdown = form("Form20");
    countdown.ctl("Label1").setCaption("交卷");
    countdown.ctl("Timer1").setEnabled(true);
    countdown.ctl("Timer2").setEnabled(true);
    writeHandInCaptions("Form27", "评分", "评分");
    writeHandInCaptions("Form28", "评分", "评分");
}

void PaperSelectionScreen::writeHandInCaptions(const char* screen, const char* first,
                                               const char* others) {
    Screen& paper = form(screen);
    paper.ctl("Command2").setCaption(first);
    for (const char* button : {"Command3", "Command4", "Command5", "Command6"}) {
        paper.ctl(button).setCaption(others);
    }
}

// A part counter left by the practice screens would make the first "下一题"
// jump ahead, and an analysis window left open would show each part's answer
// key during an examination. A window that is not loaded stays so.
void PaperSelectionScreen::startPaperAfresh() {
    data().questionNo = 0;
    if (Screen* analysis = program().existing("Form9"); analysis && analysis->loaded()) {
        analysis->Hide();
    }
}

// Routing by the exact text of the box; every other text, an empty one or a
// list item included, opens the first paper screen.
void PaperSelectionScreen::showChosenPaper() {
    const std::string paper = ctl("Combo1").text();
    if (paper == April2008Paper || paper == October2008Paper) {
        form("Form27").ctl("Label4").setCaption(October2008Header);
        form("Form27").ctl("Label7").setCaption(RealPaperTitle);
        form("Form27").Show();
    } else if (paper == CollectionTenPaper) {
        form("Form27").Show();
    } else {
        form("Form28").Show();
    }
}

}  // namespace exam
