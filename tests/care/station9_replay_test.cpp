// The built player plays station 9 headless from a journey whose store holds station 8 done
// with the car there: home, the map (the car drives on to station 9), the lion's five tasks,
// the pass popup, and back to a map whose car drives on to station 10.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "replay_fixture.h"

namespace care_test {
namespace {

namespace fs = std::filesystem;

class Station9ReplayTest : public PlayerReplay,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(Station9ReplayTest, PlaysTheLionToThePassPopupAndDrivesOnToStationTen) {
    const std::string device = GetParam();
    const fs::path script = fs::path(SAFARI_TEST_DATA) / ("station9-" + device + ".replay");
    ASSERT_TRUE(fs::exists(script)) << script;
    writeStore(R"({"CAR_POSTITION": 8, "STEP_INDEX": 8})");
    ASSERT_EQ(play(script, device), 0) << output;

    EXPECT_TRUE(logged("store: STEP_INDEX = 8")) << output;
    EXPECT_TRUE(logged("round from : 8 -> 9")) << output;
    // The stump first, then the others in the order played; the lion saved after the fifth.
    std::size_t at = 0;
    for (int n : {2, 1, 3, 4, 5}) {
        at = loggedAt("checklist done: " + std::to_string(n), at);
        ASSERT_NE(at, std::string::npos) << "task " << n << "\n" << output;
    }
    EXPECT_NE(loggedAt("--------------save model-level9.png Succeed!-----------", at),
              std::string::npos)
        << output;
    // The pass popup's confirm leaves the level for a new map, whose car drives on to 10.
    EXPECT_TRUE(logged("cleanup the scratch layer (tag 80) on exit")) << output;
    EXPECT_TRUE(logged("round from : 9 -> 10")) << output;
    EXPECT_TRUE(logged("store: STEP_INDEX = 9")) << output;
    EXPECT_TRUE(logged("store: CAR_POSTITION = 10")) << output;

    const auto stored = storeOnDisk();
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("STEP_INDEX", -1), 9);
    EXPECT_EQ(stored.value("CAR_POSTITION", -1), 10);
    EXPECT_TRUE(fs::exists(writable() / "model-level9.png"));
    for (const char* shot : {"start.png", "ticked.png", "pass.png", "back-on-map.png"}) {
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, Station9ReplayTest,
                         ::testing::Values("iphone4", "iphone5", "ipad"),
                         [](const auto& testCase) { return std::string(testCase.param); });

}  // namespace
}  // namespace care_test
