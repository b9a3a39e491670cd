#pragma once
// The replay script: one event per line, "SECONDS VERB ARGS...", game time in seconds,
// points in design points (y up). '#' starts a comment; blank lines are ignored.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The most moves a drag is split into (given or one per frame), which keeps memory bounded.
inline constexpr int kReplayMaxDragSteps = 10000;
// Bounds of a whole script, a file or all that comes on a live feed: a line holds at most
// kReplayMaxLineLength characters (a longer one is malformed and is not read on), and the
// script plans at most kReplayMaxActions actions at its frame rate (a tap two, a drag its moves
// and two, every other line one), about 60 bytes each.
inline constexpr std::size_t kReplayMaxLineLength = 4096;
inline constexpr std::int64_t kReplayMaxActions = 500000;
inline constexpr int kReplayDefaultFps = 60;

enum class ReplayVerb {
    Down,
    Move,
    Up,
    Cancel,
    Tap,
    Drag,
    Back,
    Background,
    Foreground,
    Answer,
    Ad,
    Screenshot,
    Dump,
    Store,
    Mark,
    Quit,
};

struct ReplayEvent {
    double time = 0;
    ReplayVerb verb = ReplayVerb::Quit;
    std::vector<double> numbers;  // points, durations, counts, in the order written
    std::string
        text;      // the event name of "ad", the path of "screenshot" / "dump", the word of "mark"
    int line = 0;  // line number in the script, 1 for the first
};

struct ReplayParseError {
    int line = 0;
    std::string message;
};

struct ReplayScript {
    std::vector<ReplayEvent> events;        // in script order
    std::optional<ReplayParseError> error;  // set when a line is malformed; events then stop there
};

// The script name of a verb ("down", "tap", ...).
std::string_view verbName(ReplayVerb verb);

// Parses one line. Returns no event for a blank or comment-only line; throws nothing.
// On a malformed line, `error` receives the reason and the result is empty.
std::optional<ReplayEvent> parseReplayLine(std::string_view line, int lineNumber,
                                           std::string& error);

// The moves a drag is split into at `fps`: as written, else one per frame of its duration.
std::int64_t dragSteps(const ReplayEvent& drag, int fps);

// Reads a script line by line, held to the bounds above, and parses each.
class ReplayReader {
  public:
    explicit ReplayReader(std::istream& in, int fps = kReplayDefaultFps) : in_(in), fps_(fps) {}
    // The next event; none at the end of the script or at a malformed line (then `error()`,
    // and nothing more is read).
    std::optional<ReplayEvent> next();
    const std::optional<ReplayParseError>& error() const { return error_; }

  private:
    std::istream& in_;
    int fps_;
    int line_ = 0;
    std::int64_t planned_ = 0;
    std::optional<ReplayParseError> error_;
};

// Parses a whole script, stopping at the first malformed line.
ReplayScript parseReplayScript(std::istream& in, int fps = kReplayDefaultFps);

// Writes an event back as a script line (without a newline), the inverse of parseReplayLine.
std::string formatReplayEvent(const ReplayEvent& event);

}  // namespace app
