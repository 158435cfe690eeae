#include "clock_shift.h"

#include <dlfcn.h>
#include <time.h>

#include <atomic>

namespace {

constexpr std::int64_t kNsPerSecond = 1000000000;

std::atomic<std::int64_t> shiftNs{0};
// While held: the real clock's reading when it was held, else -1.
std::atomic<std::int64_t> heldAtNs{-1};

using ClockGetTime = int (*)(clockid_t, timespec*);

ClockGetTime realClock() {
    // The C library's own (or, under the sanitizers, their wrapper of it).
    static const auto real = reinterpret_cast<ClockGetTime>(dlsym(RTLD_NEXT, "clock_gettime"));
    return real;
}

std::int64_t realNs(clockid_t id) {
    timespec now{};
    realClock()(id, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

}  // namespace

// Every caller in the process, Qt, GLib and the standard library's steady
// clock among them, reads the monotonic clocks through this one. The wall
// clock is left alone.
extern "C" int clock_gettime(clockid_t id, timespec* at) noexcept {
    const bool held = id == CLOCK_MONOTONIC || id == CLOCK_MONOTONIC_COARSE;
    const bool moved = held || id == CLOCK_MONOTONIC_RAW || id == CLOCK_BOOTTIME;
    const std::int64_t heldAt = heldAtNs.load();
    if (!moved || !held || heldAt < 0) {
        const int result = realClock()(id, at);
        if (result != 0 || !moved) return result;
    }
    const std::int64_t ns =
        (held && heldAt >= 0 ? heldAt
                             : static_cast<std::int64_t>(at->tv_sec) * kNsPerSecond + at->tv_nsec) +
        shiftNs.load();
    at->tv_sec = static_cast<time_t>(ns / kNsPerSecond);
    at->tv_nsec = static_cast<long>(ns % kNsPerSecond);
    return 0;
}

namespace zk::testing {

void shiftClock(std::int64_t ms) {
    if (ms > 0) shiftNs += ms * 1000000;
}

std::int64_t clockShift() { return shiftNs.load() / 1000000; }

std::int64_t realMilliseconds() { return realNs(CLOCK_MONOTONIC) / 1000000; }

// Let go, the clock takes up real time again, which has only gone on.
HeldClock::HeldClock() { heldAtNs = realNs(CLOCK_MONOTONIC); }
HeldClock::~HeldClock() { heldAtNs = -1; }

}  // namespace zk::testing
