// The built player plays station 1 headless from a fresh writable directory: home, the map,
// the zebra's five tasks, the pass popup, and back to a map whose car drives on to station 2.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ReplayCase {
    const char* device;
};

class Station1ReplayTest : public ::testing::TestWithParam<ReplayCase> {
  protected:
    void SetUp() override {
        dir = test_support::uniqueTempDir(std::string("safari-station1-") + GetParam().device);
        fs::create_directories(dir / "writable");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the player in `dir` (the script's screenshots land there); returns its exit status.
    int play(const fs::path& script) {
        const std::string command = "cd '" + dir.string() + "' && '" + SAFARI_PLAYER_BINARY +
                                    "' --headless --device " + GetParam().device + " --writable '" +
                                    (dir / "writable").string() + "' --script '" + script.string() +
                                    "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return -1;
        }
        char buffer[4096];
        std::size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, n);
        }
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool logged(const std::string& line) const {
        return output.find(line + "\n") != std::string::npos;
    }

    fs::path dir;
    std::string output;
};

TEST_P(Station1ReplayTest, PlaysTheZebraToThePassPopupAndDrivesOnToStationTwo) {
    const fs::path script =
        fs::path(SAFARI_TEST_DATA) / (std::string("station1-") + GetParam().device + ".replay");
    ASSERT_TRUE(fs::exists(script)) << script;
    ASSERT_EQ(play(script), 0) << output;

    // The start: an empty store, the car at station 1.
    EXPECT_TRUE(logged("store: empty")) << output;
    EXPECT_TRUE(logged("round from : 1 -> 1")) << output;
    // Each task ticked once, in the order played, then the zebra saved and the pass popup.
    std::size_t at = 0;
    for (int n = 1; n <= 5; ++n) {
        const std::string line = "checklist done: " + std::to_string(n) + "\n";
        at = output.find(line, at);
        ASSERT_NE(at, std::string::npos) << "task " << n << "\n" << output;
    }
    EXPECT_NE(output.find("--------------save model-level1.png Succeed!-----------\n", at),
              std::string::npos)
        << output;
    // The pass popup's confirm leaves the level (its scratch layers go) for a new map, whose
    // car drives on from station 1 to station 2.
    EXPECT_TRUE(logged("cleanup the scratch layer (tag 80) on exit")) << output;
    EXPECT_TRUE(logged("round from : 1 -> 2")) << output;
    EXPECT_TRUE(logged("store: STEP_INDEX = 1")) << output;
    EXPECT_TRUE(logged("store: CAR_POSTITION = 2")) << output;

    // What stays on disk.
    std::ifstream in(dir / "writable" / "keyvalues.json");
    const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("STEP_INDEX", -1), 1);
    EXPECT_EQ(stored.value("CAR_POSTITION", -1), 2);
    EXPECT_TRUE(fs::exists(dir / "writable" / "model-level1.png"));
    for (const char* shot : {"story.png", "scene.png", "pass.png", "back-on-map.png"}) {
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, Station1ReplayTest,
                         ::testing::Values(ReplayCase{"iphone4"}, ReplayCase{"ipad"}),
                         [](const ::testing::TestParamInfo<ReplayCase>& param) {
                             return std::string(param.param.device);
                         });

}  // namespace
