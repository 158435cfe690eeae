// No text is cut off by its control. Every text the banks and screens write
// into a caption is brought there the way a learner brings it, through the
// screen layer, and the real front end's layout is checked as drawn: every
// line within the control (or within the reach of its scroll bar), at no
// less than three quarters of the design size, lines of a wrapped caption at
// least the face's own line spacing apart. Frame captions are not covered
// by the controls inside their frames, unless the design covers them. A
// combo box's text stands whole beside its arrow.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "catalog/catalog.h"
#include "desktop/views/caption_label.h"
#include "desktop/views/fitting_items.h"
#include "desktop/views/look.h"
#include "practice/chapter_outline.h"
#include "practice/drill_bank.h"
#include "practice/section_overviews.h"
#include "practice/written_answer.h"
#include "quiz/chapter_bank.h"
#include "quiz/other_course_cell_bank.h"
#include "quiz/quiz_card_layout.h"
#include "quiz/quiz_chapters.h"
#include "real_program.h"
#include "sample_screen.h"
#include "text_fit_checks.h"

using zk::desktop::CaptionHolder;
using zk::desktop::CaptionLayout;
using zk::desktop::ScreenWindow;
using zk::testing::boxFault;
using zk::testing::captionFault;
using zk::testing::comboFault;
using zk::testing::Ink;
using zk::testing::inkOf;
using zk::testing::paintNow;
using zk::testing::settle;

namespace {

// Texts as a control shows them: lines end in LF alone.
std::string shownText(std::string_view text) {
    std::string s(text);
    for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;) s.erase(at, 1);
    return s;
}

// A list's items, one a line.
QString itemsOf(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items.join(QLatin1Char('\n'));
}

QString itemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items.join(QLatin1Char('\n'));
}

QString captionText(QWidget* w) {
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* box = qobject_cast<QTextEdit*>(w)) return box->toPlainText();
    if (auto* list = qobject_cast<QListWidget*>(w)) return itemsOf(list);
    return {};
}

// The real program in the real front end, whose every caption on view is
// checked after each step of a walk.
struct Walk : zk::testing::RealProgram {
    zk::testing::BoxCloser closer;
    std::vector<std::string> faults;
    std::vector<std::string> seen;  // every text checked, as shown
    std::set<std::string> checked;  // control, text and size already checked

    // Starts the program on `name`; false for a screen whose load step
    // reaches one that is not registered.
    bool startedOn(const std::string& name) {
        try {
            program.start(name);
        } catch (const std::logic_error&) {
            return false;
        }
        return true;
    }

    void check() {
        settle();
        for (const std::string& name : program.screenNames()) {
            ScreenWindow* window = frontEnd.window(name);
            if (!window || !window->isVisible()) continue;
            for (const auto& control : window->examScreen().controls())
                checkControl(*window, control);
        }
    }

    void checkControl(ScreenWindow& window, const exam::Control& control) {
        QWidget* w = window.controlWidget(control.key());
        if (!w || !w->isVisibleTo(&window)) return;
        const QString text = captionText(w);
        auto* combo = qobject_cast<QComboBox*>(w);
        const QString items = combo ? itemsOf(combo) : QString();
        if (text.trimmed().isEmpty() && items.isEmpty()) return;
        const std::string where = window.objectName().toStdString() + "." + control.key();
        const std::string key = where + "\n" + text.toStdString() + "\n" + items.toStdString() +
                                "\n" + std::to_string(w->width()) + "x" +
                                std::to_string(w->height()) + "\n" +
                                std::to_string(w->font().pointSizeF());
        if (!checked.insert(key).second) return;
        seen.push_back(text.toStdString());
        std::string fault;
        if (auto* holder = dynamic_cast<CaptionHolder*>(w)) {
            fault = captionFault(w, *holder);
        } else if (auto* box = qobject_cast<QTextEdit*>(w)) {
            fault = boxFault(box);
        } else if (combo && combo->lineEdit()) {
            fault = comboFault(combo);
            if (fault.empty()) fault = zk::testing::comboListFault(combo);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            fault = zk::testing::listFault(list);
        }
        // A list's items are named by its fault.
        const std::string shown =
            qobject_cast<QListWidget*>(w) ? "" : " \"" + text.toStdString() + "\"";
        if (!fault.empty()) faults.push_back(where + shown + ": " + fault);
    }

    void click(std::string_view screen, std::string_view control, int index = -1) {
        program.click(screen, control, index);
        check();
    }
    void pickText(std::string_view screen, std::string_view control, std::string_view item) {
        program.pickText(screen, control, -1, item);
        check();
    }
    // "下一题" until the counter stands still at the end of the set.
    void stepThrough(std::string_view screen, std::string_view next, int index) {
        for (int guard = 0; guard < 200; ++guard) {
            const int before = program.data().questionNumber();
            click(screen, next, index);
            if (program.data().questionNumber() <= before) return;
        }
    }

    bool wasSeen(std::string_view text) const {
        const std::string shown = shownText(text);
        return std::find(seen.begin(), seen.end(), shown) != seen.end();
    }
    bool seenWithin(std::string_view part) const {
        const std::string shown = shownText(part);
        return std::any_of(seen.begin(), seen.end(), [&](const std::string& s) {
            return s.find(shown) != std::string::npos;
        });
    }

    void expectWhole() const {
        std::string report;
        for (std::size_t i = 0; i < faults.size() && i < 30; ++i) report += faults[i] + "\n";
        EXPECT_TRUE(faults.empty()) << faults.size() << " texts not shown whole:\n" << report;
    }
};

void expectSeen(const Walk& walk, std::string_view what, std::string_view text) {
    EXPECT_TRUE(walk.wasSeen(text)) << what << " never reached its control: " << text;
}

}  // namespace

// Every quiz question and option in the quiz screen, every chapter of its
// picker; then the other course's questions that the review's number cells
// show.
TEST(TextFit, EveryQuizQuestionShowsWhole) {
    Walk walk;
    walk.program.start(catalog::PracticeStartScreen);
    walk.click("Form59", "Command2");
    for (const quiz::ChapterEntry& chapter : quiz::QuizChapters) {
        walk.pickText("Form4", "Combo1", chapter.name);
        for (int k = 1; k <= chapter.questionCount; ++k) walk.click("Form4", "cmd", 1);
    }
    walk.click("Form4", "Command1");  // "评析": on to the review
    ASSERT_NE(walk.frontEnd.window("Form3"), nullptr);
    for (const quiz::OtherCourseChapter& chapter : quiz::otherCourseCellBank()) {
        walk.program.runCode([&] {
            walk.program.screen("Form3").ctl("Label2").setCaption(std::string(chapter.name));
        });
        const int count = std::min<int>(int(chapter.entries.size()), quiz::CardColumns);
        for (int k = 1; k <= count; ++k) walk.click("Form3", quiz::card::reviewNumberCell(k));
    }
    walk.expectWhole();

    for (const quiz::QuizChapter& chapter : quiz::chapterBank()) {
        const int count = std::min<int>(int(chapter.questions.size()), quiz::CardColumns);
        for (int k = 0; k < count; ++k) {
            const quiz::QuizQuestion& q = chapter.questions[std::size_t(k)];
            expectSeen(walk, chapter.name, q.text);
            for (auto option : {q.optionA, q.optionB, q.optionC, q.optionD}) {
                expectSeen(walk, chapter.name, option);
            }
        }
    }
    for (const quiz::OtherCourseChapter& chapter : quiz::otherCourseCellBank()) {
        for (const quiz::OtherCourseEntry& entry : chapter.entries) {
            if (!entry.question.empty()) {
                EXPECT_TRUE(walk.seenWithin(entry.question))
                    << chapter.name << ": " << entry.question;
            }
        }
    }
}

// Every chapter and section of chapter study, launched into its drill as the
// learner does, and from there every drill of every type: each question and
// option, each caption, prompt and notice.
TEST(TextFit, EveryDrillQuestionAndCaptionShowsWhole) {
    Walk walk;
    walk.program.start(catalog::PracticeStartScreen);
    walk.click("Form59", "Command1");
    const auto& outline = practice::chapterOutline();
    for (int c = 0; c < practice::ChapterCount; ++c) {
        const std::string_view drill = c <= practice::LastChapterOfFirstDrill ? "Form6" : "Form8";
        for (std::size_t s = 0; s < outline[std::size_t(c)].sections.size(); ++s) {
            walk.click("Form2", "Optton", c);
            walk.program.pick("Form2", "List1", -1, int(s));
            walk.click("Form2", "Command1");
            walk.stepThrough(drill, "cmd", 1);
            walk.pickText(drill, "Combo3", "多项选择题");
            walk.stepThrough("Form5", "Command1", 1);
            walk.pickText("Form5", "Combo3", "简答题");
            walk.stepThrough("Form7", "cmd", 1);
            walk.pickText("Form7", "Combo3", "论述题");
            walk.stepThrough("Form26", "cmd", 1);
            walk.click("Form26", "Command8");  // "返回" to chapter study
        }
    }
    // The written-answer drills of the other course, through their chooser.
    walk.click("Form2", "Command3");
    walk.click("Form59", "Command5");
    exam::Screen& chooser = walk.program.screen("Form60");
    for (int c = 0; c < 9; ++c) {
        walk.click("Form60", "Optton", c);
        const int sections = chooser.ctl("List1").listCount();
        for (int s = 0; s < sections; ++s) {
            walk.program.pick("Form60", "List1", -1, s);
            walk.click("Form60", "Command1");
            walk.stepThrough("Form7", "cmd", 1);
            walk.click("Form7", "Command8");
            if (!chooser.ctl("Command2").enabled()) continue;
            walk.click("Form60", "Command2");
            walk.stepThrough("Form26", "cmd", 1);
            walk.click("Form26", "Command8");
        }
    }
    walk.expectWhole();

    // Every overview that a listed section shows: the first for its chapter
    // and position.
    std::set<std::pair<int, int>> shownOverviews;
    for (const practice::SectionOverview& overview : practice::sectionOverviews()) {
        const auto& sections = outline[std::size_t(overview.chapterOption)].sections;
        if (overview.listIndex >= int(sections.size())) continue;
        if (!shownOverviews.insert({overview.chapterOption, overview.listIndex}).second) continue;
        expectSeen(walk, "overview", overview.text);
    }
    for (const practice::Chapter& chapter : outline) {
        expectSeen(walk, "chapter", chapter.caption);
        for (std::string_view section : chapter.sections) expectSeen(walk, "section", section);
    }
    for (const auto* bank : {&practice::firstSingleChoiceDrill(),
                             &practice::secondSingleChoiceDrill(), &practice::multipleChoiceDrill(),
                             &practice::shortAnswerDrill(), &practice::essayDrill()}) {
        for (const practice::DrillSection& section : *bank) {
            for (const practice::DrillQuestion& q : section.questions) {
                expectSeen(walk, section.section, q.text);
                for (std::string_view option : q.options) {
                    if (!option.empty()) expectSeen(walk, section.section, option);
                }
            }
        }
    }
}

// The examination paper part by part, and every screen as it opens.
TEST(TextFit, EveryScreenAndPaperPartShowsWhole) {
    {
        Walk walk;
        walk.program.start(catalog::StartScreen);
        walk.click("Form1", "Command4");
        walk.click("Form21", "Option1", 1);
        walk.click("Form21", "Command4");
        walk.click("Form10", "Command2");
        for (int part = 1; part <= 7; ++part) walk.click("Form28", "Command1", 1);
        walk.expectWhole();
    }
    const std::vector<std::string> names = zk::testing::registeredScreenNames();
    for (const std::string& name : names) {
        Walk walk;
        if (!walk.startedOn(name)) continue;
        walk.check();
        walk.expectWhole();
    }
}

// The question that needs eight lines where its label holds about four: at
// the least size, from its first line, with a scroll bar and the wheel that
// reach its last.
TEST(TextFit, AQuestionTooLongForItsLabelScrolls) {
    Walk walk;
    walk.program.start(catalog::PracticeStartScreen);
    walk.click("Form59", "Command2");
    walk.pickText("Form4", "Combo1", "系统实施");
    for (int k = 1; k <= 25; ++k) walk.program.click("Form4", "cmd", 1);
    settle();
    auto* label = dynamic_cast<zk::desktop::CaptionLabel*>(
        walk.frontEnd.window("Form4")->controlWidget("Label1"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->text().indexOf(QStringLiteral("N=N-10")), -1);
    paintNow(label);
    QScrollBar* bar = label->captionScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisibleTo(label));
    EXPECT_LE(bar->width(), 12) << "a slim bar";
    EXPECT_NEAR(label->captionLayout().drawnFont().pointSizeF(),
                label->font().pointSizeF() * zk::desktop::LeastCaptionShrink, 0.01);
    EXPECT_EQ(bar->value(), 0) << "shown from its first line";
    EXPECT_EQ(zk::testing::wholeLinesFault(label), "");

    const QImage top = label->grab().toImage();
    const auto turn = [&](int delta) {
        QWheelEvent wheel(QPointF(20, 20), label->mapToGlobal(QPointF(20, 20)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(label, &wheel);
    };
    // Small turns move it on by the whole lines they come to together.
    const int line = bar->singleStep();
    turn(-20);
    EXPECT_EQ(bar->value(), 0) << "half a line is no line yet";
    turn(-20);
    EXPECT_EQ(bar->value(), line) << "comes to rest a whole line on";
    // The slider let go of between lines comes to rest at the nearest.
    bar->setSliderDown(true);
    bar->setValue(line + line / 3);
    bar->setSliderDown(false);
    EXPECT_EQ(bar->value(), line);
    turn(-120 * 10);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the wheel reaches the last line";
    EXPECT_EQ(bar->maximum() % line, 0) << "the last line at the foot, the others whole above it";
    EXPECT_NE(label->grab().toImage(), top);

    // Shown again, it starts again from its first line.
    walk.program.click("Form4", "cmd", 0);
    walk.program.click("Form4", "cmd", 1);
    settle();
    paintNow(label);
    ASSERT_NE(label->captionScrollBar(), nullptr);
    EXPECT_EQ(label->captionScrollBar()->value(), 0);
}

// An item wider than its list is drawn smaller, and where even the least
// size is too wide, wrapped onto further lines of a taller item; in a list
// box and in the list a combo box opens alike.
TEST(TextFit, AListItemTooWideIsDrawnSmallerThenWrapped) {
    zk::desktop::installFontSubstitutions();
    const QFont song = zk::desktop::toQFont({exam::faces::Song, 12, false, false});
    const QString shortItem = QString::fromUtf8("社会主义初级阶段");
    const QString longItem =
        QString::fromUtf8("构建社会主义和谐社会的指导思想、基本原则和目标任务");
    const double em = QFontInfo(song).pixelSize();
    const double natural = QFontMetricsF(song).horizontalAdvance(longItem);
    struct Case {
        const char* what;
        double widthShare;  // the list's inside, as a share of the long item
        bool smaller;
        bool wrapped;
    };
    const Case cases[] = {
        {"whole at the design size", 1.1, false, false},
        {"a little too wide: smaller", 0.9, true, false},
        {"too wide even at the least size: wrapped", 0.4, true, true},
    };
    for (const Case& c : cases) {
        QListWidget list;
        list.setFont(song);
        zk::desktop::fitItems(list);
        list.addItems({shortItem, longItem, shortItem});
        const int frame = 2 * list.frameWidth() + 8;  // room for the items' margins
        list.resize(int(natural * c.widthShare) + frame, 300);
        list.show();
        settle();
        EXPECT_EQ(zk::testing::listFault(&list), "") << c.what;
        const QRect item = list.visualRect(list.model()->index(1, 0));
        const QRect plain = list.visualRect(list.model()->index(0, 0));
        EXPECT_EQ(item.height() > plain.height(), c.wrapped) << c.what;
        // As drawn: the item's ink within the list, one band of it a line.
        const QImage drawn = list.viewport()->grab(item).toImage();
        int bands = 0;
        bool inBand = false;
        int right = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < drawn.width(); ++x) {
                if (qGray(drawn.pixel(x, y)) < 128) {
                    ink = true;
                    right = std::max(right, x + 1);
                }
            }
            bands += ink && !inBand ? 1 : 0;
            inBand = ink;
        }
        EXPECT_EQ(bands > 1, c.wrapped) << c.what << ": " << bands << " lines of ink";
        EXPECT_LE(right, list.viewport()->width()) << c.what;
        EXPECT_GT(right, 0.9 * (c.smaller ? list.viewport()->width() - 8 : natural)) << c.what;

        zk::desktop::FittingComboBox combo(nullptr);
        combo.setFont(song);
        combo.setEditable(true);
        combo.addItems({shortItem, longItem, shortItem});
        combo.resize(list.width(), int(2 * em));
        combo.show();
        settle();
        EXPECT_EQ(zk::testing::comboListFault(&combo), "") << c.what;
    }
}

// Where a control of the frame covers the caption at the design's own place
// and size, in twips: the caption 8 design pixels in, one em of its font
// high, an em across for each ideograph and half an em for other characters.
bool coveredInDesign(const exam::Screen& screen, const exam::Control& frame) {
    const int em = int(std::lround(frame.font.size * 20));
    int halfEms = 0;
    for (const char32_t c : QString::fromStdString(frame.text).toUcs4())
        halfEms += c >= 0x2E80 ? 2 : 1;
    const QRect caption(8 * zk::desktop::TwipsPerPixel, 0, halfEms * em / 2, em);
    return std::any_of(screen.controls().begin(), screen.controls().end(), [&](const auto& c) {
        return c.design->container == frame.key() &&
               QRect(c.left, c.top, c.width, c.height).contains(caption);
    });
}

// The frame's pixels in `area`, drawn with its visible direct children
// except `kept` hidden, or (with `kept` null) with only `hiddenAlone` hidden.
QImage frameDrawn(QWidget* frame, const QRect& area, QWidget* kept,
                  QWidget* hiddenAlone = nullptr) {
    std::vector<QWidget*> hidden;
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool hide = kept ? child != kept : child == hiddenAlone;
        if (hide && child->isVisible()) {
            child->hide();
            hidden.push_back(child);
        }
    }
    const QImage image = frame->grab(area).toImage();
    for (QWidget* child : hidden) child->show();
    return image;
}

// A frame's caption that a control of the frame covers in the design stays
// covered: the training result's placeholder "Frame1" under the inner frame
// that stands at its corner. Every other caption is drawn whole, its band
// holding none of its controls' pixels, also where our taller faces bring
// the controls below it into its height (chapter study's "选择学习章节").
TEST(TextFit, FrameCaptionsAreDrawnWholeUnlessTheDesignCoversThem) {
    std::map<std::string, bool> covered;  // screen.frame: covered by the design
    int reachedInto = 0;
    const std::vector<std::string> names = zk::testing::registeredScreenNames();
    for (const std::string& name : names) {
        Walk walk;
        if (!walk.startedOn(name)) continue;
        settle();
        ScreenWindow* window = walk.frontEnd.window(name);
        if (!window || !window->isVisible()) continue;
        for (const auto& control : window->examScreen().controls()) {
            if (control.kind() != exam::ControlKind::Frame || control.text.empty()) continue;
            const std::string where = name + "." + control.key();
            QWidget* frame = window->controlWidget(control.key());
            auto* band =
                frame ? frame->findChild<QWidget*>(QStringLiteral("frameCaption")) : nullptr;
            ASSERT_NE(band, nullptr) << where;
            if (!frame->isVisibleTo(window)) continue;
            const bool byDesign = coveredInDesign(window->examScreen(), control);
            covered[where] = byDesign;
            const QRect area = band->geometry();
            const QImage drawn = frame->grab(area).toImage();
            if (byDesign) {
                EXPECT_TRUE(drawn == frameDrawn(frame, area, nullptr, band))
                    << where << ": the caption shows over the control that covers it";
                continue;
            }
            for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (child != band && child->isVisible() && child->geometry().intersects(area)) {
                    ++reachedInto;
                    break;
                }
            }
            const QImage alone = frameDrawn(frame, area, band);
            EXPECT_TRUE(drawn == alone) << where << ": a control draws into the caption";
            // The band holds the caption's ink, top to bottom.
            int inkRows = 0;
            for (int y = 0; y < alone.height(); ++y) {
                bool ink = false;
                for (int x = 0; x < alone.width(); ++x) {
                    ink = ink || qGray(alone.pixel(x, y)) < 128;
                }
                inkRows += ink ? 1 : 0;
            }
            EXPECT_GE(inkRows, QFontMetrics(frame->font()).ascent() / 2) << where;
        }
    }
    EXPECT_EQ(covered["Form49.Frame1"], true);
    EXPECT_EQ(covered.count("Form49.Frame2"), 1u);
    EXPECT_EQ(covered["Form49.Frame2"], false);
    EXPECT_EQ(covered.count("Form2.Frame2"), 1u);
    EXPECT_EQ(covered["Form2.Frame2"], false);
    EXPECT_GE(reachedInto, 1) << "chapter study's options frame reaches into its heading";
}

// The rule itself, on one caption in areas cut to size: the design size
// where it fits, a smaller one where it would run out of its area or leave
// one character alone on its last line, the least size and no fit where
// even that is too large.
TEST(TextFit, ACaptionIsDrawnAsLargeAsItFitsWhole) {
    zk::desktop::installFontSubstitutions();
    const QFont kai = zk::desktop::toQFont({exam::faces::Kai, 18, false, false});
    QImage canvas(600, 200, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const QFont face = zk::desktop::withInstalledFace(kai);
    const QFontMetricsF metrics(face, &canvas);
    const QString name = QString::fromUtf8("国际战略和外交政策");  // nine characters
    const double em = 18 * canvas.logicalDpiY() / 72.0;
    const double wide = metrics.horizontalAdvance(name);
    const double twoLines = std::ceil(metrics.lineSpacing()) + std::ceil(em) + 1;
    struct Case {
        const char* what;
        QSizeF area;
        bool designSize;
        int lines;
        bool fits;
    };
    const Case cases[] = {
        {"on one line", {wide + 2, twoLines}, true, 1, true},
        {"eight characters and a lone ninth", {wide * 8.5 / 9, twoLines}, false, 1, true},
        {"two lines of five and four", {wide * 5.2 / 9, twoLines}, true, 2, true},
        {"three lines in the height of two", {wide * 4.2 / 9, twoLines}, false, 2, true},
        {"too long even at the least size", {wide * 2.2 / 9, twoLines}, false, 5, false},
    };
    for (const Case& c : cases) {
        zk::desktop::CaptionLayout caption;
        caption.draw(painter, QRectF(QPointF(), c.area), name, kai, Qt::AlignHCenter, &canvas);
        const double drawn = caption.drawnFont().pointSizeF();
        EXPECT_EQ(drawn == 18, c.designSize) << c.what << ": " << drawn << " points";
        EXPECT_GE(drawn, 18 * zk::desktop::LeastCaptionShrink - 0.01) << c.what;
        EXPECT_EQ(caption.lineCount(), c.lines) << c.what;
        EXPECT_EQ(caption.fitsArea(), c.fits) << c.what;
        if (!c.fits) {
            EXPECT_DOUBLE_EQ(drawn, 18 * zk::desktop::LeastCaptionShrink) << c.what;
        }
    }
}

// Captions line words up with runs of blanks, each blank half an em wide in
// the faces the designs were measured in: the answer card's heading starts
// its first character fourteen blanks, seven ems, into its band. A single
// blank between words stays the face's own, narrower one.
TEST(TextFit, ARunOfBlanksIsDrawnHalfAnEmABlank) {
    zk::desktop::installFontSubstitutions();
    const QFont song = zk::desktop::toQFont({exam::faces::Song, 14.25, true, false});
    QImage canvas(900, 100, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const double em = 14.25 * canvas.logicalDpiY() / 72.0;
    struct Case {
        const char* text;
        double inkFrom;  // where the first character starts, in ems
    };
    const Case cases[] = {
        {"答", 0},
        {"              答        题        卡", 7},
        {"   答", 1.5},
    };
    for (const Case& c : cases) {
        CaptionLayout caption;
        caption.draw(painter, QRectF(0, 0, 800, 40), QString::fromUtf8(c.text), song, Qt::AlignLeft,
                     &canvas);
        ASSERT_TRUE(caption.fitsArea()) << c.text;
        EXPECT_EQ(caption.drawnFont().pointSizeF(), 14.25) << c.text;
        const Ink ink = inkOf(caption);
        EXPECT_NEAR(ink.left, c.inkFrom * em, 0.25 * em) << c.text;
    }
    // Between words, a blank keeps its own width: the words stay close.
    CaptionLayout words;
    words.draw(painter, QRectF(0, 0, 800, 40), QStringLiteral("I am"), song, Qt::AlignLeft,
               &canvas);
    EXPECT_LT(inkOf(words).right, 2.5 * em);
}
