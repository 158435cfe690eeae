// A window larger or smaller than its design shows the whole design scaled
// by one factor and centred; at design size nothing moves. The borderless
// countdown is a tool window named after the program. A loaded screen gets
// its window only when it is first shown.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "catalog/catalog.h"
#include "desktop/views/look.h"
#include "exam/shared/app_identity.h"
#include "real_program.h"
#include "sample_screen.h"

using zk::desktop::px;
using zk::desktop::ScreenWindow;
using zk::testing::settle;

namespace {

// The real program, walked to the examination paper.
struct ExamDesk : zk::testing::RealProgram {
    ExamDesk() {
        program.start(catalog::StartScreen);
        zk::testing::walkToPaper(program);
        settle();
    }
};

QSize designSize(const ScreenWindow& w) {
    const auto& d = w.examScreen().design();
    return {px(d.clientWidth), px(d.clientHeight)};
}

// Every visible control lies inside the window, at its design place and size
// times the window's one factor, moved by the same centring offset.
void expectScaledDesign(ScreenWindow& w, double factor, int atLeast) {
    const QSize design = designSize(w);
    const QPoint offset((w.width() - int(std::lround(design.width() * factor))) / 2,
                        (w.height() - int(std::lround(design.height() * factor))) / 2);
    int checked = 0;
    for (const auto& c : w.examScreen().controls()) {
        QWidget* widget = w.controlWidget(c.key());
        if (!widget || !widget->isVisibleTo(&w) || c.kind() == exam::ControlKind::Line) continue;
        const QRect inWindow(widget->mapTo(&w, QPoint()), widget->size());
        EXPECT_TRUE(w.rect().contains(inWindow)) << c.key() << " leaves the window";
        if (widget->parentWidget() != &w) continue;
        EXPECT_NEAR(widget->x(), offset.x() + c.left / 15.0 * factor, 1.0) << c.key();
        EXPECT_NEAR(widget->y(), offset.y() + c.top / 15.0 * factor, 1.0) << c.key();
        EXPECT_NEAR(widget->width(), c.width / 15.0 * factor, 1.5) << c.key();
        EXPECT_NEAR(widget->height(), c.height / 15.0 * factor, 1.5) << c.key();
        ++checked;
    }
    EXPECT_GE(checked, atLeast);
}

}  // namespace

TEST(Scaling, MaximisedPaperScreenFitsTheWholeDesign) {
    ExamDesk desk;
    ScreenWindow* w = desk.frontEnd.window("Form28");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isMaximized());
    const QSize design = designSize(*w);
    EXPECT_EQ(design, QSize(1016, 711)) << "the design itself stays as it is";
    const double fit =
        std::min(double(w->width()) / design.width(), double(w->height()) / design.height());
    EXPECT_NEAR(w->scale(), fit, 1e-9);

    // Restored, then sized by the learner once it stands restored (a
    // restored window is fitted to the screen meanwhile).
    zk::testing::restoreAndWait(*w);
    for (QSize screen : {QSize(1920, 1080), QSize(1280, 800)}) {
        w->resize(screen);
        settle();
        const double factor = std::min(double(screen.width()) / design.width(),
                                       double(screen.height()) / design.height());
        ASSERT_NEAR(w->scale(), factor, 1e-9) << screen.width();
        expectScaledDesign(*w, factor, 80);
        // Fonts grow by the same factor.
        auto* heading = qobject_cast<QLabel*>(w->controlWidget("Label4"));
        ASSERT_NE(heading, nullptr);
        const auto* control = w->examScreen().find("Label4");
        EXPECT_NEAR(heading->font().pointSizeF(), control->font.size * factor, 0.01);
    }
}

TEST(Scaling, AtDesignSizeNothingMoves) {
    ExamDesk desk;
    ScreenWindow* w = desk.frontEnd.window("Form28");
    ASSERT_NE(w, nullptr);
    zk::testing::restoreAndWait(*w);
    w->resize(designSize(*w));
    settle();
    EXPECT_EQ(w->scale(), 1.0);
    for (const auto& c : w->examScreen().controls()) {
        QWidget* widget = w->controlWidget(c.key());
        if (!widget || c.kind() == exam::ControlKind::Line) continue;
        EXPECT_EQ(widget->geometry(),
                  QRect(px(c.left), px(c.top), std::max(0, px(c.width)), std::max(0, px(c.height))))
            << c.key();
    }
}

TEST(Scaling, ResizedModeSelectionKeepsEveryButton) {
    zk::testing::RealProgram real;
    exam::Program& program = real.program;
    program.start(catalog::StartScreen);
    program.click("Form1", "Command4");
    settle();
    ScreenWindow* w = real.frontEnd.window("Form21");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "resizable";
    const QSize design = designSize(*w);
    for (QSize size : {design * 2, QSize(design.width() * 2, design.height()),
                       QSize(design.width() - 100, design.height() - 150)}) {
        w->resize(size);
        settle();
        const double factor = std::min(double(size.width()) / design.width(),
                                       double(size.height()) / design.height());
        EXPECT_NEAR(w->scale(), factor == 1.0 ? 1.0 : factor, 1e-9);
        expectScaledDesign(*w, w->scale(), 5);
    }
    settle();
}

TEST(ToolWindow, CountdownIsAFramelessTopmostWindowNamedAfterTheProgram) {
    ExamDesk desk;
    ScreenWindow* countdown = desk.frontEnd.window("Form20");
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->isVisible());
    // Not a tool window: Qt makes those transient for the program's whole
    // group on X11, and the desktop raises them with any of its windows.
    EXPECT_NE(countdown->windowType(), Qt::Tool);
    EXPECT_TRUE(countdown->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(countdown->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(countdown->windowTitle(), QString::fromUtf8(exam::identity::Title));
    // Windows with a title bar keep their own caption.
    EXPECT_EQ(desk.frontEnd.window("Form28")->windowTitle(),
              QString::fromStdString(desk.program.screen("Form28").currentCaption()));
}

// Opening the paper loads the second paper screen for its captions; its
// window of hundreds of widgets waits until the learner is shown it.
TEST(LazyWindow, OpeningThePaperBuildsNoWindowForTheHiddenSecondPaper) {
    ExamDesk desk;
    ASSERT_TRUE(desk.program.screen("Form27").loaded());
    EXPECT_FALSE(desk.program.screen("Form27").visible());
    EXPECT_EQ(desk.frontEnd.window("Form27"), nullptr);
    ASSERT_NE(desk.frontEnd.window("Form28"), nullptr);
}
