#pragma once

// Time sources. Game logic never reads the wall clock itself: the Director's frame clock says
// how much time a frame advances (wall time in the player, a fixed step in tests and replays),
// and the few rules that need the time of day read it through wallClock(), which tests replace.

#include <chrono>
#include <functional>

namespace engine {

// Seconds since the epoch, from the replaceable wall-clock source.
double wallClock();
// Replaces the wall-clock source; an empty function restores the system clock.
void setWallClockSource(std::function<double()> source);

// Gives the time step of each frame.
class FrameClock {
  public:
    virtual ~FrameClock() = default;
    // Seconds the next frame advances the game.
    virtual float nextDelta() = 0;
};

// A constant step (default 1/60 s).
class FixedStepClock : public FrameClock {
  public:
    explicit FixedStepClock(float step = 1.0f / 60.0f) : _step(step) {}
    float nextDelta() override { return _step; }
    float step() const { return _step; }

  private:
    float _step;
};

// Monotonic wall time between calls, capped so that a stall (a breakpoint, a suspended
// process) does not fast-forward the game.
class WallFrameClock : public FrameClock {
  public:
    explicit WallFrameClock(float maxDelta = 0.25f);
    float nextDelta() override;

  private:
    std::chrono::steady_clock::time_point _last;
    float _maxDelta;
    bool _started = false;
};

}  // namespace engine
