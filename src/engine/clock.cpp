/*
 * Supplies two kinds of time: a replaceable time of day behind a mutex, and capped gaps between
 * frames from a steady clock.
 */
#include "engine/clock.h"

#include <mutex>

namespace engine {

namespace {
std::mutex& sourceMutex() {
    static std::mutex m;
    return m;
}
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}
}  // namespace

double wallClock() {
    // The source is copied under the lock and called after it is released, so it may itself call
    // setWallClockSource without deadlocking.
    std::function<double()> s;
    {
        std::lock_guard<std::mutex> lock(sourceMutex());
        s = source();
    }
    if (s) {
        return s();
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void setWallClockSource(std::function<double()> s) {
    std::lock_guard<std::mutex> lock(sourceMutex());
    source() = std::move(s);
}

WallFrameClock::WallFrameClock(float maxDelta) : _maxDelta(maxDelta) {}

float WallFrameClock::nextDelta() {
    auto now = std::chrono::steady_clock::now();
    // The first call has no earlier reading to subtract, so it only records the start and returns
    // zero.
    if (!_started) {
        _started = true;
        _last = now;
        return 0.0f;
    }
    float dt = std::chrono::duration<float>(now - _last).count();
    _last = now;
    if (dt < 0.0f) {
        dt = 0.0f;
    }
    return dt > _maxDelta ? _maxDelta : dt;
}

}  // namespace engine
