// Station 3 in the built player, headless: from a store in which station 2 is done and the car
// stands there, the map drives the car to station 3, the sister's level is played to its pass
// popup and back to the map, which drives the car on to station 4.
//
// The scripts (data/station3-*.replay) hold the touches of the same play on the fixed-step
// director, recorded by the disabled test below (data/make_station3_replays.sh runs it).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "level3_fixture.h"
#include "replay_fixture.h"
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

// What the store holds before the run: station 2 done, the car standing there.
constexpr const char* kStoreBefore = R"({"STEP_INDEX": 2, "CAR_POSTITION": 2})";

fs::path scriptOf(const ReplayDevice& device) {
    return fs::path(SAFARI_TEST_DATA) / (std::string("station3-") + device.name + ".replay");
}

// --- Playing a script ---

class Station3ReplayTest : public PlayerReplay, public testing::WithParamInterface<ReplayDevice> {};

TEST_P(Station3ReplayTest, FromStationTwoThroughTheSistersLevelToTheDriveToStationFour) {
    const fs::path script = scriptOf(GetParam());
    ASSERT_TRUE(fs::exists(script)) << script;
    writeStore(kStoreBefore);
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

// --- Recording a script ---

// Game times in the player: the map is reached and the car has arrived at station 3 well
// before the station is tapped; the level's story card has closed before its play begins.
constexpr double kTapPlay = 4.0;
constexpr double kTapStation = 20.0;
constexpr double kLevelPlay = 34.0;
// After the fifth tick: the dish has left and the pass popup (3 s) is not there yet.
constexpr double kTickedShotAfter = 1.0;
// From the pass popup's confirmation to the end of the drive to station 4.
constexpr double kBackOnTheMap = 16.0;

// A point of a script line, to a tenth of a point.
std::string at(const engine::Vec2& p) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << p.x << ' ' << p.y;
    return s.str();
}

const char* verbOf(TouchPhase phase) {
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

class Station3RecordTest : public SisterTest, public testing::WithParamInterface<ReplayDevice> {
  protected:
    // Plays the level here, logging its touches, up to the confirmation of the pass popup.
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
        passShown = elapsed;
        auto confirm = panelButton(popup(), minigame_common::kConfirmTag);
        ASSERT_NE(confirm, nullptr) << "the pass popup";
        tap(centreOf(confirm));
        touchLog = nullptr;
        stepSeconds(1.0);  // the button clicks at the end of its pulse
        ASSERT_EQ(mapCalls.size(), 1u);
    }

    // Game time in the player of a moment of the play here, a little before the frame it falls
    // on, so that written to the millisecond it is played on that frame and no other.
    double inPlayer(double here) const { return kLevelPlay + (here - start) - 0.002; }

    std::string script() const {
        const ReplayDevice& d = GetParam();
        std::ostringstream s;
        s << std::fixed << std::setprecision(3);
        s << "# Station 3 (the sister) on the " << d.name << " class, from a store with station 2\n"
          << "# done and the car there: home, the map, the five tasks, the pass popup and back\n"
          << "# to the map. Recorded by make_station3_replays.sh.\n";
        s << 0.5 << " store\n";
        s << kTapPlay << " tap " << at(d.play) << '\n';
        s << kTapStation << " tap " << at(d.station3) << '\n';
        s << kLevelPlay - 0.5 << " screenshot start.png\n";
        bool ended = false;
        for (const auto& t : touches) {
            if (!ended && t.seconds > allTicked) {
                // Only the pass popup's confirmation is left.
                ended = true;
                s << "# all five ticked: 3 s later the pass popup shows\n";
                s << inPlayer(allTicked) + kTickedShotAfter << " screenshot ticked.png\n";
                s << inPlayer(passShown) << " screenshot pass.png\n";
            }
            s << inPlayer(t.seconds) << ' ' << verbOf(t.phase) << ' ' << at(t.point) << '\n';
        }
        const double last = inPlayer(touches.back().seconds);
        s << "# back on a new map: the car drives on to station 4\n";
        s << last + kBackOnTheMap << " screenshot back-on-map.png\n";
        s << last + kBackOnTheMap << " store\n";
        s << last + kBackOnTheMap + 0.5 << " quit\n";
        return s.str();
    }

    double start = 0;
    double allTicked = 0;
    double passShown = 0;
    std::vector<LoggedTouch> touches;
};

TEST_P(Station3RecordTest, DISABLED_WritesTheReplayScript) {
    playHere();
    ASSERT_FALSE(HasFailure());
    std::ofstream(scriptOf(GetParam())) << script();
}

const auto kDevices =
    testing::Values(ReplayDevice{"iphone4", flow_test::kIphone4, {320, 140}, {579, 388}},
                    ReplayDevice{"iphone5", flow_test::kIphone5, {320, 140}, {579, 448}},
                    ReplayDevice{"ipad", flow_test::kIpad, {384, 140}, {679, 379}});
const auto kDeviceName = [](const testing::TestParamInfo<ReplayDevice>& device) {
    std::string name = device.param.name;
    std::replace(name.begin(), name.end(), '-', '_');  // a test name has no dashes
    return name;
};
INSTANTIATE_TEST_SUITE_P(DeviceClasses, Station3ReplayTest, kDevices, kDeviceName);
INSTANTIATE_TEST_SUITE_P(DeviceClasses, Station3RecordTest, kDevices, kDeviceName);

}  // namespace
}  // namespace care_test
