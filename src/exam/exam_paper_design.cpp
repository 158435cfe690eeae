// The paper screen's design: every control of the window, as it stands right
// after a load. The left half is the paper (header, rules, part heading and
// the part view with its two step buttons); the right half is the answer
// card: the choice area with the cells of questions 1 to 35, then the answer
// boxes of the written questions and the hand-in buttons.
#include <string>
#include <vector>

#include "exam/anti_copy_menu.h"
#include "exam/exam_paper_layout.h"
#include "exam/exam_paper_screen.h"

namespace exam {

namespace {

using namespace paper_layout;

constexpr Color PaperWhite = colors::White;
constexpr Color FrameTint = 0xC0E0FF;     // the part view's frame and the Tab hint
constexpr Color HandInYellow = 0x80FFFF;  // hand-in buttons, drawn in their own colour
constexpr Color ViewInk = 0x800000;       // text of the part view

constexpr int CellHeight = 195;
constexpr int CellStep = 240;  // from one cell (or the number label) to the next one down
constexpr int BoxLefts[4] = {8160, 9960, 11760, 13560};

// ---------------------------------------------------------------- the paper half

std::vector<ControlDesign> frames() {
    return {
        frame("Frame1").at(120, 3120, 6615, 7335).back(FrameTint),
        frame("Frame3").at(7560, 360, 7455, 2775).back(PaperWhite),
    };
}

std::vector<ControlDesign> paperHeader() {
    return {
        label("Label4")
            .text("高等教育自学考试全国统一命题考试")
            .at(1440, 120, 4215, 255)
            .back(colors::Highlight3D)
            .font(faces::Song, 12, true),
        label("Label7")
            .text("英语(一)   模拟试卷")
            .at(1320, 480, 4095, 255)
            .back(colors::Highlight3D)
            .font(faces::Song, 12, true)
            .center(),
        label("Label6")
            .text("本试卷分为两部分，满分100分；考试时间150分钟。")
            .at(240, 840, 5895, 255)
            .back(PaperWhite)
            .font(faces::Song, 9, true),
        label("Label53")
            .text(
                "1. 第一部分为选择题，应考者必须在“答题卡”上的“选择题答题区”内按要求填涂，答在试卷上无效。")
            .at(240, 1080, 6495, 375)
            .back(PaperWhite)
            .font(faces::Song, 9, true),
        label("Label55")
            .text(
                "2. 第二部分为非选择题，应考者必须在“答题卡”上的“非选择题答题区”内按照试题题号顺序直接答题，答在试卷上无效。")
            .at(240, 1560, 6735, 375)
            .back(PaperWhite)
            .font(faces::Song, 9, true),
        // Part I's group and heading until the first part is shown; the heading
        // is one line that the label wraps.
        label("Label2")
            .text("PART ONE ( 50 POINTS )")
            .at(1800, 2040, 3855, 255)
            .back(PaperWhite)
            .font(faces::Song, 14.25, true),
        label("Label3")
            .text("I.Vocabulary and Structure(10 points,1 point each)            "
                  "从下列各句四个选项中选出一个最佳答案，并在答题卡上将相应的字母涂黑。")
            .at(120, 2400, 6615, 615)
            .back(PaperWhite)
            .font(faces::Song, 9, true),
    };
}

std::vector<ControlDesign> partView() {
    return {
        textBox("Text18")
            .in("Frame1")
            .text("请单击答题卡上的题号（或单击“上一题”、“下一题”按钮）开始做题！\r\n")
            .at(120, 240, 6375, 6495)
            .multiLineText()
            .readOnly()
            .fore(ViewInk)
            .font(faces::Song, 12)
            .center(),
        label("Label128")
            .in("Frame1")
            .text("提示：单击答题卡上的题号可迅速转至该题，并在上面显示该题的内容")
            .at(120, 6840, 4455, 375)
            .back(colors::Green)
            .fore(colors::Black),
        button("Command1").idx(0).in("Frame1").text("上一题").at(4680, 6840, 735, 375),
        button("Command1").idx(1).in("Frame1").text("下一题").at(5520, 6840, 735, 375),
    };
}

// ---------------------------------------------------------------- the answer card

std::vector<ControlDesign> cardCaptions() {
    return {
        label("Label69")
            .text("              答        题        卡")
            .at(7560, 0, 7455, 375)
            .back(colors::Yellow)
            .fore(colors::Red)
            .font(faces::Song, 14.25, true),
        // 255 twips wide: the text runs down one character a line.
        label("Label62")
            .text("选择题答题区")
            .at(7080, 1200, 255, 1455)
            .back(PaperWhite)
            .font(faces::Song, 12, true),
        label("Label60")
            .text("非选择题答题区")
            .at(7080, 4320, 255, 1815)
            .back(PaperWhite)
            .font(faces::Song, 12, true),
        label("Label124")
            .text("提示：按键盘上的Tab键可以自动跳跃到下一个填空处！")
            .at(8160, 5160, 6015, 255)
            .back(FrameTint),
    };
}

// Tabs "I" to "III" stand in the card before questions 1, 11 and 21; "IV" to
// "VII" on the window beside the first box of their part.
std::vector<ControlDesign> partTabs() {
    struct Tab {
        int part;
        const char* caption;
        const char* container;
        int left, top;
        Align align;
    };
    const Tab tabs[] = {
        {1, "I", "Frame3", 240, 240, Align::Center},  {2, "II", "Frame3", 4200, 240, Align::Center},
        {3, "III", "Frame3", 960, 1440, Align::Left}, {4, "IV", "", 7560, 3240, Align::Left},
        {5, "V", "", 7560, 5640, Align::Center},      {6, "VI", "", 7560, 6960, Align::Center},
        {7, "VII", "", 7560, 9360, Align::Left},
    };
    std::vector<ControlDesign> out;
    for (const Tab& t : tabs) {
        ControlDesign tab = label(partTab(t.part))
                                .in(t.container)
                                .text(t.caption)
                                .at(t.left, t.top, 255, 255)
                                .back(colors::Pink);
        tab.alignment = t.align;
        out.push_back(tab);
    }
    return out;
}

// Question q's column on the card: two lines, 1 to 18 above, 19 to 35 below.
int columnLeft(int q) {
    if (q <= 10) return 600 + 360 * (q - 1);
    if (q <= 18) return 4560 + 360 * (q - 11);
    if (q <= 20) return 240 + 360 * (q - 19);
    return 1320 + 360 * (q - 21);
}

int numberTop(int q) { return q <= 18 ? 240 : 1440; }

// Each choice question: its number label "(q)" and below it the array of the
// four cells "[A]" to "[D]", Index 1 to 4 (there is no element 0).
std::vector<ControlDesign> choiceColumns() {
    std::vector<ControlDesign> out;
    for (int q = FirstChoiceQuestion; q <= LastChoiceQuestion; ++q) {
        const int left = columnLeft(q);
        const int top = numberTop(q);
        // Appended, not "(" + ...: GCC 12 warns falsely of overlapping
        // copies (-Wrestrict) on a literal plus a string at -O3.
        ControlDesign number = label(choiceNumberLabel(q))
                                   .in("Frame3")
                                   .text(std::string("(").append(std::to_string(q)).append(")"))
                                   .at(left, top, q <= 9 ? 240 : 315, CellHeight)
                                   .back(PaperWhite);
        if (q <= 4 || q >= 10) number.right();
        out.push_back(number);
        static const char* const letters[] = {"[A]", "[B]", "[C]", "[D]"};
        for (int k = 1; k <= 4; ++k) {
            const int width = (q == 10 && k > 1) ? 255 : 240;
            out.push_back(label(cellArray(q))
                              .idx(k)
                              .in("Frame3")
                              .text(letters[k - 1])
                              .at(left, top + CellStep * k, width, CellHeight)
                              .back(PaperWhite));
        }
    }
    return out;
}

ControlDesign handInButton(const char* name, const char* container, int left, int top) {
    return button(name)
        .in(container)
        .text("交卷")
        .at(left, top, 615, 375)
        .back(HandInYellow)
        .graphicalStyle()
        .font(faces::Song, 10.5, true);
}

std::vector<ControlDesign> handInButtons() {
    return {
        handInButton("Command2", "Frame3", 6720, 2160),  // parts I to III
        handInButton("Command3", "", 14400, 5160),       // part IV
        handInButton("Command4", "", 14400, 6480),       // part V
        handInButton("Command5", "", 14400, 8880),       // part VI
        handInButton("Command6", "", 14400, 10200),      // part VII
    };
}

// Where written question q's box stands: parts IV and V four to a row, part VI
// one to a row, the part VII passage in one large box.
struct BoxPlace {
    int left, top, width, height;
};

BoxPlace boxPlace(int q) {
    if (q <= 55) return {BoxLefts[(q - 36) % 4], 3240 + 360 * ((q - 36) / 4), 1455, 375};
    if (q <= 65) return {BoxLefts[(q - 56) % 4], 5640 + 360 * ((q - 56) / 4), 1455, 375};
    if (q <= 70) return {8160, 6960 + 360 * (q - 66), 6855, 375};
    return {7920, 9360, 7095, 735};
}

// Each written question: an empty, editable, multi-line box and, 240 to its
// left, its number label "q." (the part VII box has none).
std::vector<ControlDesign> writtenArea() {
    std::vector<ControlDesign> out;
    for (int q = FirstWrittenQuestion; q <= LastWrittenQuestion; ++q) {
        const BoxPlace p = boxPlace(q);
        if (q < LastWrittenQuestion) {
            out.push_back(label(writtenNumberLabel(q))
                              .text(std::to_string(q) + ".")
                              .at(p.left - 240, p.top, 255, 255)
                              .back(PaperWhite));
        }
        out.push_back(textBox(answerBox(q)).at(p.left, p.top, p.width, p.height).multiLineText());
    }
    return out;
}

// ---------------------------------------------------------------- keyboard order

std::vector<std::string> answerBoxesInQuestionOrder() {
    std::vector<std::string> keys;
    for (int q = FirstWrittenQuestion; q <= LastWrittenQuestion; ++q) keys.push_back(answerBox(q));
    return keys;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Every control that takes the focus, in the order of the Tab key: as the
// hint between parts IV and V promises, question by question from 36 to the
// part VII box, so the box that a part display focuses leads on into that
// part; then the hand-ins of the written parts, then the part view and its
// buttons.
std::vector<std::string> tabOrder() {
    std::vector<std::string> keys = answerBoxesInQuestionOrder();
    append(keys, {"Command3", "Command4", "Command5", "Command6"});
    append(keys, {"Text18", "Command1(0)", "Command1(1)", "Command2"});
    return keys;
}

void applyTabOrder(ScreenDesign& d) {
    const std::vector<std::string> keys = tabOrder();
    for (ControlDesign& c : d.controls) {
        const std::string key = controlKey(c.name, c.index);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) c.tab(static_cast<int>(i));
        }
    }
}

}  // namespace

ScreenDesign examPaperDesign(const ExamPaperVariant& variant) {
    ScreenDesign d;
    d.caption = "全国高等教育自学考试历年真题+模拟试卷";
    d.backColor = variant.background;
    d.clientWidth = 15240;
    d.clientHeight = 10665;
    d.maximized = true;
    d.border = WindowBorder::Sizable;
    d.add(frames())
        .add(paperHeader())
        .add(partView())
        .add(cardCaptions())
        .add(partTabs())
        .add(choiceColumns())
        .add(handInButtons())
        .add(writtenArea());
    applyTabOrder(d);
    d.menus.push_back(antiCopyPopMenu());
    return d;
}

}  // namespace exam
