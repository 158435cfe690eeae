// The front end draws a loaded screen from its design, follows every change,
// and hands learner actions to the screen layer exactly once.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>
#include <climits>
#include <cmath>
#include <memory>
#include <set>

#include "desktop/views/caption_label.h"
#include "desktop/views/look.h"
#include "sample_screen.h"

using zk::testing::Desk;
using zk::testing::settle;

namespace {

QColor background(QWidget* w) { return w->palette().color(QPalette::Window); }

// A paint device that draws nothing and notes each pixmap drawn on it, by
// the pixmap's own cacheKey.
class PixmapRecorder : public QPaintDevice {
 public:
    explicit PixmapRecorder(QSize size) : size_(size) {}

    std::set<qint64> drawn() const { return engine_->drawn; }
    QPaintEngine* paintEngine() const override { return engine_.get(); }

 protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return size_.width();
            case PdmHeight: return size_.height();
            case PdmWidthMM: return size_.width() * 254 / 960;
            case PdmHeightMM: return size_.height() * 254 / 960;
            case PdmDepth: return 32;
            case PdmNumColors: return INT_MAX;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return 96;  // the dots per inch, logical and physical
        }
    }

 private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return User; }
        void drawPixmap(const QRectF&, const QPixmap& pixmap, const QRectF&) override {
            drawn.insert(pixmap.cacheKey());
        }
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override {}
        std::set<qint64> drawn;
    };
    QSize size_;
    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
};

}  // namespace

TEST(FrontEnd, WindowFollowsLoadShowHideAndUnload) {
    Desk desk;
    EXPECT_EQ(desk.window(), nullptr);
    desk.program.start("Sample");
    auto* w = desk.window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QString("样例窗口"));
    EXPECT_EQ(w->size(), QSize(600, 400));  // 9000 by 6000 twips
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "fixed single border: fixed size";
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);

    desk.sample().Hide();
    EXPECT_FALSE(w->isVisible());
    QPointer<QWidget> gone = w;
    desk.sample().Unload();
    EXPECT_EQ(desk.window(), nullptr);
    settle();
    EXPECT_TRUE(gone.isNull());
}

TEST(FrontEnd, ControlsArePlacedFromTheirDesignInPixels) {
    Desk desk;
    desk.program.start("Sample");
    auto* label = desk.widget<QLabel>("Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->objectName(), QString("Label1"));
    EXPECT_EQ(label->geometry(), QRect(8, 8, 200, 17));
    EXPECT_EQ(label->text(), QString("标签"));
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(background(label), QColor(255, 255, 255));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // Option buttons sit inside their frame, at positions relative to it.
    auto* option = desk.widget<QRadioButton>("Option1(1)");
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->parentWidget(), desk.window()->controlWidget("Frame1"));
    EXPECT_EQ(option->pos(), QPoint(8, 64));

    // A graphical button shows its own colour; a transparent label none.
    auto* graphical = desk.widget<QPushButton>("Command2");
    EXPECT_EQ(graphical->palette().color(QPalette::Button), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_FALSE(desk.widget<QLabel>("Label3")->autoFillBackground());
    EXPECT_EQ(desk.widget<QLabel>("Label3")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(desk.widget<QLineEdit>("Text3")->isReadOnly());
}

TEST(FrontEnd, NarrowLabelRunsItsTextDownOneCharacterALine) {
    Desk desk;
    desk.program.start("Sample");
    auto* label = desk.widget<QLabel>("Label2");
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->size(), QSize(17, 97));
    // Six characters of 12 points (16 pixels) a line: the sixth one is
    // drawn whole, inside the label, below the other five. The same label
    // ending in "一" differs from it there and only there.
    zk::desktop::CaptionLabel fiveOnly(nullptr);
    fiveOnly.setFont(label->font());
    fiveOnly.setPalette(label->palette());
    fiveOnly.setAutoFillBackground(true);
    fiveOnly.resize(label->size());
    fiveOnly.setText(label->text().left(5) + QString("一"));
    const QImage six = label->grab().toImage();
    const QImage five = fiveOnly.grab().toImage();
    ASSERT_EQ(six.size(), five.size());
    int firstDifferentRow = -1, differentRows = 0;
    for (int y = 0; y < six.height(); ++y) {
        bool differs = false;
        for (int x = 0; x < six.width(); ++x)
            differs = differs || six.pixel(x, y) != five.pixel(x, y);
        if (differs && firstDifferentRow < 0) firstDifferentRow = y;
        differentRows += differs ? 1 : 0;
    }
    EXPECT_GE(firstDifferentRow, 5 * 16) << "the first five lines are the same";
    EXPECT_GE(differentRows, 10) << "the sixth character is drawn whole";
}

// A long chapter name in a label two lines high: at its design size it
// would need a third line, which the label cuts off; drawn a little smaller
// it fits whole. A caption that fits keeps its size.
TEST(FrontEnd, ACaptionThatWouldRunOutOfItsLabelIsDrawnSmaller) {
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPointSizeF(15);
    QImage canvas(400, 100, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const QFontMetricsF metrics(font, &canvas);
    const double em = font.pointSizeF() * canvas.logicalDpiY() / 72.0;
    const QString name = QString::fromUtf8("马克思主义中国化的历史进程和理论成果");
    // Two lines high, and about 2.2 lines' worth of text at the design size.
    const QRectF area(0, 0, metrics.horizontalAdvance(name) / 2.2, 2 * std::ceil(em));

    zk::desktop::CaptionLayout longName;
    longName.draw(painter, area, name, font, Qt::AlignHCenter, &canvas);
    EXPECT_EQ(longName.lineCount(), 2);
    EXPECT_LT(longName.drawnFont().pointSizeF(), 15);
    EXPECT_GE(longName.drawnFont().pointSizeF(), 15 * 0.7);

    zk::desktop::CaptionLayout shortName;
    shortName.draw(painter, area, name.left(8), font, Qt::AlignHCenter, &canvas);
    EXPECT_EQ(shortName.drawnFont().pointSizeF(), 15);
}

TEST(FrontEnd, ALabelLaysItsCaptionOutAgainOnlyWhenItChanges) {
    Desk desk;
    desk.program.start("Sample");
    auto* label = dynamic_cast<zk::desktop::CaptionLabel*>(desk.widget<QLabel>("Label1"));
    ASSERT_NE(label, nullptr);
    const auto layouts = [&] { return label->captionLayout().layoutCount(); };
    label->grab();
    const int first = layouts();
    label->grab();
    label->grab();
    EXPECT_EQ(layouts(), first) << "repainting an unchanged caption";

    // What a label draws after each change is what a fresh label draws.
    const auto drawsAsNew = [&] {
        zk::desktop::CaptionLabel fresh(nullptr);
        fresh.setFont(label->font());
        fresh.setPalette(label->palette());
        fresh.setAutoFillBackground(label->autoFillBackground());
        fresh.setAlignment(label->alignment());
        fresh.setFrameStyle(label->frameStyle());
        fresh.setContentsMargins(label->contentsMargins());
        fresh.resize(label->size());
        fresh.setText(label->text());
        return label->grab().toImage() == fresh.grab().toImage();
    };
    desk.sample().ctl("Label1").setCaption("另一个标签");
    EXPECT_TRUE(drawsAsNew()) << "new text";
    EXPECT_EQ(layouts(), first + 1);
    label->resize(label->width() / 2, label->height() * 2);
    EXPECT_TRUE(drawsAsNew()) << "narrower";
    desk.sample().ctl("Label1").setFontSize(14);
    EXPECT_TRUE(drawsAsNew()) << "larger";
    EXPECT_EQ(layouts(), first + 3);
}

// A label whose caption needs a dozen lines more than it holds, and the
// wheel turned over it.
struct ScrollingCaption {
    zk::desktop::CaptionLabel label{nullptr};
    QScrollBar* bar = nullptr;
    int line = 0;

    ScrollingCaption() {
        zk::desktop::installFontSubstitutions();
        label.setFont(zk::desktop::toQFont({exam::faces::Song, 12, false, false}));
        label.resize(160, 80);
        label.setCaption(QString::fromUtf8("马克思主义中国化的历史进程和理论成果").repeated(20));
        label.grab();  // lays the caption out, and shows the scroll bar after the paint
        QCoreApplication::sendPostedEvents(&label, QEvent::MetaCall);
        bar = label.captionScrollBar();
        if (bar) line = bar->singleStep();
    }

    struct Step {
        // Eighths of a degree, negative downwards.
        int angle = 0;
        // As a touchpad gives them, negative downwards; none for a wheel.
        int pixels = 0;
        // When the step comes, in milliseconds.
        quint64 at = 0;
        Qt::ScrollPhase phase = Qt::NoScrollPhase;
        bool overBar = false;
    };

    void turn(const Step& step) {
        QWidget* under = step.overBar ? static_cast<QWidget*>(bar) : &label;
        QWheelEvent wheel(QPointF(2, 20), under->mapToGlobal(QPointF(2, 20)),
                          QPoint(0, step.pixels), QPoint(0, step.angle), Qt::NoButton,
                          Qt::NoModifier, step.phase, false);
        wheel.setTimestamp(step.at);
        QApplication::sendEvent(under, &wheel);
    }
};

// One notch of the wheel moves a scrolling caption as far whether it comes
// as one event or as the small steps of a touchpad or a high-resolution
// wheel, by angle or by pixels, quickly or slowly, over the caption or over
// its scroll bar, give or take a line; the caption comes to rest on a whole
// line, and the notch turned back brings it back.
TEST(FrontEnd, ANotchOfTheWheelMovesACaptionAlikeInOneStepOrInMany) {
    struct Case {
        const char* what;
        int steps;
        bool byPixels = false;
        bool overBar = false;
        // Milliseconds from one step to the next: a wheel turned slowly by
        // hand rests between its steps.
        quint64 apart = 0;
        // Sent as a touchpad sends a scroll: its first step begins it, and a
        // step of no distance ends it.
        bool phased = false;
    };
    const Case cases[] = {
        {.what = "one event", .steps = 1},
        {.what = "four steps", .steps = 4},
        {.what = "eight steps", .steps = 8},
        {.what = "eight steps of pixels", .steps = 8, .byPixels = true},
        {.what = "twelve steps of pixels", .steps = 12, .byPixels = true},
        {.what = "eight steps over the scroll bar", .steps = 8, .overBar = true},
        {.what = "a hundred and twenty steps of an eighth", .steps = 120},
        {.what = "eight steps, quickly", .steps = 8, .apart = 15},
        {.what = "eight steps, slowly", .steps = 8, .apart = 400},
        {.what = "a hundred and twenty steps of an eighth, slowly", .steps = 120, .apart = 400},
        {.what = "eight steps over the scroll bar, slowly",
         .steps = 8,
         .overBar = true,
         .apart = 400},
        {.what = "twelve steps of pixels, slowly", .steps = 12, .byPixels = true, .apart = 400},
        {.what = "a touchpad's scroll of twelve steps",
         .steps = 12,
         .byPixels = true,
         .apart = 10,
         .phased = true},
        {.what = "a touchpad's scroll of twelve steps, slowly",
         .steps = 12,
         .byPixels = true,
         .apart = 400,
         .phased = true},
    };
    for (const Case& c : cases) {
        ScrollingCaption caption;
        ASSERT_NE(caption.bar, nullptr);
        const int notch = QApplication::wheelScrollLines() * caption.line;
        ASSERT_GE(caption.bar->maximum(), 4 * notch) << "room to go too far";
        const int pixels = c.byPixels ? int(std::lround(double(notch) / c.steps)) : 0;
        quint64 at = 1000;
        for (int way : {-1, 1}) {
            for (int step = 0; step < c.steps; ++step, at += c.apart) {
                const Qt::ScrollPhase phase = !c.phased   ? Qt::NoScrollPhase
                                              : step == 0 ? Qt::ScrollBegin
                                                          : Qt::ScrollUpdate;
                caption.turn({.angle = way * 120 / c.steps,
                              .pixels = way * pixels,
                              .at = at,
                              .phase = phase,
                              .overBar = c.overBar});
            }
            if (c.phased) caption.turn({.at = at, .phase = Qt::ScrollEnd, .overBar = c.overBar});
            const int expected = way < 0 ? notch : 0;
            EXPECT_NEAR(caption.bar->value(), expected, caption.line)
                << c.what << (way < 0 ? ", down" : ", back up");
            EXPECT_EQ(caption.bar->value() % caption.line, 0) << c.what << ": rests on a line";
        }
    }
    // Two small steps seconds apart move a line between them: what the first
    // leaves over is kept through the pause, not made a line of its own.
    ScrollingCaption caption;
    ASSERT_NE(caption.bar, nullptr);
    ASSERT_EQ(60 % QApplication::wheelScrollLines(), 0);
    const int halfLine = 60 / QApplication::wheelScrollLines();  // in eighths of a degree
    caption.turn({.angle = -halfLine, .at = 1000});
    EXPECT_EQ(caption.bar->value(), 0);
    caption.turn({.angle = -halfLine, .at = 3000});
    EXPECT_EQ(caption.bar->value(), caption.line);
}

// What part of a turn made on one caption is no part of a turn on the next:
// the half line turned over one question does not move the next question's
// text when the learner turns the other half.
TEST(FrontEnd, ANewCaptionStartsWithNothingOfTheWheelCarried) {
    ScrollingCaption caption;
    ASSERT_NE(caption.bar, nullptr);
    ASSERT_EQ(60 % QApplication::wheelScrollLines(), 0);
    const int halfLine = 60 / QApplication::wheelScrollLines();
    // Two of them come to a line, one does not.
    const int halfLinePixels = (caption.line + 1) / 2;
    const QString texts[] = {QString::fromUtf8("中国特色社会主义理论体系的形成和发展").repeated(20),
                             QString::fromUtf8("社会主义改造理论的历史经验").repeated(20)};
    struct Case {
        const char* what;
        ScrollingCaption::Step half;
    };
    const Case cases[] = {
        {"by angle", {.angle = -halfLine}},
        {"by pixels", {.pixels = -halfLinePixels}},
    };
    for (const Case& c : cases) {
        for (const QString& text : texts) {
            caption.turn(c.half);
            ASSERT_EQ(caption.bar->value(), 0) << c.what;
            caption.label.setCaption(text);
            caption.label.grab();
            QCoreApplication::sendPostedEvents(&caption.label, QEvent::MetaCall);
            ASSERT_EQ(caption.label.captionScrollBar(), caption.bar) << c.what << ": still scrolls";
            caption.turn(c.half);
            EXPECT_EQ(caption.bar->value(), 0) << c.what << ": half a line on the new text";
            caption.turn(c.half);
            EXPECT_EQ(caption.bar->value(), caption.line) << c.what << ": and the other half";
            // Back at the first line, with nothing carried, for the next text.
            caption.turn({.angle = 2 * halfLine});
            ASSERT_EQ(caption.bar->value(), 0) << c.what;
        }
    }
}

TEST(FrontEnd, AHiddenScreenHasNoWindowUntilItIsFirstShown) {
    Desk desk;
    // Loaded and changed while hidden: no window is built for it.
    desk.sample().ctl("Label1").setCaption("隐藏时改的");
    ASSERT_TRUE(desk.sample().loaded());
    EXPECT_EQ(desk.window(), nullptr);
    // Shown, its window starts from the values as they stand.
    desk.sample().Show();
    auto* label = desk.widget<QLabel>("Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString("隐藏时改的"));
    EXPECT_TRUE(desk.window()->isVisible());
}

TEST(FrontEnd, LongOptionCaptionWrapsWithinItsButton) {
    Desk desk;
    desk.program.start("Sample");
    auto* option = desk.widget<QRadioButton>("Option2");
    ASSERT_NE(option, nullptr);
    // Twenty characters in a button 193 pixels wide: two lines, the last
    // character on the second. Changing it changes what is drawn.
    const QImage whole = option->grab().toImage();
    desk.sample().ctl("Option2").setCaption("中国特色社会主义事业的依靠力量和领导核一");
    const QImage changed = option->grab().toImage();
    int firstDifferentRow = -1;
    for (int y = 0; y < whole.height() && firstDifferentRow < 0; ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (whole.pixel(x, y) != changed.pixel(x, y)) {
                firstDifferentRow = y;
                break;
            }
        }
    }
    EXPECT_GE(firstDifferentRow, whole.height() / 2) << "the last character, on the second line";
    // A click anywhere on it, the second line included, selects it.
    QTest::mouseClick(option, Qt::LeftButton, {},
                      QPoint(option->width() - 4, option->height() - 4));
    EXPECT_TRUE(desk.sample().ctl("Option2").value());
}

TEST(FrontEnd, ClickReachesTheHandlerWithItsIndex) {
    Desk desk;
    desk.program.start("Sample");
    QTest::mouseClick(desk.widget<QPushButton>("Command1(2)"), Qt::LeftButton);
    QTest::mouseClick(desk.widget<QPushButton>("Command1(0)"), Qt::LeftButton);
    EXPECT_EQ(desk.sample().buttonClicks, (std::vector<int>{2, 0}));

    QTest::mouseClick(desk.widget<QLabel>("Label3"), Qt::LeftButton);
    EXPECT_EQ(desk.sample().labelClicks, 1);

    // The keyboard presses the focused button with Enter or Space.
    QTest::keyClick(desk.widget<QPushButton>("Command1(1)"), Qt::Key_Return);
    QTest::keyClick(desk.widget<QPushButton>("Command1(1)"), Qt::Key_Space);
    EXPECT_EQ(desk.sample().buttonClicks, (std::vector<int>{2, 0, 1, 1}));
}

TEST(FrontEnd, PropertyChangesReachTheWidgets) {
    Desk desk;
    desk.program.start("Sample");
    QTest::mouseClick(desk.widget<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_EQ(desk.widget<QLabel>("Label1")->text(), QString("已改变"));
    EXPECT_EQ(background(desk.widget<QLabel>("Label1")), QColor(0, 255, 0));
    EXPECT_EQ(desk.widget<QTextEdit>("Text2")->font().pointSizeF(), 10.0);
    EXPECT_EQ(desk.widget<QTextEdit>("Text2")->document()->defaultTextOption().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_FALSE(desk.widget<QPushButton>("Command1(2)")->isEnabled());
}

TEST(FrontEnd, AComboBoxShowsTextWrittenFromCodeFromItsStart) {
    Desk desk;
    desk.program.start("Sample");
    auto* combo = desk.widget<QComboBox>("Combo1");
    desk.program.runCode(
        [&] { desk.sample().ctl("Combo1").setText("历年真题荟萃(八)的很长的名字"); });
    EXPECT_EQ(combo->currentText(), QString("历年真题荟萃(八)的很长的名字"));
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
}

TEST(FrontEnd, CodeSelectionsRaiseTheirClickOnceAndNeverEcho) {
    Desk desk;
    desk.program.start("Sample");
    auto& s = desk.sample();
    // The load step selected Option1(0) and List1's item 1 from code.
    EXPECT_EQ(s.optionClicks, (std::vector<int>{0}));
    EXPECT_EQ(s.listClicks, 1);
    EXPECT_EQ(s.comboClicks, 0) << "setting a combo's text or adding items raises nothing";
    EXPECT_TRUE(desk.widget<QRadioButton>("Option1(0)")->isChecked());
    EXPECT_EQ(desk.widget<QListWidget>("List1")->currentRow(), 1);
    EXPECT_EQ(desk.widget<QComboBox>("Combo1")->currentText(), QString("全真模拟考试试题(一)"));
    EXPECT_EQ(desk.widget<QComboBox>("Combo1")->count(), 3);

    // More code changes after the load: still one Click each.
    s.ctl("Option1", 1).setValue(true);
    s.ctl("List1").setListIndex(2);
    s.ctl("Combo1").setListIndex(1);
    EXPECT_EQ(s.comboClicks, 1);
    EXPECT_EQ(desk.widget<QComboBox>("Combo1")->currentText(), QString("全真模拟考试试题(二)"));
    s.ctl("List1").clear();
    s.ctl("List1").addItem("新");
    settle();
    EXPECT_EQ(s.optionClicks, (std::vector<int>{0, 1}));
    EXPECT_EQ(s.listClicks, 2);
    EXPECT_FALSE(desk.widget<QRadioButton>("Option1(0)")->isChecked());
    EXPECT_TRUE(desk.widget<QRadioButton>("Option1(1)")->isChecked());
    EXPECT_EQ(desk.widget<QListWidget>("List1")->count(), 1);
}

TEST(FrontEnd, LearnerChoicesRaiseOneClickEach) {
    Desk desk;
    desk.program.start("Sample");
    auto& s = desk.sample();
    auto* exam = desk.widget<QRadioButton>("Option1(1)");
    QTest::mouseClick(exam, Qt::LeftButton, {}, QPoint(8, exam->height() / 2));
    EXPECT_EQ(s.optionClicks, (std::vector<int>{0, 1}));
    EXPECT_TRUE(s.ctl("Option1", 1).value());
    EXPECT_FALSE(desk.widget<QRadioButton>("Option1(0)")->isChecked());
    // Clicking the selected one again keeps it selected.
    QTest::mouseClick(exam, Qt::LeftButton, {}, QPoint(8, exam->height() / 2));
    EXPECT_TRUE(exam->isChecked());

    // The arrow keys move the selection within the frame's group.
    QTest::keyClick(exam, Qt::Key_Up);
    EXPECT_TRUE(s.ctl("Option1", 0).value());
    EXPECT_EQ(s.optionClicks.back(), 0);
    QTest::keyClick(desk.widget<QRadioButton>("Option1(0)"), Qt::Key_Down);
    EXPECT_TRUE(s.ctl("Option1", 1).value());

    auto* list = desk.widget<QListWidget>("List1");
    const QRect item0 = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item0.center());
    EXPECT_EQ(s.listClicks, 2);
    EXPECT_EQ(s.ctl("List1").listIndex(), 0);

    auto* combo = desk.widget<QComboBox>("Combo1");
    combo->activated(2);  // what choosing from the drop-down emits
    EXPECT_EQ(s.comboClicks, 1);
    EXPECT_EQ(s.ctl("Combo1").text(), "历年真题荟萃(一)");

    auto* check = desk.widget<QCheckBox>("Check1");
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    EXPECT_EQ(s.checkClicks, 1);
    EXPECT_EQ(s.ctl("Check1").checkValue(), 1);
}

TEST(FrontEnd, TypingKeepsCrLfAndRaisesNoClick) {
    Desk desk;
    desk.program.start("Sample");
    auto& s = desk.sample();
    auto* box = desk.widget<QTextEdit>("Text2");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->toPlainText(), QString("第一行\n第二行"));
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "abc");
    EXPECT_EQ(s.ctl("Text2").text(), "第一行\r\n第二行\r\nabc");
    EXPECT_EQ(box->textCursor().position(), box->toPlainText().size()) << "cursor left in place";

    auto* combo = desk.widget<QComboBox>("Combo1");
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), "2008");
    EXPECT_EQ(s.ctl("Combo1").text(), "2008");
    EXPECT_EQ(s.comboClicks, 0);

    // A locked box takes no typing.
    auto* locked = desk.widget<QLineEdit>("Text3");
    QTest::keyClicks(locked, "x");
    EXPECT_EQ(s.ctl("Text3").text(), "只读");
}

TEST(FrontEnd, APasteStopsAtTheTextBoxLimit) {
    Desk desk;
    desk.program.start("Sample");
    auto& s = desk.sample();
    const QString huge(static_cast<qsizetype>(exam::TextBoxLimit) + 5000, QLatin1Char('x'));

    // A million-character paste would freeze the window in Qt's own layout;
    // the box takes what it can hold and nothing more.
    QGuiApplication::clipboard()->setText(huge);
    auto* box = desk.widget<QTextEdit>("Text2");
    box->setFocus();
    box->selectAll();
    box->paste();
    EXPECT_EQ(box->toPlainText().size(), static_cast<qsizetype>(exam::TextBoxLimit));
    EXPECT_EQ(s.ctl("Text2").text().size(), exam::TextBoxLimit);

    auto* line = desk.widget<QLineEdit>("Text1");
    line->setFocus();
    line->selectAll();
    line->paste();
    EXPECT_EQ(s.ctl("Text1").text().size(), exam::TextBoxLimit);
}

TEST(FrontEnd, RightButtonGoesToTheMouseDownHandlerInTwips) {
    Desk desk;
    desk.program.start("Sample");
    auto* box = desk.widget<QTextEdit>("Text2");
    EXPECT_EQ(box->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(box->viewport()->contextMenuPolicy(), Qt::PreventContextMenu);
    const QPoint at = box->viewport()->mapTo(box, QPoint(10, 20));
    box->setFocus();
    QString menuShown;
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menuShown = menu->actions().value(0)->text();
            menu->close();
        }
    });
    QTest::mousePress(box->viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseRelease(box->viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    ASSERT_EQ(desk.sample().mouseDowns.size(), 1u);
    const auto& args = desk.sample().mouseDowns[0];
    EXPECT_EQ(args.button, 2);
    EXPECT_EQ(args.shift, 1);
    EXPECT_EQ(args.x, at.x() * 15);
    EXPECT_EQ(args.y, at.y() * 15);
    EXPECT_EQ(menuShown, QString("内容不可复制")) << "the handler's menu, not Qt's edit menu";
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(box->isReadOnly()) << "the guard leaves the box editable";
    EXPECT_EQ(desk.window()->focusWidget(), box) << "typing after the menu goes on in the box";
    // A box without such a handler keeps Qt's own edit menu.
    EXPECT_EQ(desk.widget<QLineEdit>("Text1")->contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST(FrontEnd, DisablingTheFocusedBoxPassesTheFocusToNoOtherBox) {
    Desk desk;
    desk.program.start("Sample");
    auto* window = desk.window();
    auto* box = desk.widget<QTextEdit>("Text2");
    auto ref = desk.sample().ctl("Text2");
    box->setFocus();
    ref.setEnabled(false);
    EXPECT_EQ(window->focusWidget(), nullptr) << "not on to Text3, where typing would land";
    ref.setEnabled(true);
    EXPECT_EQ(window->focusWidget(), box);

    // Once the learner has moved on, enabling the box again leaves the focus be.
    ref.setEnabled(false);
    auto* other = desk.widget<QLineEdit>("Text1");
    other->setFocus();
    ref.setEnabled(true);
    EXPECT_EQ(window->focusWidget(), other);
}

TEST(FrontEnd, TitleBarCloseUnloadsTheScreen) {
    Desk desk;
    desk.program.start("Sample");
    desk.program.screen("Other").Show();
    QPointer<QWidget> w = desk.window();
    ASSERT_TRUE(w);
    w->close();
    EXPECT_FALSE(desk.sample().loaded());
    EXPECT_TRUE(desk.program.screen("Other").loaded());
    settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(desk.endings, 0);

    // Closing the last window ends the program.
    desk.window("Other")->close();
    EXPECT_TRUE(desk.program.ended());
    EXPECT_EQ(desk.endings, 1);
}

TEST(FrontEnd, TimersTickOnTheRealClock) {
    QElapsedTimer clock;  // started no later than the program's clock
    clock.start();
    Desk desk;
    desk.program.start("Sample");
    desk.sample().ctl("Timer1").setEnabled(true);
    QTest::qWait(300);
    const int ticks = desk.sample().ticks;
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, clock.elapsed() / 40) << "never ahead of the real clock";
    EXPECT_EQ(desk.widget<QLabel>("Label1")->text().toStdString(),
              "第" + std::to_string(ticks) + "次");
    desk.sample().ctl("Timer1").setEnabled(false);
    QTest::qWait(150);
    EXPECT_EQ(desk.sample().ticks, ticks);
}

TEST(FrontEnd, FocusAndTabOrderFollowTheScreenLayer) {
    Desk desk;
    desk.program.start("Sample");
    auto* w = desk.window();
    QApplication::setActiveWindow(w);
    desk.sample().ctl("Command1", 1).setFocus();
    EXPECT_EQ(QApplication::focusWidget(), desk.widget<QPushButton>("Command1(1)"));
    // The learner's focus reaches the screen layer.
    desk.widget<QPushButton>("Command1(2)")->setFocus();
    EXPECT_EQ(desk.sample().focusKey(), "Command1(2)");
    EXPECT_EQ(desk.widget<QPushButton>("Command1(0)")->nextInFocusChain(),
              desk.widget<QPushButton>("Command1(1)"));
}

TEST(FrontEnd, FontsMapOntoInstalledChineseFaces) {
    const struct {
        const char* face;
        const char* expectPart;
    } cases[] = {
        {exam::faces::Kai, "Kai"}, {exam::faces::Song, "Serif"}, {exam::faces::Hei, "Sans"}};
    zk::desktop::installFontSubstitutions();
    for (const auto& c : cases) {
        const QFontInfo info(zk::desktop::toQFont({c.face, 12, false, false}));
        EXPECT_TRUE(info.family().contains(c.expectPart))
            << c.face << " -> " << info.family().toStdString();
    }
}

TEST(FrontEnd, FontsNameTheInstalledFacesThemselves) {
    // A design's Chinese face name is not what the fonts ask Qt for: Qt
    // would search fontconfig's whole fallback list for the missing name
    // before turning to its substitutes.
    zk::desktop::installFontSubstitutions();
    const QFont song = zk::desktop::toQFont({exam::faces::Song, 9, false, true});
    ASSERT_FALSE(song.families().isEmpty());
    EXPECT_FALSE(song.families().contains(QString::fromUtf8(exam::faces::Song)));
    EXPECT_TRUE(song.underline());
    // A face the program knows no substitutes for is asked for by its name.
    const QFont other = zk::desktop::toQFont({"Courier New", 9, false, false});
    EXPECT_EQ(other.families(), QStringList{QStringLiteral("Courier New")});
}

TEST(FrontEnd, CaptionsAreLaidOutInTheFirstInstalledFace) {
    // Laid out in one face, a caption's font names no list of faces for
    // Qt to ask fontconfig about at its first load.
    zk::desktop::installFontSubstitutions();
    const QFont song = zk::desktop::toQFont({exam::faces::Song, 9, false, false});
    QString firstInstalled;
    for (const QString& family : song.families()) {
        if (QFontDatabase::hasFamily(family)) {
            firstInstalled = family;
            break;
        }
    }
    ASSERT_FALSE(firstInstalled.isEmpty()) << "no Song face installed";
    QImage canvas(200, 40, QImage::Format_RGB32);
    QPainter painter(&canvas);
    zk::desktop::CaptionLayout caption;
    caption.draw(painter, QRectF(0, 0, 200, 40), QStringLiteral("联系邮箱：a@b.cn"), song,
                 Qt::AlignLeft, &canvas);
    EXPECT_EQ(caption.drawnFont().families(), QStringList{firstInstalled});
    EXPECT_EQ(caption.drawnFont().pointSizeF(), 9);
    // A face given by name alone stays as it is.
    const QFont named(QStringLiteral("Noto Sans CJK SC"), 9);
    EXPECT_EQ(zk::desktop::withInstalledFace(named).families(), named.families());
}

TEST(FrontEnd, TheFirstWindowShownCarriesTheProgramIcon) {
    // The icon is decoded while the first window is built and given to it
    // (and to the application) as it shows.
    Desk desk;
    desk.program.start("Sample");
    settle();
    ASSERT_NE(desk.window(), nullptr);
    const QIcon icon = desk.window()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 64}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    }
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
}

TEST(FrontEnd, EachSectionsWindowsCarryTheIconOfItsDesktopEntry) {
    // The icon the desktop shows for the entry (the PNGs installed under its
    // name) is the one the windows of the section it starts carry.
    const struct {
        zk::desktop::IconSet set;
        const char* png;
    } cases[] = {
        {zk::desktop::IconSet::Examination, ZK_ICONS_DIR "/32.png"},
        {zk::desktop::IconSet::Practice, ZK_ICONS_DIR "/practice/32.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.png);
        const QImage installed =
            QImage(QString::fromUtf8(c.png)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(installed.isNull());
        Desk desk(c.set);
        desk.program.start("Sample");
        settle();
        ASSERT_NE(desk.window(), nullptr);
        for (const QIcon& icon : {desk.window()->windowIcon(), QGuiApplication::windowIcon()}) {
            const QImage shown = icon.pixmap(QSize(32, 32))
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(shown, installed);
        }
    }
}

TEST(FrontEnd, ColoursAndSystemColours) {
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(zk::desktop::toQColor(0x0080FF, palette), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(zk::desktop::toQColor(0x80000014, palette), palette.color(QPalette::Light));
    EXPECT_EQ(zk::desktop::toQColor(0x80000005, palette), palette.color(QPalette::Base));
    EXPECT_EQ(zk::desktop::toQColor(0x8000000F, palette), palette.color(QPalette::Button));
}

// Fusion caches the faces it draws (buttons, combo boxes, arrows) under
// names that carry the cacheKey of the palette drawn with, and draws a face
// found there as the very pixmap it cached. A window shown again must find
// its faces there: were each showing to name its controls anew, Qt 6.4
// would keep every such name for as long as the program runs. The first
// showing draws some faces from the copies it made before caching them, so
// the later showings are held to the second.
TEST(FrontEnd, AWindowShownAgainDrawsItsFacesFromTheCache) {
    QPixmapCache::clear();
    const auto pixmapsDrawn = [] {
        Desk desk;
        desk.program.start("Sample");
        PixmapRecorder recorder(desk.window()->size());
        desk.window()->render(&recorder);
        desk.sample().Unload();
        settle();
        return recorder.drawn();
    };
    pixmapsDrawn();
    const std::set<qint64> second = pixmapsDrawn();
    if (second.empty()) GTEST_SKIP() << "this Qt's Fusion draws the window from no pixmap";
    for (int showing = 3; showing <= 4; ++showing) {
        std::set<qint64> fresh;
        for (qint64 key : pixmapsDrawn()) {
            if (!second.count(key)) fresh.insert(key);
        }
        EXPECT_TRUE(fresh.empty()) << "showing " << showing << " drew " << fresh.size() << " of "
                                   << second.size() << " pixmaps anew";
    }
}

TEST(FrontEnd, QtsOwnEditMenuSpeaksChinese) {
    Desk desk;
    desk.program.start("Sample");
    // A box without a right-button handler keeps Qt's edit menu; its items
    // must not be the only English words in the program.
    std::unique_ptr<QMenu> menu(desk.widget<QLineEdit>("Text1")->createStandardContextMenu());
    QStringList items;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator()) items << a->text();
    }
    ASSERT_FALSE(items.isEmpty());
    EXPECT_FALSE(items.join(' ').contains(QStringLiteral("Undo")));
    EXPECT_TRUE(items.join(' ').contains(QStringLiteral("撤销")) ||
                items.join(' ').contains(QStringLiteral("撤消")))
        << items.join(' ').toStdString();
}
