#pragma once
// Plays a parsed replay script against a target on a fixed step of 1/fps seconds.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_feed.h"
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

    // Events read as the game goes, after the scheduled ones (see replay_feed.h). Before it
    // plays a frame the driver reads every event due by then, stopping early at a mark due
    // then; once that mark has played it reads on in the same frame, so what follows the mark
    // for its time plays at that time. An event whose time has passed is played at once. The
    // script ends with the feed.
    void setFeed(ReplayFeed* feed) { feed_ = feed; }

    ReplayResult run(ReplayTarget& target);

  private:
    bool perform(const ReplayAction& action, ReplayTarget& target, double now);
    // Reads the feed until it has given an event due after `frame`, or has ended.
    void readFeed(int64_t frame, size_t next);

    std::vector<ReplayAction> actions_;
    int fps_;
    std::optional<int64_t> untilFrame_;
    std::function<void(double)> pacer_;
    ReplayFeed* feed_ = nullptr;
    bool feedEnded_ = false;
    std::optional<int64_t> lastFedFrame_;
    bool lastFedMark_ = false;
};

// Frame index at which an event at `seconds` is due on a step of 1/fps.
int64_t frameForTime(double seconds, int fps);

}  // namespace app
