#pragma once
// The wheel's steps summed into the whole lines a scrolling caption moves.
// Wheels and touchpads report a notch in one step or in many small ones, far
// apart or close together; summed exactly and carried from step to step, any
// turn moves as far as its notches come to, however it is reported.

namespace zk::desktop {

// The sum is kept in whole units of 1/120 of a line: a notch, 120 eighths of
// a degree, moves the desktop's count of lines, so every angle step is a
// whole number of these units and summing them loses nothing.
inline constexpr int WheelUnitsPerLine = 120;

// The units that `eighths` of a degree turn, where a notch moves
// `linesPerNotch` lines.
constexpr int wheelUnitsOfAngle(int eighths, int linesPerNotch) { return eighths * linesPerNotch; }

// The units that a touchpad's `pixels` turn, where a line is `linePixels`
// high: the nearest whole unit, half a unit away from none, alike either way.
constexpr int wheelUnitsOfPixels(int pixels, int linePixels) {
    const int scaled = pixels * WheelUnitsPerLine;
    return (scaled + (scaled < 0 ? -linePixels : linePixels) / 2) / linePixels;
}

// Sums the wheel's steps and gives out the whole lines they come to; what is
// left over is carried to the next step, across any pause, as Qt's own
// sliders carry it. It is dropped only where it can no longer be meant: the
// wheel turned the other way, a touchpad's new scroll, or a new text to
// scroll (drop()).
class WheelLines {
 public:
    struct Step {
        // How far the step turns, downwards positive.
        int units = 0;
        // The first step of a touchpad's scroll (Qt::ScrollBegin).
        bool scrollBegins = false;
    };

    // The whole lines moved by this step, downwards positive.
    int turn(Step step) {
        const bool turnsBack = (carried_ > 0 && step.units < 0) || (carried_ < 0 && step.units > 0);
        if (step.scrollBegins || turnsBack) carried_ = 0;
        carried_ += step.units;
        const int lines = carried_ / WheelUnitsPerLine;  // towards none: a line only once whole
        carried_ -= lines * WheelUnitsPerLine;
        return lines;
    }

    // What is carried to the next step, in units.
    int carried() const { return carried_; }

    // Starts afresh, with nothing carried.
    void drop() { carried_ = 0; }

 private:
    int carried_ = 0;
};

}  // namespace zk::desktop
