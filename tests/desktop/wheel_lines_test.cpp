// The wheel's steps summed into whole lines (wheel_lines.h), without a
// widget: what each step moves, and what is carried to the next.
#include "desktop/views/wheel_lines.h"

#include <gtest/gtest.h>

#include <vector>

using zk::desktop::WheelLines;
using zk::desktop::wheelUnitsOfAngle;
using zk::desktop::wheelUnitsOfPixels;
using zk::desktop::WheelUnitsPerLine;

namespace {

// `count` steps of `units` each.
std::vector<WheelLines::Step> repeated(int count, int units) {
    return std::vector<WheelLines::Step>(count, {.units = units});
}

}  // namespace

// Each step moves the lines the sum comes to once it is whole, never
// before; what is left over is carried on in the way the wheel turns, and
// dropped where it turns back or a touchpad's new scroll begins.
TEST(WheelLines, StepsMoveTheWholeLinesTheirSumComesTo) {
    const int notch = wheelUnitsOfAngle(120, 3);
    struct Case {
        const char* what;
        std::vector<WheelLines::Step> steps;
        // What each step moves.
        std::vector<int> lines;
        int carried;
    };
    const Case cases[] = {
        {.what = "a notch in one step", .steps = {{.units = notch}}, .lines = {3}, .carried = 0},
        {.what = "a notch upwards in one step",
         .steps = {{.units = -notch}},
         .lines = {-3},
         .carried = 0},
        {.what = "a notch in eight steps",
         .steps = repeated(8, notch / 8),
         .lines = {0, 0, 1, 0, 0, 1, 0, 1},
         .carried = 0},
        {.what = "a notch upwards in eight steps",
         .steps = repeated(8, -notch / 8),
         .lines = {0, 0, -1, 0, 0, -1, 0, -1},
         .carried = 0},
        {.what = "a step of several lines and some",
         .steps = {{.units = 1000}},
         .lines = {8},
         .carried = 40},
        {.what = "turned back: what was carried is dropped",
         .steps = {{.units = 100}, {.units = -30}, {.units = -100}},
         .lines = {0, 0, -1},
         .carried = -10},
        {.what = "turned back after a whole line: nothing was carried",
         .steps = {{.units = 120}, {.units = -120}},
         .lines = {1, -1},
         .carried = 0},
        {.what = "a touchpad's new scroll starts afresh",
         .steps = {{.units = 100}, {.units = 100, .scrollBegins = true}},
         .lines = {0, 0},
         .carried = 100},
        {.what = "a touchpad's scroll begun by a step of no distance",
         .steps = {{.units = 100}, {.units = 0, .scrollBegins = true}, {.units = 100}},
         .lines = {0, 0, 0},
         .carried = 100},
        {.what = "the same way, carried on without end",
         .steps = {{.units = 100}, {.units = 0}, {.units = 100}},
         .lines = {0, 0, 1},
         .carried = 80},
    };
    for (const Case& c : cases) {
        WheelLines wheel;
        std::vector<int> lines;
        for (const WheelLines::Step& step : c.steps) lines.push_back(wheel.turn(step));
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(wheel.carried(), c.carried) << c.what;
    }
}

// However finely a notch is divided, by angle or by a touchpad's pixels, it
// comes to the notch's lines: by angle exactly, by pixels within a line.
TEST(WheelLines, ANotchComesToItsLinesHoweverFinelyItIsDivided) {
    struct Case {
        const char* what;
        int linesPerNotch;
        int steps;
        // A line's height, for steps of pixels; 0 for steps of angle.
        int linePixels = 0;
    };
    const Case cases[] = {
        {.what = "eighths of a degree", .linesPerNotch = 3, .steps = 120},
        {.what = "fifteen eighths each", .linesPerNotch = 3, .steps = 8},
        {.what = "seven lines a notch", .linesPerNotch = 7, .steps = 24},
        {.what = "pixels of 17-pixel lines", .linesPerNotch = 3, .steps = 12, .linePixels = 17},
        {.what = "pixels of 23-pixel lines", .linesPerNotch = 3, .steps = 8, .linePixels = 23},
    };
    for (const Case& c : cases) {
        for (int way : {1, -1}) {
            WheelLines wheel;
            int moved = 0;
            for (int step = 0; step < c.steps; ++step) {
                const int units =
                    c.linePixels == 0
                        ? wheelUnitsOfAngle(way * 120 / c.steps, c.linesPerNotch)
                        : wheelUnitsOfPixels(way * c.linesPerNotch * c.linePixels / c.steps,
                                             c.linePixels);
                moved += wheel.turn({.units = units});
            }
            if (c.linePixels == 0)
                EXPECT_EQ(moved, way * c.linesPerNotch) << c.what;
            else
                EXPECT_NEAR(moved, way * c.linesPerNotch, 1) << c.what;
        }
    }
}

// A touchpad's pixels in units: a line's height is a whole line, and a half
// unit goes away from none, alike either way.
TEST(WheelLines, PixelsComeToTheNearestUnitAlikeEitherWay) {
    EXPECT_EQ(wheelUnitsOfPixels(17, 17), WheelUnitsPerLine);
    EXPECT_EQ(wheelUnitsOfPixels(-17, 17), -WheelUnitsPerLine);
    EXPECT_EQ(wheelUnitsOfPixels(6, 17), 42);  // 42.35
    EXPECT_EQ(wheelUnitsOfPixels(-6, 17), -42);
    EXPECT_EQ(wheelUnitsOfPixels(1, 240), 1);  // half a unit
    EXPECT_EQ(wheelUnitsOfPixels(-1, 240), -1);
    EXPECT_EQ(wheelUnitsOfPixels(0, 17), 0);
}
