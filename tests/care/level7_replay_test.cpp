// The built player plays station 7 headless from a journey with station 6 done and the car
// standing there: home, the map, the hippo's five tasks, the pass popup, and back to a map
// whose car drives on to station 8.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "replay_fixture.h"

namespace care_test {
namespace {

namespace fs = std::filesystem;

class Station7ReplayTest : public PlayerReplay,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(Station7ReplayTest, PlaysTheHippoToThePassPopupAndDrivesOnToStationEight) {
    const fs::path script =
        fs::path(SAFARI_TEST_DATA) / (std::string("station7-") + GetParam() + ".replay");
    ASSERT_TRUE(fs::exists(script)) << script;
    writeStore(R"({"CAR_POSTITION": 6, "STEP_INDEX": 6})");
    ASSERT_EQ(play(script, GetParam()), 0) << output;

    // The start: station 6 done, and the map's car drives on from it to station 7.
    EXPECT_TRUE(logged("store: STEP_INDEX = 6")) << output;
    std::size_t at = loggedAt("round from : 6 -> 7");
    ASSERT_NE(at, std::string::npos) << output;
    // Each task ticked once, in the order played, then the hippo saved and the pass popup.
    for (int n = 1; n <= 5; ++n) {
        at = loggedAt("checklist done: " + std::to_string(n), at);
        ASSERT_NE(at, std::string::npos) << "task " << n << "\n" << output;
    }
    at = loggedAt("--------------save model-level7.png Succeed!-----------", at);
    ASSERT_NE(at, std::string::npos) << output;
    // The pass popup's confirm leaves the level (its scratch layers go) for a new map, whose
    // car drives on from station 7 to station 8.
    at = loggedAt("cleanup the scratch layer (tag 80) on exit", at);
    ASSERT_NE(at, std::string::npos) << output;
    at = loggedAt("round from : 7 -> 8", at);
    ASSERT_NE(at, std::string::npos) << output;
    EXPECT_NE(loggedAt("store: STEP_INDEX = 7", at), std::string::npos) << output;
    EXPECT_NE(loggedAt("store: CAR_POSTITION = 8", at), std::string::npos) << output;

    // What stays on disk.
    const nlohmann::json stored = storeOnDisk();
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("STEP_INDEX", -1), 7);
    EXPECT_EQ(stored.value("CAR_POSTITION", -1), 8);
    EXPECT_TRUE(fs::exists(writable() / "model-level7.png"));
    for (const char* shot : {"story.png", "scene.png", "pass.png", "back-on-map.png"}) {
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, Station7ReplayTest,
                         ::testing::Values("iphone4", "iphone5", "ipad"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

}  // namespace
}  // namespace care_test
