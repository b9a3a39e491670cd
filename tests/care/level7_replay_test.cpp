// The built player plays station 7 headless from a journey with station 6 done and the car
// standing there: home, the map, the hippo's five tasks, the pass popup, and back to a map
// whose car drives on to station 8.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class Station7ReplayTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // A folder of this process's own: other checkouts may run the same test meanwhile.
        dir = fs::path(::testing::TempDir()) /
              ("safari_station7_" + std::string(GetParam()) + "_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "writable");
        std::ofstream(dir / "writable" / "keyvalues.json")
            << R"({"CAR_POSTITION": 6, "STEP_INDEX": 6})" << '\n';
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the player in `dir` (the script's screenshots land there); returns its exit status.
    int play(const fs::path& script) {
        const std::string command = "cd '" + dir.string() + "' && '" + SAFARI_PLAYER_BINARY +
                                    "' --headless --device " + GetParam() + " --writable '" +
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

    // Where the line is logged at or after `from`; npos when it is not.
    std::size_t find(const std::string& line, std::size_t from = 0) const {
        return output.find(line + "\n", from);
    }

    fs::path dir;
    std::string output;
};

TEST_P(Station7ReplayTest, PlaysTheHippoToThePassPopupAndDrivesOnToStationEight) {
    const fs::path script =
        fs::path(SAFARI_TEST_DATA) / (std::string("station7-") + GetParam() + ".replay");
    ASSERT_TRUE(fs::exists(script)) << script;
    ASSERT_EQ(play(script), 0) << output;

    // The start: station 6 done, and the map's car drives on from it to station 7.
    EXPECT_NE(find("store: STEP_INDEX = 6"), std::string::npos) << output;
    std::size_t at = find("round from : 6 -> 7");
    ASSERT_NE(at, std::string::npos) << output;
    // Each task ticked once, in the order played, then the hippo saved and the pass popup.
    for (int n = 1; n <= 5; ++n) {
        at = find("checklist done: " + std::to_string(n), at);
        ASSERT_NE(at, std::string::npos) << "task " << n << "\n" << output;
    }
    at = find("--------------save model-level7.png Succeed!-----------", at);
    ASSERT_NE(at, std::string::npos) << output;
    // The pass popup's confirm leaves the level (its scratch layers go) for a new map, whose
    // car drives on from station 7 to station 8.
    at = find("cleanup the scratch layer (tag 80) on exit", at);
    ASSERT_NE(at, std::string::npos) << output;
    at = find("round from : 7 -> 8", at);
    ASSERT_NE(at, std::string::npos) << output;
    EXPECT_NE(find("store: STEP_INDEX = 7", at), std::string::npos) << output;
    EXPECT_NE(find("store: CAR_POSTITION = 8", at), std::string::npos) << output;

    // What stays on disk.
    std::ifstream in(dir / "writable" / "keyvalues.json");
    const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("STEP_INDEX", -1), 7);
    EXPECT_EQ(stored.value("CAR_POSTITION", -1), 8);
    EXPECT_TRUE(fs::exists(dir / "writable" / "model-level7.png"));
    for (const char* shot : {"story.png", "scene.png", "pass.png", "back-on-map.png"}) {
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, Station7ReplayTest, ::testing::Values("iphone5", "ipad"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

}  // namespace
