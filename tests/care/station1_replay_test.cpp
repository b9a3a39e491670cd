// The built player plays station 1 headless from a fresh writable directory: home, the map,
// the zebra's five tasks, the pass popup, and back to a map whose car drives on to station 2.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "replay_fixture.h"

namespace {

namespace fs = std::filesystem;

struct ReplayCase {
    const char* device;
};

class Station1ReplayTest : public care_test::PlayerReplay,
                           public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(Station1ReplayTest, PlaysTheZebraToThePassPopupAndDrivesOnToStationTwo) {
    const fs::path script =
        fs::path(SAFARI_TEST_DATA) / (std::string("station1-") + GetParam().device + ".replay");
    ASSERT_TRUE(fs::exists(script)) << script;
    ASSERT_EQ(play(script, GetParam().device), 0) << output;

    // The start: an empty store, the car at station 1.
    EXPECT_TRUE(logged("store: empty")) << output;
    EXPECT_TRUE(logged("round from : 1 -> 1")) << output;
    // Each task ticked once, in the order played, then the zebra saved and the pass popup.
    std::size_t at = 0;
    for (int n = 1; n <= 5; ++n) {
        at = loggedAt("checklist done: " + std::to_string(n), at);
        ASSERT_NE(at, std::string::npos) << "task " << n << "\n" << output;
    }
    EXPECT_NE(loggedAt("--------------save model-level1.png Succeed!-----------", at),
              std::string::npos)
        << output;
    // The pass popup's confirm leaves the level (its scratch layers go) for a new map, whose
    // car drives on from station 1 to station 2.
    EXPECT_TRUE(logged("cleanup the scratch layer (tag 80) on exit")) << output;
    EXPECT_TRUE(logged("round from : 1 -> 2")) << output;
    EXPECT_TRUE(logged("store: STEP_INDEX = 1")) << output;
    EXPECT_TRUE(logged("store: CAR_POSTITION = 2")) << output;

    // What stays on disk.
    const nlohmann::json stored = storeOnDisk();
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("STEP_INDEX", -1), 1);
    EXPECT_EQ(stored.value("CAR_POSTITION", -1), 2);
    EXPECT_TRUE(fs::exists(writable() / "model-level1.png"));
    for (const char* shot : {"story.png", "scene.png", "pass.png", "back-on-map.png"}) {
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, Station1ReplayTest,
                         ::testing::Values(ReplayCase{"iphone4"}, ReplayCase{"iphone5"},
                                           ReplayCase{"ipad"}),
                         [](const ::testing::TestParamInfo<ReplayCase>& param) {
                             return std::string(param.param.device);
                         });

// On a full disk (the player run under a file size limit of 8 KiB, which the store's few bytes
// fit and the zebra's picture does not) the ending saves no half picture: the old look stays
// whole, the failure is logged, and the game plays on to the map with its progress stored.
class FullDiskReplayTest : public care_test::PlayerReplay {};

TEST_F(FullDiskReplayTest, TheZebraIsNotSavedAndTheOldLookStays) {
    // The station's replay without its screenshots, which the limit would refuse as well.
    std::ifstream in(fs::path(SAFARI_TEST_DATA) / "station1-iphone4.replay");
    std::ofstream script(dir / "station1.replay");
    for (std::string line; std::getline(in, line);) {
        if (line.find(" screenshot ") == std::string::npos) {
            script << line << "\n";
        }
    }
    script.close();
    std::ofstream(writable() / "model-level1.png") << "the old look";

    // "ulimit -f" counts blocks of 512 bytes in the POSIX shell.
    const std::string command = "cd '" + dir.string() + "' && ulimit -f 16 && '" +
                                SAFARI_PLAYER_BINARY +
                                "' --headless --device iphone4 --writable '" + writable().string() +
                                "' --script station1.replay 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;

    EXPECT_TRUE(logged("checklist done: 5")) << output;
    EXPECT_TRUE(logged("--------------save model-level1.png Fail!--------------")) << output;
    EXPECT_FALSE(logged("--------------save model-level1.png Succeed!-----------")) << output;
    std::ifstream look(writable() / "model-level1.png");
    std::string kept;
    std::getline(look, kept);
    EXPECT_EQ(kept, "the old look");
    EXPECT_FALSE(fs::exists(writable() / "model-level1.png.tmp"));
    EXPECT_TRUE(logged("round from : 1 -> 2")) << output;
    EXPECT_EQ(storeOnDisk().value("STEP_INDEX", -1), 1);
}

}  // namespace
