/*
 * Checks the story card on its own, opened over a covered scene without a minigame. While it is
 * open, a dark layer keeps touches from the scene and the banner is hidden; closing undoes both
 * and runs the callback, which counts in closed.
 */
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "minigame_fixture.h"
#include "toolkit/button_layer.h"
#include "toolkit/story_panel.h"

namespace minigame_test {
namespace {

class StoryPanelTest : public CoveredSceneTest {
  protected:
    // The banner starts as shown, so both hiding and restoring it can be seen.
    void SetUp() override {
        CoveredSceneTest::SetUp();
        ads->banner = true;
    }
    std::shared_ptr<Layer> open() {
        return config_spa::showStory(root, {"Sketch/2.png"}, 1.0f, [this] { ++closed; });
    }
    int closed = 0;
};

TEST_F(StoryPanelTest, ClosesBySelfAfterSixSecondsAndRestoresTheBanner) {
    auto card = open();
    EXPECT_FALSE(ads->banner);
    EXPECT_NE(root->getChildByTag(config_spa::kDarkLayerTag), nullptr);
    stepSeconds(1.6);
    EXPECT_NEAR(card->getPosition().x, G::canvasSize.width / 2.0f, 1.0f);
    tapAt({20, 20});
    EXPECT_EQ(tapsBelow, 0) << "the dark layer blocks the scene";
    // Up to 7.55 s after opening; the next step passes 7.6 s, the end of the slide-out.
    stepSeconds(6.0 + 1.5 + 0.1 - 1.6 - 0.05);
    EXPECT_EQ(closed, 0);
    stepSeconds(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(card->getParent(), nullptr);
    EXPECT_EQ(root->getChildByTag(config_spa::kDarkLayerTag), nullptr);
    EXPECT_TRUE(ads->banner);
    tapAt({20, 20});
    EXPECT_EQ(tapsBelow, 1);
}

TEST_F(StoryPanelTest, TheButtonAndTheAutomaticCloseTogetherCloseOnce) {
    auto card = open();
    stepSeconds(5.0);
    auto button = std::dynamic_pointer_cast<Layer>(card->getChildByTag(config_spa::kStoryCloseTag));
    ASSERT_NE(button, nullptr);
    tapAt(worldCentre(*button));
    // Reaches 10 s, well past the automatic close at 6 s, which must not close the card again.
    stepSeconds(5.0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(card->getParent(), nullptr);
    EXPECT_EQ(ads->count("showBannerAd"), 1);
}

}  // namespace
}  // namespace minigame_test
