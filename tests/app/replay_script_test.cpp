/*
 * Checks how replay script text becomes events and back again. Tables of single lines go through
 * parseReplayLine, which hands back an event or nothing and explains a refusal in its error
 * string. Whole scripts go through parseReplayScript, which collects events until the first bad
 * line and also limits the script's total size. The last test sends parsed events through
 * formatReplayEvent and parses the result again.
 */
#include "app/replay_script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace app {
namespace {

// One accepted line and the event it must give. Numeric arguments are expected in numbers, in the
// order written; the name after ad and the paths after screenshot and dump are expected in text.
// Whichever a verb does not use stays empty.
struct GoodLine {
    const char* line;
    double time;
    ReplayVerb verb;
    std::vector<double> numbers;
    std::string text;
};

TEST(ReplayScriptParser, ReadsEveryVerb) {
    // The rows also fix the syntax around the verbs: tabs and repeated spaces separate words, a
    // trailing carriage return is dropped, and a # comment ends the line. A path keeps its inner
    // space, and drag takes five numbers or six, the sixth being its step count.
    const GoodLine cases[] = {
        {"0 down 10 20", 0, ReplayVerb::Down, {10, 20}, ""},
        {"0.5 move -3.25 1e2", 0.5, ReplayVerb::Move, {-3.25, 100}, ""},
        {"1 up 384 512", 1, ReplayVerb::Up, {384, 512}, ""},
        {"1 cancel 0 0", 1, ReplayVerb::Cancel, {0, 0}, ""},
        {"\t2.25   tap  320 480  ", 2.25, ReplayVerb::Tap, {320, 480}, ""},
        {"3 drag 100 200 300 400 0.5", 3, ReplayVerb::Drag, {100, 200, 300, 400, 0.5}, ""},
        {"3 drag 100 200 300 400 0 7", 3, ReplayVerb::Drag, {100, 200, 300, 400, 0, 7}, ""},
        {"4 back", 4, ReplayVerb::Back, {}, ""},
        {"4 background", 4, ReplayVerb::Background, {}, ""},
        {"4 foreground # back again", 4, ReplayVerb::Foreground, {}, ""},
        {"5 answer 2", 5, ReplayVerb::Answer, {2}, ""},
        {"5 ad interstitialDidDismiss", 5, ReplayVerb::Ad, {}, "interstitialDidDismiss"},
        {"6 screenshot out/my shot.png", 6, ReplayVerb::Screenshot, {}, "out/my shot.png"},
        {"6 dump /tmp/tree.txt  # the tree", 6, ReplayVerb::Dump, {}, "/tmp/tree.txt"},
        {"7 store", 7, ReplayVerb::Store, {}, ""},
        {"+8 quit\r", 8, ReplayVerb::Quit, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto event = parseReplayLine(c.line, 3, error);
        // An assertion, because the checks below dereference the event; a failure here ends the
        // whole test, so later rows do not run.
        ASSERT_TRUE(event.has_value()) << error;
        EXPECT_EQ(error, "");
        EXPECT_DOUBLE_EQ(event->time, c.time);
        EXPECT_EQ(event->verb, c.verb);
        EXPECT_EQ(event->numbers, c.numbers);
        EXPECT_EQ(event->text, c.text);
        EXPECT_EQ(event->line, 3);
    }
}

TEST(ReplayScriptParser, SkipsBlankAndCommentLines) {
    for (const char* line : {"", "   ", "# a comment", "   # indented comment", "\r"}) {
        // A skipped line and a malformed one both return no event, so the empty error is what
        // tells them apart. Starting from a non-empty string proves that the parser clears it.
        std::string error = "stale";
        EXPECT_FALSE(parseReplayLine(line, 1, error).has_value()) << line;
        EXPECT_EQ(error, "") << line;
    }
}

TEST(ReplayScriptParser, RejectsMalformedLines) {
    struct Bad {
        const char* line;
        const char* reason;  // a part of the message
    };
    // Several rows show which check answers first: a drag with 100000000 steps is reported as out
    // of range, while 10001 gets the message about steps. Verbs are case-sensitive, so TAP is
    // unknown.
    const Bad cases[] = {
        {"tap 10 20", "time"},
        {"-1 tap 10 20", "time"},
        {"nan tap 10 20", "time"},
        {"inf tap 10 20", "time"},
        {"1s tap 10 20", "time"},
        {"1e300 tap 10 20", "time"},
        {"1000001 tap 10 20", "time"},
        {"1 tap 1e300 20", "out of range"},
        {"1 drag 1 2 3 4 1e300", "out of range"},
        {"1 drag 1 2 3 4 1 1e300", "out of range"},
        {"0 drag 0 0 1 1 0 100000000", "out of range"},
        {"1 drag 1 2 3 4 1 10001", "steps"},
        {"1 answer 101", "whole number"},
        {"1", "missing verb"},
        {"1 touch 10 20", "unknown verb \"touch\""},
        {"1 TAP 10 20", "unknown verb"},
        {"1 tap 10", "too few"},
        {"1 tap 10 20 30", "too many"},
        {"1 tap ten 20", "expected a number, got \"ten\""},
        {"1 down 10 2O", "expected a number"},
        {"1 drag 1 2 3 4", "too few"},
        {"1 drag 1 2 3 4 -0.5", "duration"},
        {"1 drag 1 2 3 4 1 0", "steps"},
        {"1 drag 1 2 3 4 1 2.5", "steps"},
        {"1 drag 1 2 3 4 1 2 3", "too many"},
        {"1 back now", "too many"},
        {"1 quit 0", "too many"},
        {"1 answer", "too few"},
        {"1 answer 0", "whole number"},
        {"1 answer 1.5", "whole number"},
        {"1 ad", "missing argument"},
        {"1 ad interstitialDidShow extra", "too many"},
        {"1 screenshot", "missing path"},
        {"1 dump   # no path", "missing path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(parseReplayLine(c.line, 1, error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ReplayScriptParser, ScriptStopsAtTheFirstMalformedLineWithItsNumber) {
    std::istringstream in(
        "# warm up\n"
        "0.5 tap 10 20\n"
        "\n"
        "1 hop 3 4\n"
        "2 quit\n");
    ReplayScript script = parseReplayScript(in);
    ASSERT_TRUE(script.error.has_value());
    EXPECT_EQ(script.error->line, 4);
    // The event read before the error is kept, and the valid quit after it is not read.
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].line, 2);
}

// A script is bounded as a whole: by the length of each line, and by the actions it plans at
// its frame rate, drags counted by their moves (as given, or one per frame of their length).
TEST(ReplayScriptParser, AScriptIsBoundedAsAWhole) {
    auto repeat = [](const std::string& line, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) {
            text += line;
        }
        return text;
    };
    struct Case {
        std::string name;
        std::string text;
        int fps;
        std::size_t events;  // read before the error
        int errorLine;       // 0: none
        std::string reason;
    };
    // The text up to and including # is 11 characters, so 4096 - 11 dashes make exactly 4096; the
    // newline is not counted.
    const std::string longest = "0 tap 1 2 #" + std::string(4096 - 11, '-') + "\n";
    const Case cases[] = {
        {"the longest line", longest + "1 quit\n", 60, 2, 0, ""},
        {"a line one longer", "0 back\n0 tap 1 2 #" + std::string(4096 - 10, '-') + "\n", 60, 1, 2,
         "the line is longer than 4096 characters"},
        {"a line of 100 MB", "0 tap 1 2 #" + std::string(100 << 20, '-'), 60, 0, 1,
         "longer than 4096"},
        {"400 drags of 10000 moves", repeat("0 drag 0 0 640 960 0.01 10000\n", 400), 60, 49, 50,
         "the script plans more than 500000 touches, moves and other actions"},
        {"drags of one move a frame at 60 fps", repeat("0 drag 0 0 1 1 200\n", 60), 60, 49, 50,
         "plans more than 500000"},
        {"the same drags at 1 fps", repeat("0 drag 0 0 1 1 200\n", 60), 1, 60, 0, ""},
        {"half a million lines", repeat("0 back\n", 500001), 60, 500000, 500001,
         "plans more than 500000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        const ReplayScript script = parseReplayScript(in, c.fps);
        EXPECT_EQ(script.events.size(), c.events);
        if (c.errorLine == 0) {
            // The message is streamed only when the check fails, which is when an error exists, so
            // the dereference never meets an empty optional.
            EXPECT_FALSE(script.error.has_value()) << script.error->message;
        } else {
            ASSERT_TRUE(script.error.has_value());
            EXPECT_EQ(script.error->line, c.errorLine);
            EXPECT_NE(script.error->message.find(c.reason), std::string::npos)
                << script.error->message;
        }
    }
}

TEST(ReplayScriptParser, FormattedEventsParseBackToThemselves) {
    // The fractions here (10.5, 0.25, 0.5, 1.5) are exact in binary, so comparing numbers for
    // equality below is not upset by rounding.
    std::istringstream in(
        "0 down 10.5 20\n"
        "0.25 drag 1 2 3 4 0.5 3\n"
        "1 answer 1\n"
        "1.5 ad newsblastDidClickOK\n"
        "2 screenshot shots/a b.png\n");
    ReplayScript script = parseReplayScript(in);
    ASSERT_FALSE(script.error.has_value());
    for (const ReplayEvent& event : script.events) {
        std::string error;
        // The line number is passed in as an argument and is not part of what is compared
        // afterwards.
        auto again = parseReplayLine(formatReplayEvent(event), event.line, error);
        ASSERT_TRUE(again.has_value()) << formatReplayEvent(event) << ": " << error;
        EXPECT_DOUBLE_EQ(again->time, event.time);
        EXPECT_EQ(again->verb, event.verb);
        EXPECT_EQ(again->numbers, event.numbers);
        EXPECT_EQ(again->text, event.text);
    }
}

}  // namespace
}  // namespace app
