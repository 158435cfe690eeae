/*
 * Builds a sample screen that has at least one control of each kind, with handlers that record
 * what reaches them in the screen's public counters and lists, so tests can drive the real front
 * end and read the results back. Desk registers the sample screen and a one-label "Other" screen
 * with its program, then attaches the front end that shows them. settle, restoreAndWait and
 * whenMessageBoxOpens let a test wait for the event loop, the window manager or a modal box before
 * it asserts.
 */
#include "sample_screen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

namespace zk::testing {

namespace {

// Places and sizes are in design units; at the 15 units per pixel the scaling tests use, the 9000
// x 6000 client area is 600 x 400 pixels.
exam::ScreenDesign sampleDesign() {
    using namespace exam;
    ScreenDesign d;
    d.caption = "样例窗口";
    d.clientWidth = 9000;
    d.clientHeight = 6000;
    d.border = WindowBorder::FixedSingle;
    d.maxButton = false;
    d.picture = "start";
    d.add(label("Label1")
              .at(120, 120, 3000, 255)
              .text("标签")
              .back(0xFFFFFF)
              .fore(0x0000FF)
              .font(faces::Kai, 12)
              .center()
              .bordered());
    d.add(label("Label2")
              .at(3240, 120, 255, 1455)
              .text("选择题答题区")
              .back(0xFFFFFF)
              .font(faces::Song, 12, true));
    d.add(label("Label3").at(3600, 120, 2000, 255).text("链接").link().clear().underline());
    // Three buttons share the name Command1 and are told apart by idx, which the indexed click
    // handler receives; they stand at x = 120, 1120 and 2120, with tab order following the index.
    for (int i = 0; i < 3; ++i) {
        d.add(button("Command1")
                  .idx(i)
                  .at(120 + 1000 * i, 600, 900, 375)
                  .text("按钮" + std::to_string(i))
                  .tab(i));
    }
    d.add(button("Command2")
              .at(3120, 600, 1335, 495)
              .text("改变")
              .back(0xC0FFFF)
              .font(faces::Kai, 12)
              .graphicalStyle());
    d.add(button("Command3").at(4560, 600, 1200, 375).text("提问"));
    d.add(frame("Frame1")
              .at(120, 1200, 2400, 1455)
              .text("学习模式")
              .back(0x80C0FF)
              .font(faces::Kai, 14.25));
    // The two Option1 controls likewise share a name and differ by idx 0 and 1, and both sit in
    // Frame1.
    d.add(option("Option1")
              .idx(0)
              .in("Frame1")
              .at(120, 480, 1800, 375)
              .text("训练模式")
              .back(0x80C0FF));
    d.add(option("Option1")
              .idx(1)
              .in("Frame1")
              .at(120, 960, 1800, 375)
              .text("考试模式")
              .back(0x80C0FF));
    d.add(option("Option2")
              .at(5400, 1200, 2895, 465)
              .text("中国特色社会主义事业的依靠力量和领导核心")
              .font(faces::Song, 9, true));
    d.add(checkBox("Check1").at(2640, 1200, 1500, 375).text("复选"));
    d.add(textBox("Text1").at(120, 2880, 3000, 375).text("单行"));
    d.add(textBox("Text2")
              .at(3240, 2880, 3000, 1500)
              .text("第一行\r\n第二行")
              .multiLineText()
              .center());
    d.add(textBox("Text3").at(6360, 2880, 2400, 375).text("只读").readOnly());
    d.add(comboBox("Combo1").at(120, 4560, 2895, 360).text("Combo1"));
    d.add(listBox("List1").at(3240, 4560, 2400, 1200));
    d.add(rectangle("Line", 1, 6000, 4560, 8760, 5760));
    d.add(timer("Timer1", 40, false));
    // The menu's name "popmenu" is the one PopupMenu opens from Text2's mouse-down handler.
    d.menus.push_back(MenuDesign{"popmenu", "快捷菜单", {{"neirong", "内容不可复制"}}});
    return d;
}

}  // namespace

SampleScreen::SampleScreen(exam::Program& program) : Screen(program, "Sample", sampleDesign()) {
    onIndexedClick("Command1", [this](int i) { buttonClicks.push_back(i); });
    onClick("Command2", [this] {
        ctl("Label1").setCaption("已改变");
        ctl("Label1").setBackColor(0x00FF00);
        ctl("Text2").setFontSize(10);
        ctl("Text2").setAlignment(exam::Align::Left);
        ctl("Text1").setText("甲\r\n乙");
        // Only the third Command1 (index 2) is disabled; indices 0 and 1 stay clickable.
        ctl("Command1", 2).setEnabled(false);
    });
    // The reply is kept in lastAnswer so a test that answers the box can check which button came
    // back.
    onClick("Command3", [this] { lastAnswer = MsgBox("确定要交卷吗？", 33, ""); });
    onIndexedClick("Option1", [this](int i) { optionClicks.push_back(i); });
    onClick("Check1", [this] { ++checkClicks; });
    onClick("List1", [this] { ++listClicks; });
    onClick("Combo1", [this] { ++comboClicks; });
    onClick("Label3", [this] { ++labelClicks; });
    on("Text2", exam::EventKind::MouseDown, [this](const exam::EventArgs& a) {
        mouseDowns.push_back(a);
        // Every mouse-down is recorded first; only button 2 goes on to the disable, enable and
        // popup steps.
        if (a.button != 2) return;
        // The copy guard's way: off and on again, then the screen's own menu.
        ctl("Text2").setEnabled(false);
        ctl("Text2").setEnabled(true);
        PopupMenu("popmenu");
    });
    on("Timer1", exam::EventKind::Timer, [this](const exam::EventArgs&) {
        // The count goes up before the caption is built, so the third tick shows 第3次.
        ++ticks;
        ctl("Label1").setCaption("第" + std::to_string(ticks) + "次");
    });
}

void SampleScreen::Form_Load() {
    // Code selects and fills: each must raise its Click exactly once.
    ctl("Option1", 0).setValue(true);
    for (const char* item : {"全真模拟考试试题(一)", "全真模拟考试试题(二)", "历年真题荟萃(一)"}) {
        ctl("Combo1").addItem(item);
        ctl("List1").addItem(item);
    }
    ctl("Combo1").setText("全真模拟考试试题(一)");
    // Index 1 selects the second of the three items just added.
    ctl("List1").setListIndex(1);
}

// frontEnd is declared before program, so it is already constructed when program{frontEnd} takes
// it. attach comes last, after both screens are registered.
Desk::Desk(zk::desktop::IconSet icon) : frontEnd(icon) {
    frontEnd.setEndAction([this] { ++endings; });
    // The factory ignores its string argument and always builds the same screen.
    program.registerScreen("Sample", [](exam::Program& p, const std::string&) {
        return std::make_unique<SampleScreen>(p);
    });
    program.registerScreen("Other", [](exam::Program& p, const std::string&) {
        exam::ScreenDesign d;
        d.caption = "另一个";
        d.add(exam::label("Label1").at(120, 120, 2000, 255).text("另一个窗口"));
        return std::make_unique<exam::Screen>(p, "Other", d);
    });
    frontEnd.attach(program);
}

void settle(int ms) {
    // Deferred deletes are sent explicitly on both sides of the wait, so objects dropped with
    // deleteLater before or during it are gone when settle returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void restoreAndWait(QWidget& window) {
    const QRect free = window.screen()->availableGeometry();
    // Maximised as the learner sees it first: the platform may be still on
    // its way there, and would come there after the restore.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return window.isMaximized() && window.frameGeometry() == free;
    })) << "the window is not maximised";
    const QSize maximised = window.size();
    // Restored, it comes back to the size it had before, where the platform
    // takes it (made to fit the free area): until then it may stand at its
    // maximised size, which is inside that area too.
    const bool sizeShowsIt = window.normalGeometry().size() != maximised;
    window.showNormal();
    const bool restored = QTest::qWaitFor([&] {
        return !window.isMaximized() && free.contains(window.frameGeometry()) &&
               (!sizeShowsIt || window.size() != maximised);
    });
    EXPECT_TRUE(restored) << "restored, the window stands at " << window.frameGeometry().x() << ","
                          << window.frameGeometry().y() << ", " << window.width() << "x"
                          << window.height();
    settle(100);
}

void whenMessageBoxOpens(std::function<void(QMessageBox&)> act) {
    // The timer and the clock live on the heap and are freed by the lambda once it stops. It polls
    // every 10 ms, so it runs inside the box's own modal loop, and it gives up after 10 s.
    auto* poll = new QTimer;
    auto* started = new QElapsedTimer;
    started->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, started, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box && started->elapsed() < 10000) return;
        poll->stop();
        poll->deleteLater();
        delete started;
        if (box) act(*box);  // otherwise no box came, and the test says so
    });
    poll->start(10);
}

}  // namespace zk::testing
