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
#include "desktop/views/pictures.h"
#include "practice/essay_bank.h"
#include "practice/written_answer.h"
#include "real_program.h"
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

// A window that asks for its picture's size gets it, whatever its design
// says; without the picture it keeps the design's size.
class PicturedScreen : public exam::Screen {
 public:
    PicturedScreen(exam::Program& program, std::string name, std::string picture)
        : Screen(program, std::move(name), design(std::move(picture))) {}

 private:
    static exam::ScreenDesign design(std::string picture) {
        exam::ScreenDesign d;
        d.clientWidth = 1500;
        d.clientHeight = 1200;
        d.picture = std::move(picture);
        d.sizedToPicture = true;
        return d;
    }
};

TEST(Render, AWindowSizedToItsPictureTakesThePicturesSize) {
    zk::testing::Desk desk;
    desk.program.addScreen<PicturedScreen>("Pictured", std::string("start"));
    desk.program.addScreen<PicturedScreen>("Unpictured", std::string("no such picture"));
    desk.program.runCode([&] {
        desk.program.screen("Pictured").Show();
        desk.program.screen("Unpictured").Show();
    });
    settle();
    ASSERT_NE(desk.window("Pictured"), nullptr);
    EXPECT_EQ(desk.window("Pictured")->size(), QSize(482, 482));
    ASSERT_NE(desk.window("Unpictured"), nullptr);
    EXPECT_EQ(desk.window("Unpictured")->size(), QSize(100, 80));
}

// Every figure that the written-answer drills show is drawn and built in,
// at its own size and at twice that; its window opens at the picture's size.
TEST(Render, EveryFigureIsABuiltInPicture) {
    ASSERT_EQ(practice::essayFigures().size(), 21u);
    for (const practice::EssayFigure& f : practice::essayFigures()) {
        const std::string name(f.picture);
        ASSERT_TRUE(zk::desktop::hasPicture(name)) << name << " is not built in";
        const QSize size = zk::desktop::pictureSize(name);
        EXPECT_FALSE(size.isEmpty()) << name;
        EXPECT_EQ(zk::desktop::picture(name, 2.0).size(), size * 2) << name << " at twice its size";
    }
    zk::testing::BoxCloser closer;
    zk::testing::RealProgram real;
    exam::Program& program = real.program;
    zk::desktop::FrontEnd& frontEnd = real.frontEnd;
    for (const practice::FigureWindowEntry& w : practice::figureWindows()) {
        program.runCode([&] { program.screen(w.name).Show(); });
        settle();
        auto* window = frontEnd.window(w.name);
        ASSERT_NE(window, nullptr) << w.name;
        EXPECT_EQ(window->size(), zk::desktop::pictureSize(std::string(w.figure->picture)))
            << w.name;
        EXPECT_EQ(window->windowTitle().toStdString(), std::string(w.figure->caption));
        // At its own size the diagram is drawn as it is, not magnified
        // to the design's nominal size and cut off.
        EXPECT_EQ(window->scale(), 1.0) << w.name;
    }
}

TEST(Render, EveryRegisteredScreenOpensAndDraws) {
    const std::vector<std::string> names = zk::testing::registeredScreenNames();
    ASSERT_FALSE(names.empty());
    zk::testing::BoxCloser closer;
    for (const auto& name : names) {
        zk::testing::RealProgram real;
        exam::Program& program = real.program;
        zk::desktop::FrontEnd& frontEnd = real.frontEnd;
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
