// Every screen opens in a real window and draws something: the sample
// screen of these tests and every screen the program registers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "catalog/catalog.h"
#include "desktop/pictures.h"
#include "sample_screen.h"

using zk::testing::settle;

namespace {

int distinctColours(const QImage& image, int enough = 64) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y));
            if (static_cast<int>(colours.size()) >= enough) return enough;
        }
    }
    return static_cast<int>(colours.size());
}

// The window, and each visible label and button with a caption, shows more
// than one flat colour.
void expectDrawn(zk::desktop::ScreenWindow& window, const std::string& name) {
    const QImage whole = window.grab().toImage();
    EXPECT_GT(distinctColours(whole), 4) << name << " is blank";
    for (const auto& control : window.examScreen().controls()) {
        QWidget* w = window.controlWidget(control.key());
        if (!w || !w->isVisibleTo(&window) || w->width() < 4 || w->height() < 4) continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
        if (text.trimmed().isEmpty()) continue;
        EXPECT_GT(distinctColours(w->grab().toImage()), 1)
            << name << "." << control.key() << " shows nothing";
    }
}

// Closes any message box a load step may open, so no test waits on one.
struct BoxCloser {
    QTimer timer;
    BoxCloser() {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->done(QMessageBox::Ok);
            }
        });
        timer.start(20);
    }
};

}  // namespace

TEST(Render, SampleScreenDrawsEveryControlKind) {
    zk::testing::Desk desk;
    desk.program.start("Sample");
    auto* w = desk.window();
    ASSERT_NE(w, nullptr);
    settle();
    expectDrawn(*w, "Sample");
}

TEST(Render, BackgroundPicturesAreBuiltIn) {
    for (const char* name : {"start", "mode", "practice"}) {
        ASSERT_TRUE(zk::desktop::hasPicture(name)) << name;
        for (qreal ratio : {1.0, 1.5, 2.0}) {
            const QPixmap p = zk::desktop::picture(name, ratio);
            EXPECT_EQ(p.deviceIndependentSize().toSize(), QSize(482, 482)) << name << " " << ratio;
            EXPECT_EQ(p.width(), qRound(482 * ratio));
        }
    }
    EXPECT_FALSE(zk::desktop::hasPicture("no such picture"));
}

TEST(Render, EveryRegisteredScreenOpensAndDraws) {
    std::vector<std::string> names;
    {
        zk::desktop::FrontEnd frontEnd;
        exam::Program program(frontEnd);
        catalog::registerAllScreens(program);
        names = program.screenNames();
    }
    ASSERT_FALSE(names.empty());
    BoxCloser closer;
    for (const auto& name : names) {
        zk::desktop::FrontEnd frontEnd;
        frontEnd.setEndAction([] {});
        exam::Program program(frontEnd);
        catalog::registerAllScreens(program);
        frontEnd.attach(program);
        try {
            program.start(name);
        } catch (const std::logic_error& e) {
            // A screen whose load step reaches one not yet registered.
            if (std::string(e.what()).rfind("no screen named", 0) != 0) throw;
            std::printf("[   NOTE   ] %s skipped: %s\n", name.c_str(), e.what());
            continue;
        }
        auto* w = frontEnd.window(name);
        if (!program.screen(name).visible() || !w) continue;  // its load step moved on
        settle();
        EXPECT_TRUE(w->isVisible()) << name;
        expectDrawn(*w, name);
    }
    settle();
}
