// Writes the station 3 replays (data/station3-DEVICE.replay): the sister's level played on the
// fixed-step director by the scenario fixture, its touches logged with their game times and put
// after the taps that lead from the home screen through the map to station 3. A tool, not a
// test: data/make_station3_replays.sh runs it.

#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "level3_fixture.h"
#include "station3_replay.h"
#include "toolkit/game_pass.h"

namespace care_test {
namespace {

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
        auto confirm = panelButton(popup(), popup_tag::confirm);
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

TEST_P(Station3RecordTest, WritesTheReplayScript) {
    playHere();
    ASSERT_FALSE(HasFailure());
    std::ofstream(station3ScriptOf(GetParam())) << script();
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, Station3RecordTest, kStation3Devices, station3DeviceName);

}  // namespace
}  // namespace care_test
