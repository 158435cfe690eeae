#pragma once
// Time for a test that runs the real front end: the process's monotonic
// clock, which Qt's timers and the front end's own clock read, moved on at
// once, and held still in between. Every timer due meanwhile fires at the
// next turn of the event loop, and the program's clock catches up in the
// front end's own tick, as after minutes of waiting on a desktop; held
// still, the clock lets the same steps meet the same ticks in every run.
// Linux only: the clock is read through the C library's clock_gettime,
// which this replaces. GoogleTest's own timings, read from the same clock,
// count the time let pass too.
#include <cstdint>

namespace zk::testing {

// Moves the monotonic clock on by `ms` milliseconds, for good.
void shiftClock(std::int64_t ms);
// The milliseconds the clock was moved on in all.
std::int64_t clockShift();
// Milliseconds of real time, from an arbitrary start, never moved on.
std::int64_t realMilliseconds();

// While one lives, the monotonic clock moves only when shifted. Nothing may
// then wait for time to pass by itself (QTest::qWait with a time, qWaitFor).
class HeldClock {
 public:
    HeldClock();
    ~HeldClock();
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;
};

}  // namespace zk::testing
