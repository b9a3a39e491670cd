/*
 * Turns the text of a replay script into events and events back into text, with one table of verbs
 * that fixes how the arguments of each are read and checked. ReplayReader takes one bounded line
 * at a time from the stream, has parseReplayLine turn it into an event and adds up the actions
 * that event expands to. The first malformed line, or the event that takes the sum past its limit,
 * sets the reader's error, after which it reads nothing more. parseReplayScript is the same reader
 * run to its end, so a file and a live feed obey the same rules.
 */
#include "app/replay_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/decimal_text.h"

namespace app {
namespace {

// Sane ranges: a script is a few hours of play at most, and a drag is a gesture.
constexpr double kMaxSeconds = 1e6;
// The messages in parseReplayLine spell out 10000, 100 and 1e6 as text, so a changed limit needs
// its message changed too.
constexpr double kMaxDragSteps = kReplayMaxDragSteps;
constexpr double kMaxAnswer = 100;
// Bounds every number after the verb, a drag's duration and steps included, before the verb's own
// check runs.
constexpr double kMaxCoordinate = 1e6;

enum class TextArg { None, Word, Path };
enum class Check { None, Drag, PositiveInteger };

// Arguments are read in the order text, numbers, extra check. `usage` is what error messages show
// after "SECONDS".
struct VerbRule {
    ReplayVerb verb;
    std::string_view name;
    int minNumbers;
    int maxNumbers;
    TextArg text;
    Check check;
    std::string_view usage;
};

// The checks index the numbers without testing how many there are, so Check::Drag needs a
// minNumbers of at least 5 and Check::PositiveInteger one of at least 1.
constexpr std::array kVerbs{
    VerbRule{ReplayVerb::Down, "down", 2, 2, TextArg::None, Check::None, "down X Y"},
    VerbRule{ReplayVerb::Move, "move", 2, 2, TextArg::None, Check::None, "move X Y"},
    VerbRule{ReplayVerb::Up, "up", 2, 2, TextArg::None, Check::None, "up X Y"},
    VerbRule{ReplayVerb::Cancel, "cancel", 2, 2, TextArg::None, Check::None, "cancel X Y"},
    VerbRule{ReplayVerb::Tap, "tap", 2, 2, TextArg::None, Check::None, "tap X Y"},
    VerbRule{ReplayVerb::Drag, "drag", 5, 6, TextArg::None, Check::Drag,
             "drag X1 Y1 X2 Y2 DURATION [STEPS]"},
    VerbRule{ReplayVerb::Back, "back", 0, 0, TextArg::None, Check::None, "back"},
    VerbRule{ReplayVerb::Background, "background", 0, 0, TextArg::None, Check::None, "background"},
    VerbRule{ReplayVerb::Foreground, "foreground", 0, 0, TextArg::None, Check::None, "foreground"},
    VerbRule{ReplayVerb::Answer, "answer", 1, 1, TextArg::None, Check::PositiveInteger, "answer N"},
    VerbRule{ReplayVerb::Ad, "ad", 0, 0, TextArg::Word, Check::None, "ad EVENT"},
    VerbRule{ReplayVerb::Screenshot, "screenshot", 0, 0, TextArg::Path, Check::None,
             "screenshot PATH"},
    VerbRule{ReplayVerb::Dump, "dump", 0, 0, TextArg::Path, Check::None, "dump PATH"},
    VerbRule{ReplayVerb::Store, "store", 0, 0, TextArg::None, Check::None, "store"},
    VerbRule{ReplayVerb::Mark, "mark", 0, 0, TextArg::Word, Check::None, "mark WORD"},
    VerbRule{ReplayVerb::Quit, "quit", 0, 0, TextArg::None, Check::None, "quit"},
};

const VerbRule* findVerb(std::string_view name) {
    for (const auto& rule : kVerbs) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

const VerbRule& ruleOf(ReplayVerb verb) {
    for (const auto& rule : kVerbs) {
        if (rule.verb == verb) {
            return rule;
        }
    }
    // Reached only by a verb without a table entry, which then passes for the last one, "quit".
    return kVerbs.back();
}

// The carriage return counts as space because readLine strips only the newline, so lines ending in
// CR LF parse like the others.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Splits off the next whitespace-separated word of `rest`.
std::string_view nextWord(std::string_view& rest) {
    // With the leading space gone, an empty word can only mean that nothing is left, which is what
    // ends the argument loop in parseReplayLine.
    rest = trim(rest);
    size_t end = 0;
    while (end < rest.size() && !isSpace(rest[end])) {
        ++end;
    }
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// Infinity and NaN are refused here because the callers' range tests would let NaN through: every
// ordered comparison with it is false.
std::optional<double> parseNumber(std::string_view word) {
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
    }
    const std::optional<double> value = engine::parseDecimal(word);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

bool isPositiveInteger(double value, double most) {
    return value >= 1 && value <= most && value == std::floor(value);
}

std::string formatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

}  // namespace

std::string_view verbName(ReplayVerb verb) {
    return ruleOf(verb).name;
}

// An empty result has two meanings, told apart by `error`: empty for a blank line, filled for a
// malformed one. ReplayReader::next skips the first and stops at the second, so each failing path
// has to set a message.
std::optional<ReplayEvent> parseReplayLine(std::string_view line, int lineNumber,
                                           std::string& error) {
    error.clear();
    // The cut comes before any parsing, so a '#' inside a path ends it too: "1 dump a#b" gives the
    // path "a".
    if (auto hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    std::string_view rest = trim(line);
    if (rest.empty()) {
        return std::nullopt;
    }

    ReplayEvent event;
    event.line = lineNumber;
    std::string_view timeWord = nextWord(rest);
    auto time = parseNumber(timeWord);
    if (!time || *time < 0 || *time > kMaxSeconds) {
        error = "expected the time in seconds (a number from 0 to 1e6), got \"" +
                std::string(timeWord) + "\"";
        return std::nullopt;
    }
    event.time = *time;

    std::string_view verbWord = nextWord(rest);
    if (verbWord.empty()) {
        error = "missing verb after the time";
        return std::nullopt;
    }
    const VerbRule* rule = findVerb(verbWord);
    if (rule == nullptr) {
        error = "unknown verb \"" + std::string(verbWord) + "\"";
        return std::nullopt;
    }
    event.verb = rule->verb;
    const std::string usage = " (usage: SECONDS " + std::string(rule->usage) + ")";

    switch (rule->text) {
        case TextArg::Path:
            // A path is the whole remainder and may hold spaces: "5 screenshot my shot.png" gives
            // "my shot.png". Emptying `rest` then leaves the number loop nothing to read.
            event.text = std::string(trim(rest));
            rest = {};
            if (event.text.empty()) {
                error = "missing path" + usage;
                return std::nullopt;
            }
            break;
        case TextArg::Word:
            // Takes one word only; a second one reaches the number loop, where a maxNumbers of 0
            // turns it into "too many arguments".
            event.text = std::string(nextWord(rest));
            if (event.text.empty()) {
                error = "missing argument" + usage;
                return std::nullopt;
            }
            break;
        case TextArg::None:
            break;
    }

    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
        // Tested before the word is parsed, so a surplus word is reported as such even when it is
        // not a number.
        if (static_cast<int>(event.numbers.size()) == rule->maxNumbers) {
            error = "too many arguments" + usage;
            return std::nullopt;
        }
        auto value = parseNumber(word);
        if (!value) {
            error = "expected a number, got \"" + std::string(word) + "\"" + usage;
            return std::nullopt;
        }
        if (std::fabs(*value) > kMaxCoordinate) {
            error = "the number \"" + std::string(word) + "\" is out of range" + usage;
            return std::nullopt;
        }
        event.numbers.push_back(*value);
    }
    if (static_cast<int>(event.numbers.size()) < rule->minNumbers) {
        error = "too few arguments" + usage;
        return std::nullopt;
    }

    switch (rule->check) {
        case Check::Drag:
            if (event.numbers[4] < 0 || event.numbers[4] > kMaxSeconds) {
                error = "the drag duration must be from 0 to 1e6 seconds" + usage;
                return std::nullopt;
            }
            if (event.numbers.size() == 6 && !isPositiveInteger(event.numbers[5], kMaxDragSteps)) {
                error = "the drag steps must be a whole number from 1 to 10000" + usage;
                return std::nullopt;
            }
            break;
        case Check::PositiveInteger:
            if (!isPositiveInteger(event.numbers[0], kMaxAnswer)) {
                error = "expected a whole number from 1 to 100" + usage;
                return std::nullopt;
            }
            break;
        case Check::None:
            break;
    }
    return event;
}

std::int64_t dragSteps(const ReplayEvent& drag, int fps) {
    const auto& n = drag.numbers;
    if (n.size() > 5) {
        return static_cast<std::int64_t>(n[5]);
    }
    // The 1e-6 absorbs rounding in the product: 0.07 s at 100 fps comes out slightly above 7 and
    // would otherwise round up to 8. A real fraction still adds a frame, as 0.51 s at 60 fps is
    // 30.6 and gives 31. A duration of 0 gives 0, raised to 1 so that a drag has at least one
    // move.
    const std::int64_t framesLong =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(n[4] * fps - 1e-6)));
    return std::min<std::int64_t>(framesLong, kReplayMaxDragSteps);
}

namespace {

// Has to match what scheduleReplay expands an event to, or the limit would count something else. A
// drag of 0.5 s at 60 fps counts 30 moves, a down and an up, 32 in all.
std::int64_t plannedActions(const ReplayEvent& event, int fps) {
    switch (event.verb) {
        case ReplayVerb::Tap:
            return 2;
        case ReplayVerb::Drag:
            return dragSteps(event, fps) + 2;
        default:
            return 1;
    }
}

// One line of at most kReplayMaxLineLength characters, without its newline; false at the end.
// A longer line sets `tooLong` and is read no further.
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Reading character by character lets the length be checked as the line grows, so a line
    // without end can't fill memory, and returns at the newline without asking for the line after
    // it.
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) {
        return false;
    }
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // sbumpc sets no stream flags, so the end is recorded here and the next call stops at
            // in.good(). A last line without a newline still counts as a line.
            in.setstate(std::ios::eofbit);
            return !line.empty();
        }
        if (c == '\n') {
            return true;
        }
        // Checked once a further character has arrived, so a line of exactly 4096 characters
        // followed by its newline is accepted.
        if (line.size() == kReplayMaxLineLength) {
            tooLong = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace

std::optional<ReplayEvent> ReplayReader::next() {
    if (error_) {
        return std::nullopt;
    }
    std::string text;
    std::string message;
    bool tooLong = false;
    while (readLine(in_, text, tooLong)) {
        ++line_;
        if (tooLong) {
            error_ =
                ReplayParseError{line_, "the line is longer than " +
                                            std::to_string(kReplayMaxLineLength) + " characters"};
            return std::nullopt;
        }
        if (auto event = parseReplayLine(text, line_, message)) {
            // Added before the event is handed out, so the event that passes the limit is itself
            // withheld; a total of exactly kReplayMaxActions is accepted.
            planned_ += plannedActions(*event, fps_);
            if (planned_ > kReplayMaxActions) {
                error_ = ReplayParseError{line_, "the script plans more than " +
                                                     std::to_string(kReplayMaxActions) +
                                                     " touches, moves and other actions"};
                return std::nullopt;
            }
            return event;
        }
        if (!message.empty()) {
            error_ = ReplayParseError{line_, message};
            return std::nullopt;
        }
    }
    return std::nullopt;
}

ReplayScript parseReplayScript(std::istream& in, int fps) {
    ReplayScript script;
    ReplayReader reader(in, fps);
    while (auto event = reader.next()) {
        script.events.push_back(std::move(*event));
    }
    // Read after the loop because next() ends it in the same way at the end of the script and at
    // an error.
    script.error = reader.error();
    return script;
}

// Writes the text before the numbers, the order in which parseReplayLine reads them. Time is
// rounded to milliseconds and numbers to six significant digits: a down at 1.23456 s on (320,
// 40.25) becomes "1.235 down 320 40.25".
std::string formatReplayEvent(const ReplayEvent& event) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", event.time);
    std::string out = time;
    out += ' ';
    out += verbName(event.verb);
    if (!event.text.empty()) {
        out += ' ';
        out += event.text;
    }
    for (double value : event.numbers) {
        out += ' ';
        out += formatNumber(value);
    }
    return out;
}

}  // namespace app
