#pragma once
// Plays a parsed replay script against a target on a fixed step of 1/fps seconds.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_script.h"
#include "app/replay_target.h"

namespace app {

// One primitive step of a script, due at a frame: compound verbs (tap, drag) expand to
// several of these.
struct ReplayAction {
    int64_t frame = 0;
    ReplayVerb verb = ReplayVerb::Quit;  // never Tap or Drag
    float x = 0;
    float y = 0;
    int button = 0;
    std::string text;
    int line = 0;
};

// Expands the events into actions ordered by frame, then by script order.
// A tap is a down and, one frame later, an up; a drag is a down, STEPS evenly spaced moves
// (by default one per frame of its duration) and an up at the end point.
std::vector<ReplayAction> scheduleReplay(const std::vector<ReplayEvent>& events, int fps);

struct ReplayResult {
    int64_t frames = 0;      // fixed steps taken
    double seconds = 0;      // game time at the end
    int failedActions = 0;   // screenshots, dumps, answers or ad events that could not be done
    bool quit = false;       // ended by "quit"
    bool gameEnded = false;  // the game asked to end
};

class ReplayDriver {
  public:
    // `until`: game time at which the run ends even if the script goes on, or, when the
    // script ends sooner, up to which the game keeps running.
    ReplayDriver(std::vector<ReplayAction> actions, int fps, std::optional<double> until);

    // Called after each step with the game time reached; the player's --realtime waits there
    // until the wall clock has caught up.
    void setPacer(std::function<void(double gameSeconds)> pacer) { pacer_ = std::move(pacer); }

    ReplayResult run(ReplayTarget& target);

  private:
    bool perform(const ReplayAction& action, ReplayTarget& target, double now);

    std::vector<ReplayAction> actions_;
    int fps_;
    std::optional<int64_t> untilFrame_;
    std::function<void(double)> pacer_;
};

// Frame index at which an event at `seconds` is due on a step of 1/fps.
int64_t frameForTime(double seconds, int fps);

}  // namespace app
