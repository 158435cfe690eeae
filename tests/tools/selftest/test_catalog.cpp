// Two small screens for the runner's own tests, so that they do not depend on
// the program's screens, which change while the program grows.
#include <memory>
#include <string>

#include "../scenario_executor.h"
#include "exam/shared/app_identity.h"
#include "exam/shared/program.h"

namespace {

using namespace exam;

// Screen Form1 for the runner's tests. Each handler wired in the constructor leaves a visible
// trace, mostly a new Label2 caption, so a script can use expect to check what a click or mouse
// press caused.
class RunnerStartScreen : public Screen {
 public:
    explicit RunnerStartScreen(Program& p) : Screen(p, "Form1", design()) {
        onClick("Label1", [this] { ctl("Label2").setCaption("hello clicked"); });
        onClick("Command1", [this] { form("Form2").Show(); });
        // The caption records which button closed the question box: OK when MsgBox returns
        // msgbox::Ok, and Cancel for any other result.
        onClick("Command2", [this] {
            ctl("Label2").setCaption(
                MsgBox("确定吗？", msgbox::OkCancelQuestion, "") == msgbox::Ok ? "OK" : "Cancel");
        });
        onClick("Command3", [this] { End(); });
        onClick("Command5", [this] { MsgBox("提示内容"); });
        onClick("Command6", [this] { MsgBox("下一题", msgbox::OkOnly, "提示"); });
        // One handler serves both Option1 members; i is the index of the member clicked, 0 or 1.
        onIndexedClick("Option1",
                       [this](int i) { ctl("Label2").setCaption("option " + std::to_string(i)); });
        onClick("Check1", [this] {
            ctl("Label2").setCaption("check " + std::to_string(ctl("Check1").checkValue()));
        });
        onClick("List1", [this] { ctl("Label2").setCaption(ctl("List1").text()); });
        // Writes the pressed button's number into Label2. Only button 2 also opens popmenu, whose
        // single item is defined in design().
        on("Text1", EventKind::MouseDown, [this](const EventArgs& a) {
            ctl("Label2").setCaption("button " + std::to_string(a.button));
            if (a.button == 2) PopupMenu("popmenu");
        });
        // Each tick adds one to ticks_ and shows the count in Label3, which the design starts at
        // 0.
        on("Timer1", EventKind::Timer, [this](const EventArgs&) {
            ++ticks_;
            ctl("Label3").setCaption(std::to_string(ticks_));
        });
        // Label4 opens identity::WebPage maximized with no owner; Label5 opens identity::MailLink
        // hidden, with this screen as the owner.
        onClick("Label4", [this] { ShellOpen(nullptr, identity::WebPage, shellshow::Maximized); });
        onClick("Label5", [this] { ShellOpen(this, identity::MailLink, shellshow::Hidden); });
    }

 protected:
    // List1's design has no items, so the three items added here are its whole list once Form1 has
    // loaded.
    void Form_Load() override {
        for (const char* item : {"甲", "乙", "丙"}) ctl("List1").addItem(item);
    }

 private:
    static ScreenDesign design() {
        ScreenDesign d;
        d.caption = "Runner test";
        d.add(label("Label1").text("Hello").back(colors::Yellow).fore(colors::Red).center());
        d.add(label("Label2"));
        d.add(label("Label3").text("0"));
        d.add(label("Label4").text("web"));
        d.add(label("Label5").text("mail"));
        d.add(button("Command1").text("Show Form2").tab(0));
        d.add(button("Command2").text("Ask").tab(1));
        d.add(button("Command3").text("Quit"));
        d.add(button("Command5").text("Tell"));
        d.add(button("Command6").text("Notice"));
        // Two members of the Option1 array, indexes 0 and 1; member 0 starts selected.
        d.add(option("Option1").idx(0).text("训练模式").selected());
        d.add(option("Option1").idx(1).text("考试模式"));
        d.add(checkBox("Check1").text("Check"));
        d.add(textBox("Text1").font(faces::Kai, 10.5, true).tab(2));
        d.add(listBox("List1"));
        d.add(comboBox("Combo1")
                  .text("全真模拟考试试题(一)")
                  .list({"全真模拟考试试题(一)", "历年真题荟萃(一)"}));
        d.add(timer("Timer1", 1000));
        // Command4 sits inside Frame1, which starts hidden, and Command7 starts disabled.
        d.add(frame("Frame1").hidden());
        d.add(button("Command4").text("In a hidden frame").in("Frame1"));
        d.add(button("Command7").text("Disabled").disabled());
        d.menus.push_back(MenuDesign{"popmenu", "快捷菜单", {{"neirong", "内容不可复制"}}});
        return d;
    }

    int ticks_ = 0;
};

class RunnerSecondScreen : public Screen {
 public:
    explicit RunnerSecondScreen(Program& p) : Screen(p, "Form2", design()) {
        // Command1 only hides Form2, while Command2 unloads it, so a script can reach each of
        // these two states.
        onClick("Command1", [this] { Hide(); });
        onClick("Command2", [this] { Unload(); });
    }

 private:
    static ScreenDesign design() {
        ScreenDesign d;
        d.caption = "Second";
        d.add(label("Label1").text("Second label"));
        d.add(button("Command1").text("Hide"));
        d.add(button("Command2").text("Unload"));
        d.add(textBox("Text1"));
        return d;
    }
};

// A strip without a title bar, as the countdown is: no close button.
class RunnerBorderlessScreen : public Screen {
 public:
    explicit RunnerBorderlessScreen(Program& p) : Screen(p, "Form3", design()) {}

 private:
    static ScreenDesign design() {
        ScreenDesign d;
        d.caption = "Strip";
        d.border = WindowBorder::None;
        d.add(label("Label1").text("Strip label"));
        return d;
    }
};

// Registers each screen under the same name its constructor passes to Screen; the factories ignore
// their string argument.
void registerRunnerTestScreens(Program& program) {
    program.registerScreen("Form3", [](Program& p, const std::string&) {
        return std::make_unique<RunnerBorderlessScreen>(p);
    });

    program.registerScreen("Form1", [](Program& p, const std::string&) {
        return std::make_unique<RunnerStartScreen>(p);
    });
    program.registerScreen("Form2", [](Program& p, const std::string&) {
        return std::make_unique<RunnerSecondScreen>(p);
    });
}

}  // namespace

namespace scenario {

// Pairs the registration function with the screen name Form1.
Catalog runnerCatalog() { return {registerRunnerTestScreens, "Form1"}; }

}  // namespace scenario
