#include "practice/chapter_chooser.h"

namespace practice {

using namespace exam;

namespace chooser {

namespace {
constexpr Color HeadingBlue = 0xC00000;
}  // namespace

ScreenDesign window(std::string caption, int clientWidth) {
    ScreenDesign d;
    d.caption = std::move(caption);
    d.clientWidth = clientWidth;
    d.clientHeight = 6705;
    d.fixedSize();
    return d;
}

ControlDesign heading(std::string name, std::string caption) {
    return frame(std::move(name)).text(std::move(caption)).font(faces::Song, 12).fore(HeadingBlue);
}

ControlDesign chapterOption(int index, std::string caption) {
    return option("Optton")
        .idx(index)
        .in("Frame3")
        .text(std::move(caption))
        .font(faces::Song, 9, true);
}

std::vector<ControlDesign> chapterSide(std::vector<ControlDesign> options, ChapterSideTabs tabs) {
    std::vector<ControlDesign> side;
    side.push_back(
        heading("Frame2", "选择学习章节").at(120, 120, 8175, 6495).tab(tabs.chapterFrame));
    side.push_back(frame("Frame3").in("Frame2").at(120, 240, 3135, 6015).tab(tabs.optionFrame));
    for (ControlDesign& o : options) side.push_back(std::move(o));
    side.push_back(frame("Frame5").in("Frame2").at(3360, 240, 4695, 6015).tab(tabs.sectionFrame));
    side.push_back(listBox("List1").in("Frame5").at(120, 240, 4455, 5640).tab(tabs.sectionList));
    return side;
}

ControlDesign returnButton(int left) {
    constexpr Color ReturnPink = 0x8080FF;
    return button("Command3")
        .text("返回")
        .at(left, 6240, 615, 375)
        .font(faces::Kai, 12)
        .back(ReturnPink)
        .graphicalStyle()
        .tab(0);
}

}  // namespace chooser

ChapterChooser::ChapterChooser(Program& program, std::string name, ScreenDesign design,
                               int chapterCount)
    : Screen(program, std::move(name), std::move(design)), chapterCount_(chapterCount) {
    onIndexedClick("Optton", [this](int) { Optton_Click(); });
    onClick("List1", [this] { List1_Click(); });
    onClick("Command3", [this] { Command3_Click(); });
}

// Every load opens on the first chapter and its first section.
void ChapterChooser::Form_Load() { ctl("Optton", 0).setValue(true); }

int ChapterChooser::selectedChapter() {
    for (int i = 0; i < chapterCount_; ++i) {
        if (ctl("Optton", i).value()) return i;
    }
    return -1;
}

// "返回": the chooser is discarded, so the next visit starts afresh.
void ChapterChooser::Command3_Click() {
    Hide();
    Unload();
    form("Form59").Show();
}

}  // namespace practice
