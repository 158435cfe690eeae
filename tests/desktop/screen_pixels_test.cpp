// Points of Qt's coordinates in the screens' own pixels, a message box on
// the second screen, and what was learnt of a screen's free area forgotten
// when it changes, on two screens side by side (two_scales.json): "plain" at 100 % from the origin,
// and "double" at 200 % from (1000, 200), which Qt has 800 x 600 large there. A point converts by
// the screen that holds it, whichever screen its window stands on: a window standing across both is
// put back where its corner stood.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <ostream>

#include "desktop/windows/desktop_screens.h"
#include "sample_screen.h"

using zk::desktop::desktopScreens;
using zk::desktop::inScreenPixels;
using zk::desktop::learntFreeAreas;
using zk::desktop::toRect;

// gtest finds it by the point's own namespace.
void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}

namespace {

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) return screen;
    }
    return nullptr;
}

}  // namespace

TEST(ScreenPixels, APointConvertsByTheScreenThatHoldsIt) {
    QScreen* doubled = screenNamed(QStringLiteral("double"));
    ASSERT_NE(doubled, nullptr);
    ASSERT_EQ(doubled->devicePixelRatio(), 2.0) << "the configuration's scale was not taken";
    ASSERT_EQ(doubled->geometry(), QRect(1000, 200, 800, 600));
    struct Case {
        const char* what;
        const char* windowScreen;
        QPoint point;
        QPoint pixels;
    };
    const Case cases[] = {
        {"on its window's plain screen", "plain", {100, 100}, {100, 100}},
        {"on the double screen, its window on the plain one", "plain", {1200, 300}, {1400, 400}},
        {"on its window's double screen", "double", {1200, 300}, {1400, 400}},
        {"on the plain screen, its window on the double one", "double", {100, 100}, {100, 100}},
        {"on no screen: by its window's", "double", {1100, 100}, {1200, 0}},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.winId();
        window.windowHandle()->setScreen(screenNamed(QString::fromUtf8(c.windowScreen)));
        ASSERT_EQ(window.screen()->name(), QString::fromUtf8(c.windowScreen)) << c.what;
        EXPECT_EQ(inScreenPixels(window, c.point), c.pixels) << c.what;
    }
}

// A message box stands in the middle of the screen the window it asks from
// stands on, the second one here, which Qt has at 200 % off the first
// one's corner.
TEST(ScreenPixels, AMessageBoxStandsCentredOnTheScreenOfItsWindow) {
    QScreen* doubled = screenNamed(QStringLiteral("double"));
    ASSERT_NE(doubled, nullptr);
    zk::testing::Desk desk;
    desk.program.start("Sample");
    QWidget* window = desk.window();
    ASSERT_NE(window, nullptr);
    window->move(doubled->geometry().topLeft() + QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->screen() == doubled; }))
        << "the sample window did not go to the second screen";
    QRect shown;
    zk::testing::whenMessageBoxOpens([&](QMessageBox& box) {
        shown = box.frameGeometry();
        box.done(QMessageBox::Yes);
    });
    // Asked from the window's own button, as the learner clicks it.
    QTest::mouseClick(desk.widget<QWidget>("Command3"), Qt::LeftButton);
    ASSERT_TRUE(shown.isValid()) << "no box was asked";
    const QPoint off = shown.center() - doubled->availableGeometry().center();
    EXPECT_LE(off.manhattanLength(), 2)
        << "the box's middle stands " << off.x() << "," << off.y() << " from the second screen's";
}

// What was learnt of a screen's free area where the desktop does not tell
// it (from a maximised frame) stands until that screen changes or goes.
TEST(ScreenPixels, WhatWasLearntOfAScreensFreeAreaIsForgottenWhenItChangesOrGoes) {
    QScreen* plain = screenNamed(QStringLiteral("plain"));
    QScreen* doubled = screenNamed(QStringLiteral("double"));
    ASSERT_TRUE(plain && doubled);
    const QRect bounds = plain->geometry();
    const QRect maximised = bounds.adjusted(0, 32, 0, 0);
    const auto freeOfPlain = [] { return desktopScreens().named("plain")->free; };
    // The changes as Qt tells them, here of screens that stand still.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool forgotten;
    };
    const Case cases[] = {
        {"the other screen resized", [&] { emit doubled->geometryChanged(doubled->geometry()); },
         false},
        {"the screen resized", [&] { emit plain->geometryChanged(bounds); }, true},
        {"a panel come on the screen",
         [&] { emit plain->availableGeometryChanged(plain->availableGeometry()); }, true},
        {"the screen gone", [&] { emit qGuiApp->screenRemoved(plain); }, true},
    };
    for (const Case& c : cases) {
        learntFreeAreas().maximisedFrameSeen("plain", toRect(bounds), toRect(maximised));
        ASSERT_EQ(freeOfPlain(), toRect(maximised)) << "learnt, before " << c.what;
        c.change();
        EXPECT_EQ(freeOfPlain(), toRect(c.forgotten ? plain->availableGeometry() : maximised))
            << c.what;
    }
}
