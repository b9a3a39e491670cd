/*
 * Checks that what a ReplayRecorder writes is read back by parseReplayScript as the same session.
 * The round trips record inside an inner scope, because the file has to be closed by the
 * recorder's destructor before it is parsed. Input arrives through the recorder's own calls in one
 * test and as ShellInput through recordShellInput in another. The last test covers a recorder
 * whose file could not be opened.
 */
#include "app/replay_recorder.h"

#include "app/session_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

TEST(ReplayRecorder, WritesAScriptThatReplaysTheSession) {
    const auto path = std::filesystem::path(testing::TempDir()) / "safari_recorded.txt";
    {
        ReplayRecorder recorder;
        ASSERT_TRUE(recorder.open(path.string(), "recorded by a test"));
        // Coordinates are written to a tenth of a point: 100.04 comes back as 100 and 200.06 as
        // 200.1, which the comparison of the first event below relies on.
        recorder.point(0.25, ReplayVerb::Down, 100.04f, 200.06f);
        recorder.point(0.3, ReplayVerb::Move, 110.5f, 190.f);
        recorder.point(0.35, ReplayVerb::Up, 120.f, 180.f);
        recorder.key(1.0, ReplayVerb::Back);
        recorder.key(2.0, ReplayVerb::Background);
        recorder.key(3.5, ReplayVerb::Foreground);
        recorder.answer(4.0, 2);
    }  // closed by the destructor
    std::ifstream in(path);
    ReplayScript script = parseReplayScript(in);
    ASSERT_FALSE(script.error.has_value()) << script.error->message;
    // Fatal on a mismatch, since the checks below index up to events[6].
    ASSERT_EQ(script.events.size(), 7u);
    EXPECT_EQ(script.events[0].line, 2);  // after the header comment
    EXPECT_DOUBLE_EQ(script.events[0].time, 0.25);
    EXPECT_EQ(script.events[0].verb, ReplayVerb::Down);
    EXPECT_EQ(script.events[0].numbers, (std::vector<double>{100, 200.1}));
    EXPECT_EQ(script.events[1].numbers, (std::vector<double>{110.5, 190}));
    EXPECT_EQ(script.events[2].verb, ReplayVerb::Up);
    EXPECT_EQ(script.events[3].verb, ReplayVerb::Back);
    EXPECT_EQ(script.events[4].verb, ReplayVerb::Background);
    EXPECT_DOUBLE_EQ(script.events[5].time, 3.5);
    EXPECT_EQ(script.events[6].verb, ReplayVerb::Answer);
    EXPECT_EQ(script.events[6].numbers, (std::vector<double>{2}));
    std::filesystem::remove(path);
}

TEST(ReplayRecorder, ShellInputBecomesTheMatchingVerbs) {
    const auto path = std::filesystem::path(testing::TempDir()) / "safari_shell_input.txt";
    {
        ReplayRecorder recorder;
        ASSERT_TRUE(recorder.open(path.string(), "shell input"));
        using Kind = native::ShellInput::Kind;
        using Phase = engine::TouchPhase;
        // The key inputs all carry the phase Began, yet each must come out as its own verb, so the
        // kind decides first and the phase matters for touches alone.
        const native::ShellInput inputs[] = {
            {Kind::Touch, Phase::Began, {1, 2}},  {Kind::Touch, Phase::Moved, {3, 4}},
            {Kind::Touch, Phase::Ended, {5, 6}},  {Kind::Touch, Phase::Cancelled, {7, 8}},
            {Kind::Back, Phase::Began, {}},       {Kind::Background, Phase::Began, {}},
            {Kind::Foreground, Phase::Began, {}},
        };
        double t = 0;
        for (const auto& input : inputs) {
            // The time is raised before each call, so the seven inputs are stamped 0.5, 1.0 and so
            // on up to 3.5, the time checked for the last event.
            recordShellInput(recorder, t += 0.5, input);
        }
    }
    std::ifstream in(path);
    ReplayScript script = parseReplayScript(in);
    ASSERT_FALSE(script.error.has_value());
    std::vector<ReplayVerb> verbs;
    for (const auto& e : script.events) {
        verbs.push_back(e.verb);
    }
    EXPECT_EQ(verbs, (std::vector<ReplayVerb>{ReplayVerb::Down, ReplayVerb::Move, ReplayVerb::Up,
                                              ReplayVerb::Cancel, ReplayVerb::Back,
                                              ReplayVerb::Background, ReplayVerb::Foreground}));
    // A cancelled touch keeps its position in the script, as the other touch phases do.
    EXPECT_EQ(script.events[3].numbers, (std::vector<double>{7, 8}));
    EXPECT_DOUBLE_EQ(script.events[6].time, 3.5);
    std::filesystem::remove(path);
}

TEST(ReplayRecorder, UnwritableFileIsReportedAndNothingIsWritten) {
    ReplayRecorder recorder;
    // The parent directory does not exist, so opening fails, and the recorder must then report
    // itself as not open.
    EXPECT_FALSE(recorder.open("/nonexistent-dir/for/sure/rec.txt", "x"));
    EXPECT_FALSE(recorder.isOpen());
    recorder.point(0, ReplayVerb::Down, 1, 2);  // ignored, no crash
}

}  // namespace
}  // namespace app
