// Station 3 in the built player, headless: from a store in which station 2 is done and the car
// stands there, the map drives the car to station 3, the sister's level is played to its pass
// popup and back to the map, which drives the car on to station 4.
//
// The scripts (data/station3-*.replay) hold the touches of the same play on the fixed-step
// director, written by the recorder (recorder/record_station3.cpp, which
// data/make_station3_replays.sh runs).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "replay_fixture.h"
#include "station3_replay.h"

namespace care_test {
namespace {

namespace fs = std::filesystem;

class Station3ReplayTest : public PlayerReplay, public testing::WithParamInterface<ReplayDevice> {};

TEST_P(Station3ReplayTest, FromStationTwoThroughTheSistersLevelToTheDriveToStationFour) {
    const fs::path script = station3ScriptOf(GetParam());
    ASSERT_TRUE(fs::exists(script)) << script;
    writeStore(kStation3StoreBefore);
    ASSERT_EQ(play(script, GetParam().name), 0) << output;

    // The start: station 2 done; the map drives the car from station 2 to station 3.
    const std::size_t start = loggedAt("store: STEP_INDEX = 2");
    ASSERT_NE(start, std::string::npos) << output;
    const std::size_t toThree = loggedAt("round from : 2 -> 3", start);
    ASSERT_NE(toThree, std::string::npos) << output;
    // Each task ticked once, in the order played; the sister's look is not saved.
    std::size_t at = toThree;
    for (int n = 1; n <= 5; ++n) {
        at = loggedAt("checklist done: " + std::to_string(n), at);
        ASSERT_NE(at, std::string::npos) << "task " << n << "\n" << output;
    }
    EXPECT_EQ(output.find("--------------save"), std::string::npos) << output;
    // The pass popup's confirm leaves the level for a new map, which drives on to station 4.
    const std::size_t left = loggedAt("cleanup the scratch layer (tag 80) on exit", at);
    ASSERT_NE(left, std::string::npos) << output;
    EXPECT_NE(loggedAt("round from : 3 -> 4", left), std::string::npos) << output;
    EXPECT_NE(loggedAt("store: STEP_INDEX = 3", left), std::string::npos) << output;
    EXPECT_NE(loggedAt("store: CAR_POSTITION = 4", left), std::string::npos) << output;

    // What stays on disk: the raised progress, the car's place, and no picture.
    const nlohmann::json stored = storeOnDisk();
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("STEP_INDEX", -1), 3);
    EXPECT_EQ(stored.value("CAR_POSTITION", -1), 4);
    for (const auto& entry : fs::directory_iterator(writable())) {
        EXPECT_NE(entry.path().extension(), ".png") << entry.path();
    }
    for (const char* shot : {"start.png", "ticked.png", "pass.png", "back-on-map.png"}) {
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, Station3ReplayTest, kStation3Devices, station3DeviceName);

}  // namespace
}  // namespace care_test
