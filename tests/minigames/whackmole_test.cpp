/*
 * Checks the whack-a-mole field, the animal's hiding place, the counting of hits and how a game
 * ends. start builds a station, playUntilGo passes the story card and the count-down, and hitNext
 * waits for the animal and taps it. The wall clock is replaced by a value that stands still, and
 * the harness replaces the processor time, so the choice of spots can be repeated. Unlike the
 * memory cards, the game does not end when the goal is reached: the hits are judged when the 20 s
 * are over.
 */
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "minigame_harness.h"
#include "minigames/whackmole/scene_whackmole.h"
#include "minigames/whackmole/whackmole_layer.h"

namespace minigame_test {
namespace {

class WhackMoleTest : public MinigameTest {
  protected:
    void SetUp() override {
        MinigameTest::SetUp();
        engine::setWallClockSource([this] { return wallSeconds; });
    }
    void TearDown() override {
        // The source holds a pointer to this fixture, so it is removed before the fixture goes
        // away.
        engine::setWallClockSource({});
        MinigameTest::TearDown();
    }
    void start(int station) {
        scene = minigame_whackmole::create(host(station));
        run(scene);
        game = std::dynamic_pointer_cast<WhackMoleLayer>(rootOf(scene));
        ASSERT_NE(game, nullptr);
    }
    // Waits for the animal to show and taps it.
    void hitNext() {
        // Animals come at least every 2 s during play, so 3 s cover the longest wait.
        stepUntil([this] { return game->animal()->isVisible(); }, 3.0);
        tapAt(worldCentre(*game->animal()));
    }
    std::string counter() const { return game->hitCounter()->getString(); }

    // Nothing here advances it, so every choice in a test falls within the same second.
    double wallSeconds = 1766442520.0;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<WhackMoleLayer> game;
};

// The trees a station shows and its counter at the start, as hits made / hits needed.
struct FieldCase {
    int station;
    int trees;
    const char* counter;
};

class FieldTest : public WhackMoleTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldTest, TreesAndTheHitCounterOfTheStation) {
    start(GetParam().station);
    int trees = 0;
    // All six tags are tried at both stations. A tag without a child adds 0, so station 4 must
    // have exactly four of them.
    for (int tag = 201; tag <= 206; ++tag) {
        trees += game->field()->getChildByTag(tag) ? 1 : 0;
    }
    EXPECT_EQ(trees, GetParam().trees);
    EXPECT_EQ(counter(), GetParam().counter);
    EXPECT_FALSE(game->animal()->isVisible());
    EXPECT_FLOAT_EQ(game->field()->getScaleX(), 0.85f);
}

INSTANTIATE_TEST_SUITE_P(Stations, FieldTest,
                         ::testing::Values(FieldCase{4, 4, "0 / 8"}, FieldCase{8, 6, "0 / 12"}));

TEST_F(WhackMoleTest, TheAnimalHidesBehindItsTreeAndShowsAtItsOffset) {
    start(8);
    const auto& spot = whackmole::kSpots[static_cast<size_t>(game->currentSpot())];
    auto tree = game->field()->getChildByTag(spot.treeTag);
    ASSERT_NE(tree, nullptr);
    // With the width of 140 checked below this is 35, the distance the animal hides to the right
    // of its tree's position.
    const float quarter = game->animal()->getContentSize().width / 4.0f;
    EXPECT_FLOAT_EQ(game->hidingPosition().x, tree->getPosition().x + quarter);
    EXPECT_FLOAT_EQ(game->hidingPosition().y, tree->getPosition().y);
    EXPECT_FLOAT_EQ(game->moveToPosition().x, game->hidingPosition().x + spot.offset.x);
    EXPECT_FLOAT_EQ(game->moveToPosition().y, game->hidingPosition().y + spot.offset.y);
    // One below its tree in the drawing order, so the tree covers the animal.
    EXPECT_EQ(game->animal()->getLocalZOrder(), tree->getLocalZOrder() - 1);
    EXPECT_FLOAT_EQ(game->animal()->getContentSize().width, 140.0f);
}

TEST_F(WhackMoleTest, TwoChoicesWithinOneSecondGiveTheSameSpot) {
    start(8);
    const int first = game->currentSpot();
    // A second layer built without running it, while the wall clock stands still.
    auto again =
        std::dynamic_pointer_cast<WhackMoleLayer>(rootOf(minigame_whackmole::create(host(8))));
    EXPECT_EQ(again->currentSpot(), first);
}

TEST_F(WhackMoleTest, WithoutHitsAnAnimalShowsAtEverySecondTick) {
    start(4);
    playUntilGo(*game);
    int appearances = 0;
    bool wasVisible = false;
    for (int frame = 0; frame < 20 * 60 + 5; ++frame) {
        const bool visible = game->animal()->isVisible();
        // Counts the change from hidden to visible, so an animal that stays up for many frames
        // counts once.
        if (visible && !wasVisible) {
            ++appearances;
        }
        wasVisible = visible;
        step();
    }
    // Ticks at 0, 2, ... 18 s, and the one at 20 s that comes with the time-up.
    EXPECT_EQ(appearances, 11);
    EXPECT_NE(popupOn(*game), nullptr) << "no hits: game over";
}

TEST_F(WhackMoleTest, EightHitsDoNotEndTheGameEarlyAndWinAtTimeUp) {
    storeStepIndex(3);
    start(4);
    // The comma plays to go first and reads elapsed after that, so go holds the moment play began.
    const double go = (playUntilGo(*game), elapsed);
    for (int n = 0; n < 8; ++n) {
        hitNext();
    }
    EXPECT_EQ(game->hits(), 8);
    EXPECT_EQ(counter(), "8 / 8");
    EXPECT_EQ(soundCount("sfx/common/check_sound.mp3"), 8);
    // Makes sure that the hits were done well before the 20 s ran out; otherwise the checks that
    // the game goes on would prove nothing.
    ASSERT_LT(elapsed - go, 19.0);
    EXPECT_TRUE(game->isRunning());
    EXPECT_EQ(popupOn(*game), nullptr);
    EXPECT_EQ(storedStepIndex(), 3);
    // Starts after the eighth hit, so the finish line it finds was logged at time-up and not when
    // the goal was reached.
    engine::LogCapture log;
    stepUntil([this] { return !game->isRunning(); }, 25.0);
    EXPECT_NEAR(elapsed - go, 20.0, 2 * kFrame);
    EXPECT_TRUE(log.contains("######## had finish level:1 ########"));
    EXPECT_EQ(soundCount("sfx/minigames/common/leveup.mp3"), 1);
    EXPECT_EQ(storedStepIndex(), 4);
    stepSeconds(0.3);
    auto popup = popupOn(*game);
    ASSERT_NE(panelButton(popup, popup_tag::confirm), nullptr) << "the pass popup";
    press(panelButton(popup, popup_tag::confirm));
    ASSERT_EQ(mapCalls.size(), 1u);
    // Station 4's host has an interstitial for the map, yet the way out through the pass popup
    // passes no advertisement.
    EXPECT_EQ(mapCalls[0], std::nullopt);
}

TEST_F(WhackMoleTest, SevenHitsAtTimeUpOpenTheGameOverPopup) {
    start(4);
    playUntilGo(*game);
    // One short of the 8 hits station 4 needs.
    for (int n = 0; n < 7; ++n) {
        hitNext();
    }
    stepUntil([this] { return !game->isRunning(); }, 25.0);
    stepSeconds(0.3);
    auto popup = popupOn(*game);
    EXPECT_NE(panelButton(popup, popup_tag::yes), nullptr) << "the game-over popup";
    EXPECT_EQ(storedStepIndex(), 0);
    // Taps after time-up count nothing.
    game->animal()->setVisible(true);
    // Calls the handler directly on an animal made visible by hand, so it is the ended game that
    // must refuse the hit.
    game->onAnimalHit();
    EXPECT_EQ(game->hits(), 7);
    game->animal()->setVisible(false);
    // Retry: count and counter back to zero.
    press(panelButton(popup, popup_tag::yes));
    EXPECT_EQ(counter(), "0 / 8");
    EXPECT_EQ(game->remainingSeconds(), 20);
}

TEST_F(WhackMoleTest, ATapOnTheAnimalMovingBackCountsAndOnTheHiddenOneDoesNot) {
    start(4);
    // During the count-down the animal is hidden: nothing counts.
    stepSeconds(9.0);
    tapAt(worldCentre(*game->animal()));
    EXPECT_EQ(game->hits(), 0);
    playUntilGo(*game);
    // The first animal comes with the tick at go, without a wait.
    ASSERT_TRUE(game->animal()->isVisible());
    // 0.2 s out, 0.5 s shown, then on the way back.
    stepSeconds(0.8);
    // At 0.8 s the animal has been moving back for about 0.1 s and is still in view.
    ASSERT_TRUE(game->animal()->isVisible());
    tapAt(worldCentre(*game->animal()));
    EXPECT_EQ(game->hits(), 1);
    EXPECT_FALSE(game->animal()->isVisible());
    EXPECT_TRUE(game->isBusy());
    tapAt(worldCentre(*game->animal()));
    EXPECT_EQ(game->hits(), 1) << "a hidden animal";
    // Busy for 0.15 s; the next tick brings the next animal.
    stepSeconds(0.3);
    // Only about 1.1 s after go, so the hit brought this animal early; the regular tick would come
    // at 2 s.
    EXPECT_TRUE(game->animal()->isVisible());
    // A miss anywhere else costs nothing.
    tapAt({5, 5});
    EXPECT_EQ(game->hits(), 1);
}

TEST_F(WhackMoleTest, BackToMapYesAsksForAnInterstitial) {
    start(8);
    playUntilGo(*game);
    stepSeconds(2.0);
    press(game->backButton());
    auto remind = popupOn(*game);
    ASSERT_NE(remind, nullptr);
    press(std::dynamic_pointer_cast<Layer>(
        remind->getChildByTag(popup_tag::panel)->getChildByTag(popup_tag::yes)));
    ASSERT_EQ(mapCalls.size(), 1u);
    // Station 8 divides by 4, so the harness gives its host the interstitial, and leaving by the
    // back button passes it on by name.
    EXPECT_EQ(mapCalls[0], std::optional<std::string>("Interstitial"));
}

}  // namespace
}  // namespace minigame_test
