#pragma once
// A replay script read as the game reaches it (the player's "--script -", standard input), so
// that a program writing the script can look at what the game did (a dump, a screenshot, the
// log) before it writes what comes next.
//
//   StreamReplayFeed feed(std::cin);
//   driver.setFeed(&feed);   // the driver asks for a line only once it has played, frame by
//                            // frame, every event read before it
//
// A program that writes a few lines and then waits ends them with "T mark WORD": once the log
// shows "replay: T mark WORD", every line before it has been played and the game stands still
// at T until the next line comes.

#include <istream>
#include <optional>
#include <string>

#include "app/replay_script.h"

namespace app {

class ReplayFeed {
  public:
    virtual ~ReplayFeed() = default;
    // The next event; none at the end of the script or at a malformed line (then `error()`).
    virtual std::optional<ReplayEvent> next() = 0;
    virtual const std::optional<ReplayParseError>& error() const = 0;
};

// Lines from a stream, held to the bounds of a whole script (replay_script.h).
class StreamReplayFeed : public ReplayFeed {
  public:
    explicit StreamReplayFeed(std::istream& in, int fps = kReplayDefaultFps) : reader_(in, fps) {}
    std::optional<ReplayEvent> next() override { return reader_.next(); }
    const std::optional<ReplayParseError>& error() const override { return reader_.error(); }

  private:
    ReplayReader reader_;
};

}  // namespace app
