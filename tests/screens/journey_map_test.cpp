#include <gtest/gtest.h>

#include "map_fixture.h"
#include "screens/journey_progress.h"

namespace screens_test {
namespace {

void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(MapTest, FirstRunPutsTheCarAtStationOneWhichBurstsAtOnceAndStoresNothing) {
    engine::LogCapture logs;
    auto& m = enterMap();
    expectNear(carPosition(), pointOf(1));
    EXPECT_EQ(selectedStations(), std::vector<int>{1});
    EXPECT_TRUE(m.finishEmitter()->isVisible());
    EXPECT_TRUE(m.finishEmitter()->isActive());
    expectNear(m.finishEmitter()->getPosition(), m.station(1)->getPosition());
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sfx/common/bottom icon click.mp3"});
    EXPECT_TRUE(logs.contains("run position : 1 -> 1"));
    EXPECT_TRUE(logs.contains("round from : 1 -> 1"));
    stepSeconds(3);
    EXPECT_FALSE(store().hasKey("CAR_POSTITION"));
    EXPECT_FALSE(store().hasKey("STEP_INDEX"));
    EXPECT_FALSE(storeFileExists());
    EXPECT_FALSE(m._carRunLock);
}

TEST_F(MapTest, AStoredCarPlaceOutsideTheRoadCountsAsStationOne) {
    for (int stored : {0, 11, -4, 1000}) {
        SCOPED_TRACE(stored);
        storeProgress(0, stored);
        auto& m = enterMap();
        EXPECT_EQ(m._carLocation, 1);
        expectNear(carPosition(), pointOf(1));
        EXPECT_EQ(selectedStations(), std::vector<int>{1});
    }
}

TEST_F(MapTest, ACompletedStationDrivesTheCarOnAndStoresItsPlace) {
    storeProgress(0, 1);
    store().setIntegerForKey("STEP_INDEX", 1);  // a level raises it without flushing
    auto& m = enterMap();
    EXPECT_EQ(selectedStations(), std::vector<int>{1});
    EXPECT_TRUE(m._carRunLock);
    EXPECT_FALSE(m.finishEmitter()->isVisible());

    const float drive = driveSeconds(1, 2);
    EXPECT_NEAR(drive, 2.3f, 0.1f);
    stepSeconds(drive - 0.1f);
    EXPECT_TRUE(m._carRunLock);
    EXPECT_EQ(onDisk().getIntegerForKey("CAR_POSTITION"), 1);
    EXPECT_EQ(selectedStations(), std::vector<int>{1});

    stepSeconds(0.2f);
    expectNear(carPosition(), pointOf(2));
    EXPECT_FALSE(m._carRunLock);
    EXPECT_EQ(m._carLocation, 2);
    EXPECT_EQ(selectedStations(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(m.finishEmitter()->isVisible());
    expectNear(m.finishEmitter()->getPosition(), m.station(2)->getPosition());
    // The flush after the drive makes the level's raise durable too.
    EXPECT_EQ(onDisk().getIntegerForKey("CAR_POSTITION"), 2);
    EXPECT_EQ(onDisk().getIntegerForKey("STEP_INDEX"), 1);
    // The second leg (points 2 to 3) runs with the right-facing frames, which stay.
    EXPECT_EQ(m.car()->getLocalZOrder(), JourneyMap::kCarLevel);
}

TEST_F(MapTest, TapsDuringADriveAreIgnored) {
    storeProgress(1, 1);
    engine::LogCapture logs;
    auto& m = enterMap();
    stepSeconds(0.5f);
    tapStation(1);  // selected, but the car is on its way to station 2
    EXPECT_EQ(logs.count("round from :"), 1);
    stepSeconds(3);
    EXPECT_EQ(m._carLocation, 2);
    EXPECT_EQ(built[1], 0);
    EXPECT_EQ(onDisk().getIntegerForKey("CAR_POSTITION"), 2);
    // Station 2 only becomes tappable on arrival; once idle, the same tap works.
    EXPECT_TRUE(m.isStationSelected(2));
    tapStation(1);
    stepSeconds(driveSeconds(2, 1) + 0.1f);
    EXPECT_EQ(built[1], 1);
}

}  // namespace
}  // namespace screens_test
