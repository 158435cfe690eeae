#include "exam/mode_selection_screen.h"

#include "exam/shared/maker_links.h"
#include "exam/shared/menu_design.h"

namespace exam {

ScreenDesign modeSelectionDesign() {
    constexpr Color Sand = 0x80C0FF;
    ScreenDesign d = menu::window(7200, 7170, "mode");
    d.add(frame("Frame1")
              .text("学习模式")
              .at(600, 3840, 1575, 1455)
              .back(Sand)
              .font(faces::Kai, 14.25));
    const auto modeOption = [&](int index, const char* caption, int top) {
        return option("Option1")
            .idx(index)
            .in("Frame1")
            .text(caption)
            .at(120, top, 1335, 375)
            .back(Sand)
            .font(faces::Kai, 12);
    };
    d.add(modeOption(0, "训练模式", 480));
    d.add(modeOption(1, "考试模式", 960));
    d.add(label("Label2")
              .text("Label4")
              .at(600, 5760, 5055, 495)
              .back(menu::Orange)
              .fore(colors::Yellow)
              .font(faces::Kai, 10.5)
              .bordered());
    d.add(menu::entryButton("Command4", "确定").at(5880, 5880, 735, 375));
    d.add(menu::exitButton("Command1").at(6000, 6480, 615, 375));
    d.add(webAddressLabel("Label1").at(600, 6600, 2655, 255).back(menu::Orange));
    d.add(mailAddressLabel("Label3").at(3240, 6600, 2415, 255).back(menu::Orange));
    return d;
}

ModeSelectionScreen::ModeSelectionScreen(Program& program, std::string name)
    : Screen(program, std::move(name), modeSelectionDesign()) {
    onIndexedClick("Option1", [this](int i) { Option1_Click(i); });
    onClick("Command4", [this] { Command4_Click(); });
    onClick("Command1", [this] { Command1_Click(); });
    onClick("Label2", [this] { Label2_Click(); });
    onClick("Label1", [this] { Label1_Click(); });
    onClick("Label3", [this] { Label3_Click(); });
}

// Training mode is the choice until the learner makes another; selecting it
// raises Option1_Click, which writes its description.
void ModeSelectionScreen::Form_Load() { ctl("Option1", 0).setValue(true); }

void ModeSelectionScreen::Option1_Click(int /*index*/) {
    if (ctl("Option1", 0).value()) {
        ctl("Label2").setCaption(TrainingModeDescription);
    } else if (ctl("Option1", 1).value()) {
        ctl("Label2").setCaption(ExamModeDescription);
    }
}

// "确定": the paper selection's title words follow the mode. The first
// write loads the paper selection, so its own load step runs before it.
void ModeSelectionScreen::Command4_Click() {
    if (ctl("Option1", 0).value()) {
        form("Form10").ctl("Label3").setCaption("考试");
        form("Form10").ctl("Label4").setCaption("练习");
    } else if (ctl("Option1", 1).value()) {
        form("Form10").ctl("Label3").setCaption("模拟");
        form("Form10").ctl("Label4").setCaption("考试");
    }
    Hide();
    form("Form10").Show();
}

// "退出"
void ModeSelectionScreen::Command1_Click() { End(); }

// The mode description opens the maker's web page, as the start screen's
// web-address label does.
void ModeSelectionScreen::Label2_Click() { openMakerWebPage(*this); }

// The two labels drawn as links work as links, like those of the start
// screen.
void ModeSelectionScreen::Label1_Click() { openMakerWebPage(*this); }

void ModeSelectionScreen::Label3_Click() { openMakerMail(*this); }

}  // namespace exam
