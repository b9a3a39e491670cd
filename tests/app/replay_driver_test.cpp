/*
 * Runs short replay scripts through a ReplayDriver against a RecordingTarget and checks which
 * calls arrive in which frame. Script text is parsed and turned into frame-bound actions, and the
 * driver then steps the target, with an optional end time in seconds. Recorded calls begin with
 * their frame number, so comparing the list checks order and timing together. The ReplayResult
 * shows how far the run got and why it may have stopped early.
 */
#include "app/replay_driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "recording_target.h"

namespace app {
namespace {

// The fps given here must match the one given to the driver, since times become frame numbers at
// this point. A parse error is an EXPECT because ASSERT needs a function returning void.
std::vector<ReplayAction> schedule(const std::string& text, int fps) {
    std::istringstream in(text);
    ReplayScript script = parseReplayScript(in);
    EXPECT_FALSE(script.error.has_value());
    return scheduleReplay(script.events, fps);
}

TEST(ReplayDriver, TapIsDownThenUpOneFrameLater) {
    RecordingTarget target;
    // 0.5 s at 60 fps is frame 30, and the release follows in frame 31, which is also where the
    // run ends because no end time is given.
    ReplayDriver driver(schedule("0.5 tap 10 20\n", 60), 60, std::nullopt);
    ReplayResult result = driver.run(target);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"30 began 10 20", "31 ended 10 20"}));
    EXPECT_EQ(result.frames, 31);
    EXPECT_FALSE(result.quit);
}

TEST(ReplayDriver, DragMovesEvenlyAndEndsAtItsEndPoint) {
    RecordingTarget target;
    // 0.4 s at 10 fps is 4 frames, so the 4 steps fall one to a frame and each covers 25 by 12.5.
    // The release shares frame 14 with the last move.
    ReplayDriver driver(schedule("1 drag 0 0 100 50 0.4 4\n", 10), 10, std::nullopt);
    driver.run(target);
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"10 began 0 0", "11 moved 25 12.5", "12 moved 50 25",
                                        "13 moved 75 37.5", "14 moved 100 50", "14 ended 100 50"}));
}

TEST(ReplayDriver, DragWithoutStepsMovesOncePerFrame) {
    RecordingTarget target;
    // 0.05 s at 60 fps is 3 frames, hence three moves of 10 points.
    ReplayDriver driver(schedule("0 drag 0 0 30 0 0.05\n", 60), 60, std::nullopt);
    driver.run(target);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"0 began 0 0", "1 moved 10 0", "2 moved 20 0",
                                                      "3 moved 30 0", "3 ended 30 0"}));
}

TEST(ReplayDriver, ALongDragWithoutStepsIsSplitIntoBoundedMoves) {
    // A day-long drag at 1000 fps would be 86,400,000 moves held in memory.
    const auto actions = schedule("0 drag 0 0 30 0 86400\n", 1000);
    // The two extra actions are the press before the moves and the release after them.
    EXPECT_EQ(actions.size(), static_cast<std::size_t>(kReplayMaxDragSteps) + 2);
}

TEST(ReplayDriver, EventsRunInTimeOrderThenScriptOrder) {
    RecordingTarget target;
    // The drag is the last line but starts first. In frame 1 its move comes after back and
    // background, and in frame 2 after store, because actions of one frame keep script order.
    ReplayDriver driver(schedule("0.2 store\n"
                                 "0.1 back\n"
                                 "0.1 background\n"
                                 "0 drag 0 0 10 0 0.2 2\n",
                                 10),
                        10, std::nullopt);
    driver.run(target);
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"0 began 0 0", "1 back", "1 background", "1 moved 5 0",
                                        "2 store", "2 moved 10 0", "2 ended 10 0"}));
}

TEST(ReplayDriver, FpsSetsTheStepAndTimesRoundUpToAFrame) {
    RecordingTarget target;
    // 0.25 s at 10 fps is 2.5 frames, rounded up to frame 3, where it meets the action due at 0.3
    // s.
    ReplayDriver driver(schedule("0.1 store\n0.25 back\n0.3 foreground\n", 10), 10, std::nullopt);
    ReplayResult result = driver.run(target);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"1 store", "3 back", "3 foreground"}));
    EXPECT_EQ(result.frames, 3);
    EXPECT_NEAR(result.seconds, 0.3, 1e-9);
}

TEST(ReplayDriver, UntilCutsTheScriptShort) {
    RecordingTarget target;
    // The end time of 1.0 s is frame 10. An action due in that very frame still plays, while the
    // one at 2 s does not.
    ReplayDriver driver(schedule("0.5 store\n1 back\n2 back\n", 10), 10, 1.0);
    ReplayResult result = driver.run(target);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"5 store", "10 back"}));
    EXPECT_EQ(result.frames, 10);
    EXPECT_NEAR(result.seconds, 1.0, 1e-9);
}

TEST(ReplayDriver, UntilKeepsTheGameRunningAfterTheScriptEnds) {
    RecordingTarget target;
    ReplayDriver driver(schedule("0 store\n", 20), 20, 2.0);
    ReplayResult result = driver.run(target);
    EXPECT_EQ(target.frame, 40);
    EXPECT_EQ(result.frames, 40);
    // With no actions the end time alone keeps the run going: 0.5 s at 20 fps is 10 frames.
    ReplayDriver empty({}, 20, 0.5);
    RecordingTarget idle;
    empty.run(idle);
    EXPECT_EQ(idle.frame, 10);
}

TEST(ReplayDriver, ThePacerHearsTheGameTimeAfterEveryStep) {
    RecordingTarget target;
    ReplayDriver driver(schedule("0.2 store\n", 10), 10, 0.4);
    std::vector<std::pair<int, double>> paced;
    // Reading target.frame inside the callback shows whether the step was already taken when the
    // pacer was called: the first pair must be frame 1 with 0.1 s.
    driver.setPacer([&](double seconds) { paced.emplace_back(target.frame, seconds); });
    driver.run(target);
    ASSERT_EQ(paced.size(), 4u);
    for (size_t i = 0; i < paced.size(); ++i) {
        EXPECT_EQ(paced[i].first, static_cast<int>(i) + 1) << "after the step";
        EXPECT_NEAR(paced[i].second, 0.1 * static_cast<double>(i + 1), 1e-9);
    }
}

TEST(ReplayDriver, QuitEndsTheRunAtOnce) {
    RecordingTarget target;
    // The store is due in the same frame as the quit but stands after it, so it is dropped, and
    // the 5 s end time does not prolong the run.
    ReplayDriver driver(schedule("0.5 quit\n0.5 store\n1 back\n", 10), 10, 5.0);
    ReplayResult result = driver.run(target);
    EXPECT_TRUE(result.quit);
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(result.frames, 5);
}

TEST(ReplayDriver, TheRunStopsWhenTheGameEndsItself) {
    RecordingTarget target;
    // Frame 12 lies between the back at frame 10 and the store at frame 20, so only the first is
    // played.
    target.endAtFrame = 12;
    ReplayDriver driver(schedule("1 back\n2 store\n", 10), 10, std::nullopt);
    ReplayResult result = driver.run(target);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"10 back"}));
    EXPECT_TRUE(result.gameEnded);
    EXPECT_EQ(result.frames, 12);
}

TEST(ReplayDriver, FailedActionsAreCountedAndTheRunGoesOn) {
    RecordingTarget target;
    target.dialogOpen = false;
    target.adsAvailable = false;
    ReplayDriver driver(schedule("0 answer 1\n0 ad interstitialDidShow\n0 screenshot unwritable\n"
                                 "0 screenshot fine.png\n0 store\n",
                                 60),
                        60, std::nullopt);
    ReplayResult result = driver.run(target);
    // Three of the five actions must fail, and the store as the last call shows that the failures
    // before it did not stop the run.
    EXPECT_EQ(result.failedActions, 3);
    EXPECT_EQ(target.calls.back(), "0 store");
}

}  // namespace
}  // namespace app
