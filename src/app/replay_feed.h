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

class StreamReplayFeed : public ReplayFeed {
  public:
    explicit StreamReplayFeed(std::istream& in) : in_(in) {}
    std::optional<ReplayEvent> next() override;
    const std::optional<ReplayParseError>& error() const override { return error_; }

  private:
    std::istream& in_;
    int line_ = 0;
    std::optional<ReplayParseError> error_;
};

}  // namespace app
