// What the learner types is never lost to the program's own writing: a text
// written by code is one undoable step of the box. A box entered by Tab has
// its whole text selected. Option dots and check squares scale with their
// window, as the fonts do.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <memory>

#include "catalog/catalog.h"
#include "real_program.h"
#include "sample_screen.h"

using zk::desktop::ScreenWindow;
using zk::testing::Desk;
using zk::testing::settle;

namespace {

// ---------------------------------------------------------------- helpers

QString shown(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    return qobject_cast<QTextEdit*>(box)->toPlainText();
}

QString selected(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->selectedText();
    return qobject_cast<QTextEdit*>(box)->textCursor().selectedText();
}

// Chinese arrives as an input method's commit, as it does from a learner's
// input method; QTest's key clicks carry Latin-1 only.
void commitText(QWidget* box, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

void pressCtrlZ(QWidget* box) { QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); }

// The learner replaces the whole text of the box with `text`.
void typeOver(QWidget* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
    } else {
        qobject_cast<QTextEdit*>(box)->selectAll();
    }
    commitText(box, text);
}

// "撤销" from the box's own edit menu.
void undoFromEditMenu(QWidget* box) {
    std::unique_ptr<QMenu> menu;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        menu.reset(line->createStandardContextMenu());
    } else {
        menu.reset(qobject_cast<QTextEdit*>(box)->createStandardContextMenu());
    }
    QAction* undo = nullptr;
    for (QAction* a : menu->actions()) {
        const QString text = a->text();
        if (text.contains(QStringLiteral("撤销")) || text.contains(QStringLiteral("撤消")) ||
            text.contains(QStringLiteral("Undo"))) {
            undo = a;
        }
    }
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled()) << "nothing to undo";
    undo->trigger();
}

// The essay drill on section "需求分析和系统逻辑模型的建立", question 3,
// whose "答案" writes a four-line model answer into the answer box.
struct EssayDesk : zk::testing::RealProgram {
    EssayDesk() {
        program.start(catalog::PracticeStartScreen);
        program.click("Form59", "Command5");
        program.click("Form60", "Optton", 4);
        program.pickText("Form60", "List1", -1, "需求分析和系统逻辑模型的建立");
        program.click("Form60", "Command2");
        for (int i = 0; i < 3; ++i) program.click("Form26", "cmd", 1);
        settle();
    }

    exam::Screen& essay() { return program.screen("Form26"); }
    ScreenWindow* window() { return frontEnd.window("Form26"); }
    QTextEdit* answerBox() { return qobject_cast<QTextEdit*>(window()->controlWidget("Text2")); }
    QPushButton* keyButton() {
        return qobject_cast<QPushButton*>(window()->controlWidget("Command3"));
    }
};

const char* const ModelAnswerStart = "  （1）‘D1’是收发数据文件";

}  // namespace

// ---------------------------------------------------------------- text written by code

TEST(InputBoxes, AModelAnswerOverTheLearnersOwnIsUndoneByCtrlZ) {
    EssayDesk desk;
    ASSERT_NE(desk.window(), nullptr);
    QTextEdit* box = desk.answerBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(desk.essay().ctl("Text1").text().starts_with("   3."));

    const QString mine = QString::fromUtf8("我的答案：\n先画顶层图");
    typeOver(box, mine);
    EXPECT_EQ(desk.essay().ctl("Text2").text(), "我的答案：\r\n先画顶层图");

    QTest::mouseClick(desk.keyButton(), Qt::LeftButton);
    EXPECT_TRUE(shown(box).startsWith(QString::fromUtf8(ModelAnswerStart)))
        << "the model answer still takes the box's place";
    EXPECT_TRUE(desk.essay().ctl("Text2").text().starts_with(ModelAnswerStart));

    box->setFocus(Qt::MouseFocusReason);
    pressCtrlZ(box);
    EXPECT_EQ(shown(box), mine);
    EXPECT_EQ(desk.essay().ctl("Text2").text(), "我的答案：\r\n先画顶层图")
        << "the screen holds what the box shows";

    // The model answer comes back with the redo key, and goes again with
    // the edit menu's "撤销".
    QTest::keySequence(box, QKeySequence::Redo);
    EXPECT_TRUE(shown(box).startsWith(QString::fromUtf8(ModelAnswerStart)));
    EXPECT_TRUE(desk.essay().ctl("Text2").text().starts_with(ModelAnswerStart));
    undoFromEditMenu(box);
    EXPECT_EQ(desk.essay().ctl("Text2").text(), "我的答案：\r\n先画顶层图");
}

// In a single-line and in a multi-line box: code writes over the learner's
// text, the learner goes on typing; each Ctrl+Z takes back one step, the
// learner's last typing first, then the code's text; the screen follows.
TEST(InputBoxes, TextWrittenByCodeIsOneStepOfTheBoxesUndo) {
    struct Case {
        const char* box;
        const char* written;  // as the screen layer holds it
        QString writtenShown;
    };
    const Case cases[] = {
        {"Text1", "程序写的", QString::fromUtf8("程序写的")},
        {"Text2", "程序写的\r\n第二行", QString::fromUtf8("程序写的\n第二行")},
        // Code that empties a box (the next question's answer box).
        {"Text1", "", QString()},
        {"Text2", "", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- \"" + c.written + "\"");
        Desk desk;
        desk.program.start("Sample");
        auto& s = desk.sample();
        QWidget* box = desk.window()->controlWidget(c.box);
        ASSERT_NE(box, nullptr);

        typeOver(box, QString::fromUtf8("学员的"));
        QTest::keyClicks(box, "abc");
        ASSERT_EQ(s.ctl(c.box).text(), "学员的abc");

        desk.program.runCode([&] { s.ctl(c.box).setText(c.written); });
        EXPECT_EQ(shown(box), c.writtenShown);
        EXPECT_EQ(s.ctl(c.box).text(), c.written) << "no echo changes the screen's text";

        // Typed right after the written text, where a line edit would add it
        // to the step before.
        box->setFocus(Qt::MouseFocusReason);
        if (auto* edit = qobject_cast<QTextEdit*>(box)) edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, "z");
        pressCtrlZ(box);
        EXPECT_EQ(shown(box), c.writtenShown) << "the learner's own typing goes first";
        EXPECT_EQ(s.ctl(c.box).text(), c.written);
        pressCtrlZ(box);
        EXPECT_EQ(shown(box), QString::fromUtf8("学员的abc"));
        EXPECT_EQ(s.ctl(c.box).text(), "学员的abc");
    }
}

// The text a box opens with is where it starts from: Ctrl+Z does not empty
// a box the learner has not touched.
TEST(InputBoxes, TheFirstTextOfABoxIsNotUndone) {
    Desk desk;
    desk.program.start("Sample");
    for (const char* name : {"Text1", "Text2"}) {
        QWidget* box = desk.window()->controlWidget(name);
        const QString before = shown(box);
        ASSERT_FALSE(before.isEmpty());
        box->setFocus(Qt::MouseFocusReason);
        pressCtrlZ(box);
        EXPECT_EQ(shown(box), before) << name;
    }
}

TEST(InputBoxes, UndoFromTheEditMenuOfASingleLineBox) {
    Desk desk;
    desk.program.start("Sample");
    auto& s = desk.sample();
    QWidget* box = desk.window()->controlWidget("Text1");
    typeOver(box, QString::fromUtf8("学员的"));
    desk.program.runCode([&] { s.ctl("Text1").setText("程序写的"); });
    undoFromEditMenu(box);
    EXPECT_EQ(shown(box), QString::fromUtf8("学员的"));
    EXPECT_EQ(s.ctl("Text1").text(), "学员的");
}

// ---------------------------------------------------------------- entering a box

// The control before and after `box` in its window's Tab order.
QWidget* tabNeighbour(QWidget* box, bool next) {
    QWidget* w = box;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w != box && (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() ||
                          !w->isEnabled() || w->focusProxy()));
    return w;
}

TEST(InputBoxes, TabOrShiftTabIntoABoxSelectsItsWholeText) {
    for (const char* name : {"Text1", "Text2"}) {
        SCOPED_TRACE(name);
        Desk desk;
        desk.program.start("Sample");
        auto* w = desk.window();
        QApplication::setActiveWindow(w);
        QWidget* box = w->controlWidget(name);
        const QString whole = shown(box);

        QWidget* before = tabNeighbour(box, false);
        ASSERT_NE(before, box);
        before->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(selected(box).replace(QChar::ParagraphSeparator, '\n'), whole);

        // Typing replaces the whole text instead of splitting it.
        QTest::keyClicks(box, "xyz");
        EXPECT_EQ(desk.sample().ctl(name).text(), "xyz");

        QWidget* after = tabNeighbour(box, true);
        after->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(selected(box), QString("xyz"));

        // A click puts the cursor where it lands, selecting nothing.
        after->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
        if (auto* edit = qobject_cast<QTextEdit*>(box)) {
            QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        }
        EXPECT_EQ(selected(box), QString());
    }
}

// On the examination paper, Tab from one answer blank to the next selects
// the word written there, whichever way the paper's Tab order runs.
TEST(InputBoxes, TabBetweenThePapersBlanksSelectsTheWordInTheNext) {
    zk::testing::RealProgram real;
    zk::desktop::FrontEnd& frontEnd = real.frontEnd;
    real.program.start(catalog::StartScreen);
    zk::testing::walkToPaper(real.program);
    settle();
    ScreenWindow* paper = frontEnd.window("Form28");
    ASSERT_NE(paper, nullptr);
    QApplication::setActiveWindow(paper);
    const auto answerBox = [paper](QWidget* w) {
        auto* box = qobject_cast<QTextEdit*>(w);
        return box && box->isVisibleTo(paper) && box->isEnabled() && !box->isReadOnly() ? box
                                                                                        : nullptr;
    };
    QTextEdit* from = nullptr;
    QTextEdit* to = nullptr;
    for (const auto& c : paper->examScreen().controls()) {
        QTextEdit* box = answerBox(paper->controlWidget(c.key()));
        if (box && (to = answerBox(tabNeighbour(box, true)))) {
            from = box;
            break;
        }
    }
    ASSERT_TRUE(from && to) << "no two answer blanks follow each other";

    to->setFocus(Qt::MouseFocusReason);
    commitText(to, QString::fromUtf8("informations"));
    from->setFocus(Qt::MouseFocusReason);
    commitText(from, QString::fromUtf8("were"));
    QTest::keyClick(from, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), to);
    EXPECT_EQ(selected(to), QString("informations"));
    QTest::keyClicks(to, "information");
    EXPECT_EQ(shown(to), QString("information")) << "the word replaced, not split";

    QTest::keyClick(to, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), from);
    EXPECT_EQ(selected(from), QString("were"));
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_EQ(selected(from), QString()) << "only the blank being typed in shows a selection";
    settle();
}

// ---------------------------------------------------------------- scaled indicators

namespace {

// A resizable window with an option button and a check box without
// captions: all they draw is their dot and square.
void registerScalableScreen(exam::Program& program) {
    program.registerScreen("Scalable", [](exam::Program& p, const std::string&) {
        exam::ScreenDesign d;
        d.caption = "可缩放";
        d.clientWidth = 3000;
        d.clientHeight = 1500;
        d.add(exam::option("Option1").at(120, 120, 1200, 375).back(0xFFFFFF));
        d.add(exam::checkBox("Check1").at(120, 720, 1200, 375).back(0xFFFFFF));
        return std::make_unique<exam::Screen>(p, "Scalable", d);
    });
}

// The box around every pixel that is not the button's white background.
QRect drawnPart(QWidget* button) {
    const QImage image = button->grab().toImage();
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (QColor(image.pixel(x, y)).lightness() < 235) drawn |= QRect(x, y, 1, 1);
        }
    }
    return drawn;
}

// The indicator's place as the style lays it out for the button.
QRect indicatorRect(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    return button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
}

}  // namespace

TEST(InputBoxes, OptionDotsAndCheckSquaresScaleWithTheirWindow) {
    Desk desk;
    registerScalableScreen(desk.program);
    desk.program.start("Scalable");
    ScreenWindow* w = desk.window("Scalable");
    ASSERT_NE(w, nullptr);
    auto* option = desk.widget<QRadioButton>("Option1", "Scalable");
    auto* check = desk.widget<QCheckBox>("Check1", "Scalable");
    ASSERT_TRUE(option && check);
    check->setChecked(true);
    option->setChecked(true);
    const QSize design = w->size();
    settle();
    ASSERT_EQ(w->scale(), 1.0);
    const QRect dot = drawnPart(option), square = drawnPart(check);
    const QRect dotPlace = indicatorRect(option), squarePlace = indicatorRect(check);
    ASSERT_GT(dot.width(), 4);
    ASSERT_GT(square.width(), 4);

    for (double factor : {2.0, 3.0, 0.8}) {
        SCOPED_TRACE(factor);
        w->resize(QSize(int(design.width() * factor), int(design.height() * factor)));
        settle();
        ASSERT_NEAR(w->scale(), factor, 0.01);
        EXPECT_NEAR(indicatorRect(option).width(), dotPlace.width() * factor, 1.0);
        EXPECT_NEAR(indicatorRect(check).height(), squarePlace.height() * factor, 1.0);
        // What is drawn grows with its place, and stays within the button.
        const QRect scaledDot = drawnPart(option), scaledSquare = drawnPart(check);
        EXPECT_NEAR(scaledDot.width(), dot.width() * factor, 2.0 * std::max(1.0, factor));
        EXPECT_NEAR(scaledDot.height(), dot.height() * factor, 2.0 * std::max(1.0, factor));
        EXPECT_NEAR(scaledSquare.width(), square.width() * factor, 2.0 * std::max(1.0, factor));
        EXPECT_TRUE(option->rect().contains(scaledDot));
        EXPECT_TRUE(check->rect().contains(scaledSquare));
    }

    w->resize(design);
    settle();
    EXPECT_EQ(w->scale(), 1.0);
    EXPECT_EQ(drawnPart(option), dot) << "back at design size, the design's dot";
}

// The mode selection, enlarged: its option buttons' dots grow with their
// captions' fonts, so dot and caption keep their proportion.
TEST(InputBoxes, ModeSelectionDotsKeepTheirProportionToTheCaptions) {
    zk::testing::RealProgram real;
    zk::desktop::FrontEnd& frontEnd = real.frontEnd;
    exam::Program& program = real.program;
    program.start(catalog::StartScreen);
    program.click("Form1", "Command4");
    settle();
    ScreenWindow* w = frontEnd.window("Form21");
    ASSERT_NE(w, nullptr);
    auto* option = qobject_cast<QRadioButton*>(w->controlWidget("Option1(0)"));
    ASSERT_NE(option, nullptr);
    const double dotPerPoint = indicatorRect(option).width() / option->font().pointSizeF();
    w->resize(w->size() * 2);
    settle();
    ASSERT_NEAR(w->scale(), 2.0, 0.01);
    EXPECT_NEAR(indicatorRect(option).width() / option->font().pointSizeF(), dotPerPoint,
                dotPerPoint * 0.1);
    settle();
}
