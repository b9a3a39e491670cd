/*
 * Checks what surrounds play in a minigame: story card, count-down, go, clock, time-up or win,
 * popups and the way back to the map. The count-down is first tried alone on a bare layer; the
 * other tests play the memory cards of station 2. Time moves as the tests step the director, so
 * they wait by stepping and measure with elapsed. The host records each return to the map in
 * mapCalls, and an empty list means the player is still in the minigame.
 */
#include <gtest/gtest.h>

#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "memorycard_fixture.h"
#include "toolkit/story_panel.h"

namespace minigame_test {
namespace {

TEST_F(MinigameTest, CountDownCallsBackFourSecondsLaterAfterTheGoSound) {
    auto scene = engine::Scene::create();
    auto root = Layer::create();
    root->setContentSize(G::canvasSize);
    scene->addChild(root);
    run(scene);
    const double start = elapsed;
    // Negative means not called yet; the callback replaces it with the seconds since the start.
    double calledAt = -1;
    minigame_common::gameStartCountDown(
        root, [&] { calledAt = elapsed - start; }, minigame_common::kCountDown);
    // A sound and the seconds after the start at which it is due.
    struct SoundCase {
        double at;
        const char* sound;
    };
    for (const SoundCase c :
         {SoundCase{0.5, "sfx/minigames/3.mp3"}, SoundCase{1.5, "sfx/minigames/2.mp3"},
          SoundCase{2.5, "sfx/minigames/1.mp3"}, SoundCase{3.5, "sfx/minigames/go.mp3"}}) {
        // Stops just before the sound is due, then steps over that moment. For the first sound the
        // count must be 0 at about 0.45 s and 1 at about 0.55 s.
        stepUntil([&] { return elapsed - start >= c.at - 0.05; });
        EXPECT_EQ(soundCount(c.sound), 0) << c.sound << " not before " << c.at;
        stepSeconds(0.1);
        EXPECT_EQ(soundCount(c.sound), 1) << c.sound << " at " << c.at;
    }
    // The loop ends about 3.55 s after the start, so the go sound has played but the callback is
    // still to come at 4 s.
    EXPECT_LT(calledAt, 0);
    stepUntil([&] { return calledAt >= 0; }, 2.0);
    // Time is seen in whole frames, hence the tolerance of two.
    EXPECT_NEAR(calledAt, 4.0, 2 * kFrame);
    EXPECT_EQ(soundCount("sfx/minigames/go.mp3"), 1);
}

// The flow every minigame shares, seen on the memory cards of station 2.
class MinigameFlowTest : public MemoryCardTest {
  protected:
    // The base comes first because start needs the host and the tick source it prepares. The scene
    // is left at its story card, so a test that wants to play must still call playUntilGo.
    void SetUp() override {
        MemoryCardTest::SetUp();
        start(2);
    }
};

TEST_F(MinigameFlowTest, StoryCardClosesBySelfThenTheCountDownLeadsToGo) {
    EXPECT_EQ(ads->count("showBannerAd"), 1);
    EXPECT_EQ(ads->count("hideBannerAd"), 1) << "the story card hides the banner";
    stepSeconds(1.05);
    EXPECT_EQ(soundCount("sfx/stories/2.mp3"), 1);
    EXPECT_FALSE(game->isRunning());
    // The card closes 6 s after it opened and slides out for 1.5 s; then the count-down.
    const double toGo = playUntilGo(*game);
    // The 1.05 s stepped above are part of elapsed, so the whole sum is expected: 6 + 1.5 + 0.1 +
    // 4 = 11.6 s.
    EXPECT_NEAR(elapsed, 6.0 + 1.5 + 0.1 + 4.0, 0.1);
    EXPECT_GT(toGo, 0);
    EXPECT_EQ(soundCount("sfx/minigames/3 2 1 Go.mp3"), 1);
    EXPECT_EQ(game->remainingSeconds(), 29) << "one tick runs at go";
    EXPECT_TRUE(game->isClockRunning());
}

TEST_F(MinigameFlowTest, TimeUpOpensTheGameOverPopupExactlyThirtySecondsAfterGo) {
    playUntilGo(*game);
    EXPECT_FALSE(game->backButton()->isTouchEnabled);
    stepSeconds(1.55);
    EXPECT_TRUE(game->backButton()->isTouchEnabled) << "enabled 1.5 s after go";
    // Brings the time to 29.9 s after go; the 0.2 s step below reaches 30.1 s, so the time-up must
    // fall between the two.
    stepSeconds(30.0 - 1.55 - 0.1);
    EXPECT_EQ(popupOn(*game), nullptr);
    EXPECT_TRUE(game->isRunning());
    stepSeconds(0.2);
    auto popup = popupOn(*game);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(panelButton(popup, popup_tag::yes), nullptr);
    EXPECT_FALSE(game->isRunning());
    EXPECT_FALSE(game->isClockRunning());
    // The bar fills as time is used up: 0 at a fresh start, 100 at time-up.
    EXPECT_FLOAT_EQ(game->timeBar()->getPercentage(), 100.0f);
    EXPECT_TRUE(mapCalls.empty());
}

TEST_F(MinigameFlowTest, GameOverYesRestartsWithFullTimeAndAnEmptyBar) {
    playUntilGo(*game);
    stepSeconds(30.2);
    press(panelButton(popupOn(*game), popup_tag::yes));
    stepSeconds(0.2);
    EXPECT_EQ(popupOn(*game), nullptr);
    // Still the full 30, since the first tick comes with go and the new count-down has only begun.
    EXPECT_EQ(game->remainingSeconds(), 30);
    EXPECT_EQ(game->progress(), 0);
    EXPECT_FLOAT_EQ(game->timeBar()->getPercentage(), 0.0f);
    EXPECT_FALSE(game->isRunning());
    // Five seconds are enough for the 4 s count-down but not for another story card, which takes
    // over 7 s, so a restart must skip it.
    stepUntil([this] { return game->isRunning(); }, 5.0);
    EXPECT_TRUE(game->isRunning());
    EXPECT_TRUE(game->isClockRunning());
}

TEST_F(MinigameFlowTest, BackToMapPausesAndNoRestartsWhileTapsDuringTheCountDownDoNothing) {
    playUntilGo(*game);
    stepSeconds(3.0);
    auto first = cardOfType(1);
    tapCard(first);
    stepSeconds(0.6);
    ASSERT_TRUE(first->isOpen);
    // Kept to show below that no tick passes while the confirmation is open.
    const int remaining = game->remainingSeconds();
    press(game->backButton());
    EXPECT_FALSE(game->isRunning());
    EXPECT_FALSE(game->isClockRunning());
    stepSeconds(3.0);
    EXPECT_EQ(game->remainingSeconds(), remaining) << "the clock stands still";
    // The one call counted here came from the story card at the start.
    EXPECT_EQ(ads->count("hideBannerAd"), 1) << "the confirmation leaves the banner alone";

    auto remind = popupOn(*game);
    ASSERT_NE(remind, nullptr);
    auto background = remind->getChildByTag(popup_tag::panel);
    ASSERT_NE(background, nullptr);
    press(std::dynamic_pointer_cast<Layer>(background->getChildByTag(popup_tag::no)));
    stepSeconds(0.2);
    EXPECT_EQ(popupOn(*game), nullptr);
    EXPECT_EQ(game->remainingSeconds(), 30);
    EXPECT_EQ(game->progress(), 0);
    EXPECT_FLOAT_EQ(game->timeBar()->getPercentage(), 0.0f);
    // The pointer taken before the restart is still good for this check, because the restart turns
    // the same cards down.
    EXPECT_FALSE(first->isOpen) << "the board is reset";

    // Less than a second into the 4 s count-down. The same tap is repeated after go, where it must
    // open the card.
    tapCard(cardOfType(2));
    stepSeconds(0.6);
    EXPECT_FALSE(cardOfType(2)->isOpen) << "no taps during the count-down";
    stepUntil([this] { return game->isRunning(); }, 5.0);
    tapCard(cardOfType(2));
    stepSeconds(0.6);
    EXPECT_TRUE(cardOfType(2)->isOpen);
    EXPECT_TRUE(mapCalls.empty());
}

// The button's 2 s click interval runs out while the 4 s count-down is still going. Its end must
// not make the button touchable, so the test looks at every frame in between.
TEST_F(MinigameFlowTest, AQuickNoKeepsTheBackButtonUntouchableUntilAfterTheNewGo) {
    playUntilGo(*game);
    stepSeconds(2.0);
    press(game->backButton());  // its click interval of 2 s starts as the finger lifts
    auto remind = popupOn(*game);
    ASSERT_NE(remind, nullptr);
    press(std::dynamic_pointer_cast<Layer>(
        remind->getChildByTag(popup_tag::panel)->getChildByTag(popup_tag::no)));
    stepSeconds(0.2);
    ASSERT_EQ(popupOn(*game), nullptr);

    // Through the new count-down the button takes no touch; tapping it opens nothing.
    bool touchable = false;
    // Negative until the one tap is made. It waits for 2.5 s, when the click interval is over but
    // go has not come.
    double tappedAt = -1;
    const double start = elapsed;
    // The limit of 5 s keeps a count-down that never ends from hanging the test; the assertion
    // after the loop then reports it.
    while (!game->isRunning() && elapsed - start < 5.0) {
        touchable |= game->backButton()->isTouchEnabled;
        if (tappedAt < 0 && elapsed - start > 2.5) {
            tappedAt = elapsed;
            tapAt(worldCentre(*game->backButton()));
        }
        step();
    }
    ASSERT_TRUE(game->isRunning());
    EXPECT_FALSE(touchable) << "enabled during the count-down";
    // Proves that the loop did tap the button, without which the missing popup would mean nothing.
    EXPECT_GT(tappedAt, 0);
    EXPECT_EQ(popupOn(*game), nullptr);
    // 1.4 s and then 0.2 s more: the button must change between 1.4 s and 1.6 s after go.
    stepSeconds(1.4);
    EXPECT_FALSE(game->backButton()->isTouchEnabled);
    stepSeconds(0.2);
    EXPECT_TRUE(game->backButton()->isTouchEnabled) << "1.5 s after go";
    EXPECT_TRUE(game->isRunning());
    EXPECT_EQ(soundCount("sfx/minigames/go.mp3"), 2) << "one count-down per start";
}

TEST_F(MinigameFlowTest, AStartReplacesTheCountDownOrClockAlreadyRunning) {
    playUntilGo(*game);
    stepSeconds(3.0);
    ASSERT_TRUE(game->isClockRunning());
    game->restartGame();  // while the clock runs
    EXPECT_FALSE(game->isClockRunning());
    EXPECT_FALSE(game->isRunning());
    stepSeconds(2.0);
    game->restartGame();  // while that count-down runs
    // Counted after both restarts, so the go of the first start is left out of the comparison.
    const int goSounds = soundCount("sfx/minigames/go.mp3");
    const double restarted = elapsed;
    stepUntil([this] { return game->isRunning(); }, 6.0);
    // The count-down that was replaced was 2 s old and would have reached go after 2 s more, not
    // 4.
    EXPECT_NEAR(elapsed - restarted, 4.0, 0.05) << "the go of the newest count-down";
    EXPECT_EQ(soundCount("sfx/minigames/go.mp3"), goSounds + 1);
    stepSeconds(10.0);
    // One tick at go and ten in the 10 s after it make 11, leaving 19. A second clock would take
    // away about twice as much.
    EXPECT_EQ(game->remainingSeconds(), 30 - 11) << "one clock, one tick a second";
    EXPECT_EQ(soundCount("sfx/minigames/go.mp3"), goSounds + 1);
}

TEST_F(MinigameFlowTest, BackToMapYesLeavesWithoutAnAdvertisement) {
    playUntilGo(*game);
    stepSeconds(2.0);
    press(game->backButton());
    auto remind = popupOn(*game);
    ASSERT_NE(remind, nullptr);
    press(std::dynamic_pointer_cast<Layer>(
        remind->getChildByTag(popup_tag::panel)->getChildByTag(popup_tag::yes)));
    ASSERT_EQ(mapCalls.size(), 1u);
    // The host of station 2 is set up with no advertisement for the map, which arrives as an empty
    // optional.
    EXPECT_EQ(mapCalls[0], std::nullopt);
}

// The win itself, on every minigame station: tests/app/station_ending_test.cpp.
TEST_F(MinigameFlowTest, PassPopupCloseButtonOnlyRemovesThePopup) {
    playUntilGo(*game);
    // Station 2 has four types, so these eight taps clear the board and win.
    for (int type = 1; type <= 4; ++type) {
        tapCard(cardOfType(type, 0));
        tapCard(cardOfType(type, 1));
    }
    stepSeconds(0.3);
    press(panelButton(popupOn(*game), popup_tag::close));
    stepSeconds(0.2);
    EXPECT_EQ(popupOn(*game), nullptr);
    // Long enough for a delayed second popup or a return to the map to show itself.
    stepSeconds(5.0);
    EXPECT_EQ(popupOn(*game), nullptr) << "no second popup";
    EXPECT_FALSE(game->isClockRunning());
    EXPECT_TRUE(mapCalls.empty());
}

class TallMinigameTest : public MinigameFlowTest {
  protected:
    void SetUp() override {
        // Goes past MinigameFlowTest's own SetUp, which would start the scene before the tall
        // device is chosen.
        MinigameTest::SetUp();
        useDevice(kIphone4Tall);
        scene = minigame_memorycard::create(host(2));
        run(scene);
        game = std::dynamic_pointer_cast<MemoryCardLayer>(rootOf(scene));
        ASSERT_NE(game, nullptr);
    }
    // Compares two world positions to within half a unit on each axis; what names the node in a
    // failure.
    static void expectOnScreenAt(const engine::Vec2& point, const engine::Vec2& expected,
                                 const char* what) {
        EXPECT_NEAR(point.x, expected.x, 0.5f) << what;
        EXPECT_NEAR(point.y, expected.y, 0.5f) << what;
    }
};

TEST_F(TallMinigameTest, TheConfirmationThePassPanelAndItsParticlesSitOnTheCanvas) {
    // With an origin of 0 a node placed without regard to it would pass as well, so the test needs
    // a canvas that is shifted up.
    ASSERT_GT(G::canvasOrigin.y, 0.0f);
    playUntilGo(*game);
    stepSeconds(2.0);  // the back button takes touches 1.5 s after go
    press(game->backButton());
    auto remind = popupOn(*game);
    ASSERT_NE(remind, nullptr);
    auto background = remind->getChildByTag(popup_tag::panel);
    ASSERT_NE(background, nullptr);
    expectOnScreenAt(worldCentre(*background), G::canvasCenter, "the confirmation");
    press(std::dynamic_pointer_cast<Layer>(background->getChildByTag(popup_tag::no)));
    stepSeconds(0.2);

    // After No there is no story card, just the count-down, and the board is face down again.
    playUntilGo(*game);
    for (int type = 1; type <= 4; ++type) {
        tapCard(cardOfType(type, 0));
        tapCard(cardOfType(type, 1));
    }
    stepSeconds(0.3);
    auto pass = popupOn(*game);
    ASSERT_NE(pass, nullptr);
    expectOnScreenAt(worldCentre(*pass->getChildByTag(popup_tag::panel)), G::canvasCenter,
                     "the pass panel");
    auto particles = game->getChildByTag(minigame_common::kCongratulationTag);
    ASSERT_NE(particles, nullptr);
    // The particles' position is relative to the game layer, so it is converted to world space
    // before the comparison.
    expectOnScreenAt(game->convertToWorldSpace(particles->getPosition()),
                     {G::canvasCenter.x, G::canvasOrigin.y}, "the particles");
}

}  // namespace
}  // namespace minigame_test
