#pragma once
// The replay script: one event per line, "SECONDS VERB ARGS...", game time in seconds,
// points in design points (y up). '#' starts a comment; blank lines are ignored.

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The most moves a drag is split into (given or one per frame), which keeps memory bounded.
inline constexpr int kReplayMaxDragSteps = 10000;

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

// Parses a whole script, stopping at the first malformed line.
ReplayScript parseReplayScript(std::istream& in);

// Writes an event back as a script line (without a newline), the inverse of parseReplayLine.
std::string formatReplayEvent(const ReplayEvent& event);

}  // namespace app
