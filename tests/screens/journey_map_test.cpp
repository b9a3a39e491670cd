#include <gtest/gtest.h>

#include <cmath>

#include "engine/color_layer.h"
#include "map_fixture.h"
#include "native/shell_display.h"
#include "screens/journey_progress.h"
#include "screens/screen_tags.h"

namespace map_test {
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
    bool mapMusic = false;
    for (const auto& e : engine::AudioEngine::getInstance().getEvents()) {
        mapMusic |= e.kind == engine::AudioEvent::Kind::PlayMusic &&
                    e.path == "sfx/bgs/Home+Map+Show.mp3" && e.loop;
    }
    EXPECT_TRUE(mapMusic);
    // The map leaves its click as the default of buttons built later.
    EXPECT_EQ(ButtonLayer::defaultTouchSound, "sfx/common/menu-item-click.mp3");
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

// A damaged or edited store: the step is read as the nearest of 0 and 10, the map shows that
// progress at once and leaves stations to tap.
TEST_F(MapTest, AStoredStepOutsideTheJourneyIsReadAsTheNearestEnd) {
    struct Case {
        int stored;
        std::vector<int> selected;
    };
    const Case cases[] = {{2147483647, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                          {11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                          {-3, {1}},
                          {-2147483647 - 1, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        storeProgress(c.stored, 1);
        engine::LogCapture logs;
        auto& m = enterMap();
        stepSeconds(1);
        EXPECT_FALSE(m._carRunLock);
        EXPECT_EQ(selectedStations(), c.selected);
        EXPECT_TRUE(logs.contains("outside 0 to 10"));
        EXPECT_EQ(m._carLocation, 1);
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
    EXPECT_EQ(m.car()->getLocalZOrder(), screen_z::mapCar);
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
    stepThroughLoading();
    EXPECT_EQ(built[1], 1);
}

}  // namespace
}  // namespace map_test

namespace map_test {
namespace {

class MapDriveTest : public MapTest {
  protected:
    // Follows the car frame by frame until it stops; returns where it went.
    std::vector<engine::Vec2> followDrive(float seconds) {
        std::vector<engine::Vec2> track{carPosition()};
        for (int f = 0; f < static_cast<int>(seconds * 60.0f) + 2; ++f) {
            step(1);
            track.push_back(carPosition());
        }
        return track;
    }
    static float closestApproach(const std::vector<engine::Vec2>& track, engine::Vec2 p) {
        float best = 1e9f;
        for (const auto& q : track)
            best = std::min(best, q.distance(p));
        return best;
    }
};

TEST_F(MapDriveTest, ATapOnAnEarlierStationDrivesBackwardAndOpensItsLevel) {
    storeProgress(2, 3);
    auto& m = enterMap();
    // The car already stands at the current station: it is tappable at once.
    EXPECT_FALSE(m._carRunLock);
    EXPECT_EQ(selectedStations(), range(1, 3));

    engine::LogCapture logs;
    tap(stationOnScreen(1));
    stepSeconds(0.2f);
    EXPECT_TRUE(logs.contains("run position : 5 -> 1"));
    EXPECT_TRUE(logs.contains("round from : 3 -> 1"));
    const auto track = followDrive(driveSeconds(3, 1));
    for (int point : {5, 4, 3, 2, 1}) {
        EXPECT_LT(closestApproach(track, journey::pathPoint(point).position), 1.0f) << point;
    }
    // Leg 4 -> 3 puts the car on level 11; the last legs keep it.
    EXPECT_EQ(m.car()->getLocalZOrder(), 11);
    EXPECT_EQ(onDisk().getIntegerForKey("CAR_POSTITION"), 1);
    step(1);
    ASSERT_TRUE(loadingLayer());  // the level is built when the loading scene leaves
    EXPECT_FALSE(loadingLayer()->adType);
    EXPECT_EQ(built[1], 0);
    stepThroughLoading();
    EXPECT_EQ(built[1], 1);
    EXPECT_EQ(runningStandIn(), 1);

    // Replaying station 1 leaves the progress alone; the next map drives forward again.
    journey::raiseStepIndex(1);
    EXPECT_EQ(journey::stepIndex(), 2);
    auto& again = enterMap();
    expectNear(carPosition(), pointOf(1), 2.0f);  // one frame of driving
    EXPECT_TRUE(again._carRunLock);
    stepSeconds(driveSeconds(1, 3) + 0.1f);
    expectNear(carPosition(), pointOf(3));
    EXPECT_EQ(onDisk().getIntegerForKey("CAR_POSTITION"), 3);
    EXPECT_EQ(selectedStations(), range(1, 3));
}

TEST_F(MapDriveTest, TheWholeRoadTakesSixteenLegsAndAboutTwentyFiveSeconds) {
    EXPECT_EQ(journey::legsBetween(1, 17).size(), 16u);
    EXPECT_NEAR(driveSeconds(1, 10), 25.0f, 1.0f);
    EXPECT_EQ(journey::legsBetween(17, 1), range(17, 32));
    EXPECT_EQ(journey::legsBetween(9, 5), range(25, 28));
    for (int k = 1; k <= 32; ++k) {
        const auto& leg = journey::leg(k);
        EXPECT_EQ(std::abs(leg.to - leg.from), 1) << k;
        EXPECT_EQ(leg.to > leg.from, k <= 16) << k;
    }
}

TEST_F(MapDriveTest, TheResetDrivesTheCarBackToStationOne) {
    storeProgress(4, 5);
    auto& m = enterMap();
    EXPECT_EQ(selectedStations(), range(1, 5));
    m.onReset();
    ASSERT_EQ(utils->alerts.size(), 1u);
    const auto& alert = utils->alerts.back();
    EXPECT_EQ(alert.title, "");
    EXPECT_EQ(alert.message, "Do you want to start the journey from the very beginning?");
    EXPECT_EQ(alert.button1, "Yes");
    EXPECT_EQ(alert.button2, "Cancel");

    alert.callback("alertViewYes");
    EXPECT_EQ(onDisk().getIntegerForKey("STEP_INDEX"), 0);
    EXPECT_EQ(onDisk().getIntegerForKey("CAR_POSTITION"), 5);  // the reset itself leaves it
    EXPECT_TRUE(selectedStations().empty());
    EXPECT_TRUE(m._carRunLock);
    stepSeconds(driveSeconds(5, 1) + 0.1f);
    expectNear(carPosition(), pointOf(1));
    EXPECT_EQ(selectedStations(), std::vector<int>{1});
    EXPECT_TRUE(m.finishEmitter()->isVisible());
    expectNear(m.finishEmitter()->getPosition(), m.station(1)->getPosition());
    EXPECT_EQ(onDisk().getIntegerForKey("STEP_INDEX"), 0);
    EXPECT_EQ(onDisk().getIntegerForKey("CAR_POSTITION"), 1);
}

TEST_F(MapDriveTest, AnyOtherAnswerToTheResetChangesNothing) {
    storeProgress(4, 5);
    auto& m = enterMap();
    m.onReset();
    ASSERT_EQ(utils->alerts.size(), 1u);
    utils->alerts.back().callback("alertViewNo");
    stepSeconds(1);
    EXPECT_EQ(selectedStations(), range(1, 5));
    EXPECT_FALSE(m._carRunLock);
    EXPECT_EQ(onDisk().getIntegerForKey("STEP_INDEX"), 4);
}

TEST_F(MapDriveTest, AResetDuringADriveTakesTheCarBackOnceThatDriveEnds) {
    storeProgress(4, 4);
    auto& m = enterMap();  // driving 4 -> 5
    stepSeconds(0.5f);
    m.onReset();
    utils->alerts.back().callback("alertViewYes");
    EXPECT_TRUE(selectedStations().empty());
    stepSeconds(driveSeconds(4, 5));
    stepSeconds(driveSeconds(5, 1) + 0.2f);
    expectNear(carPosition(), pointOf(1));
    EXPECT_FALSE(m._carRunLock);
    EXPECT_EQ(selectedStations(), std::vector<int>{1});
    EXPECT_EQ(onDisk().getIntegerForKey("CAR_POSTITION"), 1);
    EXPECT_EQ(onDisk().getIntegerForKey("STEP_INDEX"), 0);
}

TEST_F(MapDriveTest, TheCompleteJourneyDrivesNothingAndOpensTheShowFromItsOpaquePart) {
    storeProgress(10, 10);
    engine::LogCapture logs;
    auto& m = enterMap();
    EXPECT_FALSE(logs.contains("run position"));
    EXPECT_EQ(selectedStations(), range(1, 10));
    EXPECT_FALSE(m.finishEmitter()->isVisible());
    EXPECT_FALSE(m._carRunLock);

    // The top-right corner of the tent's picture is transparent: the touch is not the show
    // area's (the player's bridge reads the pixel).
    auto& area = *m.showArea();
    const engine::Size size = area.getContentSize();
    const engine::Vec2 corner = area.convertToWorldSpace({size.width - 12, size.height - 4});
    ASSERT_TRUE(engine::Rect(0, 0, 640, 960).containsPoint(corner)) << "on the screen";
    for (const auto& cloud : m.clouds()) {
        ASSERT_FALSE(cloud->touchHit(corner.x, corner.y));
    }
    tap(corner);
    step(2);
    EXPECT_FALSE(isLoadingScene()) << "the show did not open";
    stepSeconds(0.6f);

    tap(worldCentre(area));  // the tent itself; the click comes with the touch
    step(1);
    EXPECT_TRUE(isLoadingScene());  // at once, without a fade
    stepThroughLoading();
    EXPECT_EQ(built[0], 1);
    EXPECT_EQ(runningStandIn(), 0);
}

TEST_F(MapDriveTest, TheShowAreaDoesNothingBeforeTheJourneyIsComplete) {
    storeProgress(9, 10);
    auto& m = enterMap();
    tap(worldCentre(*m.showArea()));
    step(2);
    EXPECT_EQ(built[0], 0);
    EXPECT_EQ(runningStandIn(), -1);
}

TEST_F(MapDriveTest, LeavingDuringADriveKeepsTheCarAtTheStationItLeftFrom) {
    storeProgress(3, 3);
    auto& first = enterMap();  // 3 -> 4
    stepSeconds(1.0f);
    // Home, from the menu bar: it leaves at once, through the loading scene.
    auto menu = first.menuBar();
    tap(menu->convertToWorldSpace(menu->getButton(MenuLayer::typeMenu)->getPosition()));
    stepSeconds(0.6f);
    tap(menu->convertToWorldSpace(menu->getButton(MenuLayer::typeHome)->expandedPosition));
    step(1);
    ASSERT_TRUE(loadingLayer());
    EXPECT_EQ(loadingLayer()->adType, std::optional<std::string>("Interstitial"));
    EXPECT_EQ(loadingLayer()->studio, "ZEP");
    stepSeconds(10);  // the loading scene waits for its advertisement, then home
    EXPECT_FALSE(isLoadingScene());
    EXPECT_EQ(onDisk().getIntegerForKey("CAR_POSTITION"), 3);
    // The car's frames leave the cache with the map.
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().hasSpriteFrame("sister-1-1.png"));

    auto& m = enterMap();
    EXPECT_TRUE(m._carRunLock);
    expectNear(carPosition(), pointOf(3), 2.0f);  // one frame of driving
    stepSeconds(driveSeconds(3, 4) + 0.1f);
    expectNear(carPosition(), pointOf(4));
    EXPECT_EQ(onDisk().getIntegerForKey("CAR_POSTITION"), 4);
}

TEST_F(MapDriveTest, AStationWithoutItsLevelTakesTheCarThereAndStaysOnTheMap) {
    journey::setSceneProvider(nullptr);
    storeProgress(3, 4);
    auto& m = enterMap();
    engine::LogCapture logs;
    tapStation(3);
    stepSeconds(driveSeconds(4, 3) + 0.1f);
    EXPECT_EQ(m._carLocation, 3);
    EXPECT_TRUE(logs.contains("map: station 3 (care level, sister) is not built yet"));
    step(30);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene().get(), m.getParent());
}

TEST_F(MapDriveTest, ATouchThatBeginsOnACloudMovesTheCloudAndNotTheStationBelow) {
    auto& m = enterMap();  // station 1 is tappable and the car stands there
    auto cloud = m.clouds().front();
    cloud->stopAllActions();
    cloud->setPosition(m.station(1)->getPosition());
    const engine::Vec2 start = stationOnScreen(1);
    touch(TouchPhase::Began, start);
    touch(TouchPhase::Moved, start + engine::Vec2{45, 0});
    step(10);  // no drift while held
    // 45 screen points are 50 points of the park, which is drawn at 0.9.
    EXPECT_NEAR(cloud->getPosition().x - m.station(1)->getPosition().x, 50.0f, 0.1f);
    touch(TouchPhase::Ended, start + engine::Vec2{45, 0});
    stepSeconds(0.5f);
    EXPECT_EQ(built[1], 0);
    // Let go, it drifts on.
    EXPECT_GT(cloud->getNumberOfRunningActions(), 0);
}

TEST_F(MapDriveTest, TheMenuToggleIsServedBeforeTheCloudDriftingUnderIt) {
    auto& m = enterMap();
    auto menu = m.menuBar();
    // The upper part of the toggle, where cloud 8 starts on this screen.
    const engine::Vec2 toggle =
        menu->convertToWorldSpace(menu->getButton(MenuLayer::typeMenu)->getPosition()) +
        engine::Vec2{0, 25};
    auto cloud = m.clouds().back();
    ASSERT_TRUE(cloud->touchHit(toggle.x, toggle.y));
    ASSERT_TRUE(menu->getButton(MenuLayer::typeMenu)->touchHit(toggle.x, toggle.y));
    const engine::Vec2 before = cloud->getPosition();

    touch(TouchPhase::Began, toggle);
    touch(TouchPhase::Moved, toggle + engine::Vec2{30, -30});
    touch(TouchPhase::Ended, toggle + engine::Vec2{30, -30});
    stepSeconds(0.65f);
    EXPECT_TRUE(menu->isExpanded);
    EXPECT_LT(std::fabs(cloud->getPosition().y - before.y), 0.01f) << "the cloud did not follow";
}

TEST_F(MapDriveTest, OnATallScreenAPopupTakesEveryTouchAroundIt) {
    // The frame is taller than the canvas: strips of the visible area lie above and below it.
    const engine::Size design = native::prepareDisplay(G::Target::DesktopPlayer, {640, 1280});
    G::setDesignResolutionSize(design.width, design.height);
    ASSERT_GT(G::canvasOrigin.y, 0.0f);
    auto& m = enterMap();
    auto menu = m.menuBar();
    auto at = [&](int type, bool opened) {
        auto button = menu->getButton(type);
        return menu->convertToWorldSpace(opened ? button->expandedPosition : button->getPosition());
    };
    tap(at(MenuLayer::typeMenu, false));
    stepSeconds(0.65f);
    tap(at(MenuLayer::typeRateUs, true));
    stepSeconds(1.5f);  // the page opens; the bar folds back in
    std::shared_ptr<engine::Node> page, veilLayer;
    for (const auto& child : m.getChildren()) {
        if (child->getLocalZOrder() == G::kPopupPriority) {
            page = child;
        }
    }
    ASSERT_NE(page, nullptr) << "the rate-us page is up";
    ASSERT_FALSE(menu->isExpanded);
    for (const auto& child : page->getChildren()) {
        if (std::dynamic_pointer_cast<engine::ColorLayer>(child)) {
            veilLayer = child;
        }
    }
    ASSERT_NE(veilLayer, nullptr);
    EXPECT_NEAR(worldCentre(*page).x, G::canvasCenter.x, 0.5f);
    EXPECT_NEAR(worldCentre(*page).y, G::canvasCenter.y, 0.5f) << "the page sits on the canvas";

    // The veil darkens the whole visible area.
    const engine::Rect veil = veilLayer->getBoundingBox();
    const engine::Vec2 low = page->convertToWorldSpace(veil.origin);
    const engine::Vec2 high =
        page->convertToWorldSpace(veil.origin + engine::Vec2{veil.size.width, veil.size.height});
    EXPECT_LE(low.x, 0.5f);
    EXPECT_LE(low.y, 0.5f);
    EXPECT_GE(high.x, G::visibleSize.width - 0.5f);
    EXPECT_GE(high.y, G::visibleSize.height - 0.5f);

    // The toggle and home, and both strips, are under the page: nothing happens.
    tap(at(MenuLayer::typeMenu, false));
    stepSeconds(0.65f);
    EXPECT_FALSE(menu->isExpanded);
    tap(at(MenuLayer::typeHome, true));
    tap({320, G::visibleSize.height - 5});
    tap({320, 5});
    stepSeconds(1.0f);
    EXPECT_FALSE(isLoadingScene());
    EXPECT_EQ(engine::Director::getInstance().getRunningScene().get(), m.getParent());
    EXPECT_EQ(page->getParent(), &m) << "the page stays open";
}

TEST_F(MapDriveTest, AnimalsStartTheirIdleAnimationsOneAfterAnother) {
    auto& m = enterMap();
    const auto& animals = m.animals();
    ASSERT_EQ(animals.size(), 6u);
    auto frameOf = [&](size_t i) { return animals[i]->getSprite()->getSpriteFrame(); };
    std::vector<std::shared_ptr<engine::SpriteFrame>> first;
    for (size_t i = 0; i < animals.size(); ++i)
        first.push_back(frameOf(i));
    // At 3.45 s the zebra (started at 0.4 s) shows frame 2; the hippo (0.7 s) is still on 1.
    stepSeconds(3.45f);
    EXPECT_NE(frameOf(0), first[0]);
    stepSeconds(0.4f);  // 3.85 s: zebra back on frame 1 after frame 3; hippo on frame 2 or 3
    EXPECT_NE(frameOf(1), first[1]);
    stepSeconds(10);
    EXPECT_EQ(animals[5]->getNumberOfRunningActions(), 0u);  // the giraffe stays still
}

}  // namespace
}  // namespace map_test
