// Station 3 in the built player, headless: from a store in which station 2 is done and the car
// stands there, the map drives the car to station 3, the sister's level is played to its pass
// popup and back to the map, which drives the car on to station 4.
//
// The touches of the level are those of the same play on the fixed-step director here, where
// every task is seen to tick; the player then replays them on its own fixed step.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "level3_fixture.h"
#include "toolkit/game_pass.h"

namespace care_test {
namespace {

namespace fs = std::filesystem;

struct ReplayDevice {
    const char* name;  // the player's --device
    DeviceProfile profile;
    engine::Vec2 play;      // the home screen's play button
    engine::Vec2 station3;  // the map's station 3
};

// Game times in the player: the map is reached and the car has arrived at station 3 well
// before the station is tapped; the level's story card has closed before its play begins.
constexpr double kTapPlay = 4.0;
constexpr double kTapStation = 20.0;
constexpr double kLevelPlay = 34.0;
// From the pass popup's confirmation to the end of the drive to station 4.
constexpr double kBackOnTheMap = 16.0;
// After the fifth tick: the dish has left and the pass popup (3 s) is not there yet.
constexpr double kTickedShotAfter = 1.0;
// Set to a folder, the run copies its two screenshots there (tests/care/level3_screenshots.sh).
constexpr const char* kShotsFolderVariable = "SAFARI_LEVEL3_SHOTS";

std::string verbOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "down";
        case TouchPhase::Moved:
            return "move";
        case TouchPhase::Ended:
            return "up";
        default:
            return "cancel";
    }
}

class SisterReplayTest : public SisterTest, public testing::WithParamInterface<ReplayDevice> {
  protected:
    void TearDown() override {
        SisterTest::TearDown();
        fs::remove_all(dir);
    }

    // Plays the level here, recording its touches, up to the confirmation of the pass popup.
    void playHere() {
        useDevice(GetParam().profile);
        enterLevel();
        start = elapsed;
        touchLog = &touches;
        playAllTasks();
        for (int n = 1; n <= 5; ++n) {
            ASSERT_TRUE(ticked(n)) << n;
        }
        allTicked = elapsed;
        ASSERT_LT(stepUntil([&] { return popup() != nullptr; }, 4.0), 4.0);
        stepSeconds(2.0);  // the popup has settled
        auto panel = popup()->getChildByTag(minigame_common::kPanelTag);
        ASSERT_NE(panel, nullptr);
        tap(centreOf(panel->getChildByTag(minigame_common::kConfirmTag)));
        touchLog = nullptr;
        stepSeconds(1.0);  // the button clicks at the end of its pulse
        ASSERT_EQ(mapCalls.size(), 1u);
    }

    std::string script() const {
        std::ostringstream s;
        s << "# station 3 on " << GetParam().name << ": home, map, the sister's level, map\n";
        s << kTapPlay << " tap " << GetParam().play.x << ' ' << GetParam().play.y << '\n';
        s << kTapStation << " tap " << GetParam().station3.x << ' ' << GetParam().station3.y
          << '\n';
        s << kLevelPlay - 0.5 << " screenshot " << shot("start").string() << '\n';
        s << kLevelPlay + (allTicked - start) + kTickedShotAfter << " screenshot "
          << shot("ticked").string() << '\n';
        double last = kLevelPlay;
        for (const auto& t : touches) {
            last = kLevelPlay + (t.seconds - start);
            s << last << ' ' << verbOf(t.phase) << ' ' << t.point.x << ' ' << t.point.y << '\n';
        }
        s << last + kBackOnTheMap << " dump " << (dir / "map.txt").string() << '\n';
        s << last + kBackOnTheMap << " store\n";
        s << last + kBackOnTheMap + 0.1 << " quit\n";
        return s.str();
    }

    // Runs the player on the script; its exit status and everything it printed.
    std::pair<int, std::string> runPlayer(const fs::path& scriptFile) const {
        const std::string command = std::string("'") + SAFARI_PLAYER_BINARY + "' --device " +
                                    GetParam().name + " --writable '" +
                                    (dir / "writable").string() + "' --headless --mute --script '" +
                                    scriptFile.string() + "' 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return {-1, "popen failed"};
        }
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, n);
        }
        const int status = pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

    fs::path shot(const std::string& moment) const {
        return dir / ("level3-" + moment + "-" + GetParam().name + ".png");
    }

    fs::path dir;
    double start = 0;
    double allTicked = 0;
    std::vector<LoggedTouch> touches;
};

TEST_P(SisterReplayTest, FromStationTwoThroughTheSistersLevelToTheDriveToStationFour) {
    playHere();
    ASSERT_FALSE(HasFailure());

    dir = fs::temp_directory_path() / ("safari_level3_replay_" + std::string(GetParam().name));
    fs::remove_all(dir);
    fs::create_directories(dir / "writable");
    std::ofstream(dir / "writable" / "keyvalues.json")
        << R"({"STEP_INDEX": 2, "CAR_POSTITION": 2})";
    const fs::path scriptFile = dir / "station3.txt";
    std::ofstream(scriptFile) << script();

    const auto [status, output] = runPlayer(scriptFile);
    ASSERT_EQ(status, 0) << output;
    // The map drove the car to station 3, the level was won, and the new map drove it on.
    const auto toThree = output.find("round from : 2 -> 3");
    const auto toFour = output.find("round from : 3 -> 4");
    ASSERT_NE(toThree, std::string::npos) << output;
    ASSERT_NE(toFour, std::string::npos) << output;
    EXPECT_LT(toThree, toFour);
    EXPECT_NE(output.find("store: STEP_INDEX = 3"), std::string::npos) << output;
    EXPECT_NE(output.find("store: CAR_POSTITION = 4"), std::string::npos) << output;

    std::ifstream in(dir / "writable" / "keyvalues.json");
    const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("STEP_INDEX", -1), 3);
    EXPECT_EQ(stored.value("CAR_POSTITION", -1), 4);
    // The sister's look is not kept.
    for (const auto& entry : fs::directory_iterator(dir / "writable")) {
        EXPECT_NE(entry.path().extension(), ".png") << entry.path();
    }
    for (const char* moment : {"start", "ticked"}) {
        std::ifstream png(shot(moment), std::ios::binary);
        std::string magic(4, '\0');
        png.read(magic.data(), 4);
        EXPECT_EQ(magic.substr(1), "PNG") << shot(moment);
        if (const char* folder = std::getenv(kShotsFolderVariable)) {
            fs::copy_file(shot(moment), fs::path(folder) / shot(moment).filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
    std::ifstream tree(dir / "map.txt");
    std::ostringstream dump;
    dump << tree.rdbuf();
    EXPECT_NE(dump.str().find("JourneyMap"), std::string::npos) << dump.str();
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SisterReplayTest,
    testing::Values(ReplayDevice{"iphone4", flow_test::kIphone4, {320, 140}, {579, 388}},
                    ReplayDevice{"iphone5", flow_test::kIphone5, {320, 140}, {579, 448}},
                    ReplayDevice{"ipad", flow_test::kIpad, {384, 140}, {679, 379}}),
    [](const testing::TestParamInfo<ReplayDevice>& device) {
        return std::string(device.param.name);
    });

}  // namespace
}  // namespace care_test
