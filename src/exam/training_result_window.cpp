#include "exam/training_result_window.h"

#include "exam/part_result_window.h"

namespace exam {

ScreenDesign trainingResultDesign() {
    ScreenDesign d;
    d.caption = "选择题";
    d.border = WindowBorder::FixedDialog;
    d.minButton = false;
    d.maxButton = false;
    d.clientWidth = 5595;
    d.clientHeight = 4200;
    // The design carries a background picture, but Frame1 covers the whole
    // window, so none of it could ever be seen: the window has none.
    d.add(frame("Frame1").text("Frame1").at(0, 0, 5655, 4215));
    d.add(frame("Frame2")
              .in("Frame1")
              .text("训练结果统计")
              .at(0, 0, 5535, 2535)
              .fore(colors::Blue)
              .font(faces::Song, 15, true));
    auto caption = [&](const char* name, const char* text, int top, int width) {
        d.add(label(name).in("Frame2").text(text).at(960, top, width, 255));
    };
    auto value = [&](const char* name, int top, int width) {
        d.add(label(name)
                  .in("Frame2")
                  .text(name)
                  .at(2760, top, width, 255)
                  .font(faces::Song, 10.5, true));
    };
    caption("Label2", "做对题数：", 600, 975);
    value("Label7", 600, 1455);
    caption("Label3", "做错题数：", 960, 975);
    value("Label8", 960, 1455);
    caption("Label4", "未做题数：", 1320, 975);
    value("Label9", 1320, 1455);
    caption("Label6", "总题数：", 1680, 735);
    value("Label10", 1680, 1575);
    caption("Label5", "正确率：", 2040, 735);
    d.add(label("Label11")
              .in("Frame2")
              .text("Label11")
              .at(2760, 2040, 1335, 255)
              .fore(colors::Red)
              .font(faces::Song, 10.5, true));
    d.add(label("Label129")
              .in("Frame1")
              .text(ResultLegend)
              .at(0, 2520, 5535, 855)
              .back(0xC0FFC0)
              .fore(0x40C0)
              .font(faces::Kai, 12));
    d.add(button("Command1").in("Frame1").text("重做错题").at(1320, 3600, 1095, 375));
    d.add(button("Command2").in("Frame1").text("试题分析").at(2880, 3600, 1095, 375));
    return d;
}

TrainingResultWindow::TrainingResultWindow(Program& program, std::string name)
    : Screen(program, std::move(name), trainingResultDesign()) {
    onClick("Command1", [this] { Command1_Click(); });
    onClick("Command2", [this] { Command2_Click(); });
}

// "重做错题": out of the way, with a word on how to find the questions to redo.
void TrainingResultWindow::Command1_Click() {
    Hide();
    MsgBox(RedoWrongHint, 0, "");
}

// "试题分析": the analysis window, wherever it stands, with a hint on how
// to read the analyses part by part.
void TrainingResultWindow::Command2_Click() {
    Hide();
    Screen& analysis = form("Form9");
    analysis.Show();
    analysis.ctl("Text1").setText(ChoiceAnalysisHint);
}

}  // namespace exam
