/*
 * Drives the simulated ad network frame by frame and checks the events it reports and the
 * placeholders it puts on screen. An interstitial is up at once, but its show is reported on the
 * next frame; a tap or a delivered event takes it down, and the dismissal follows the show in the
 * event list. The banner is checked by its state and its node instead of by events.
 */
#include "native/simulated_ads.h"
#include "native/banner.h"
#include "native/scene_fixture.h"

namespace {

class SimulatedAdsTest : public SceneTest {
  protected:
    void SetUp() override {
        // The base class sets up the running scene that the placeholders are attached to.
        SceneTest::SetUp();
        ads = std::make_unique<native::SimulatedAdNetwork>();
        ads->registerScriptCallback(
            [this](const std::string& event, const std::string&) { events.push_back(event); });
    }
    void TearDown() override {
        // The network goes first, while the director and the scene that its nodes belong to still
        // exist.
        ads.reset();
        SceneTest::TearDown();
    }
    void step(int frames) { engine::Director::getInstance().stepFrames(frames); }

    std::unique_ptr<native::SimulatedAdNetwork> ads;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(SimulatedAdsTest, InterstitialShowsThenClosesByTapAfterAMoment) {
    ads->showInterstitial();
    EXPECT_TRUE(ads->isInterstitialUp());
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_TRUE(events.empty()) << "reported on the next frame";
    step(1);
    EXPECT_EQ(events, Events{"interstitialDidShow"});
    // The game pauses for the ad; the placeholder still counts its frames.
    engine::Director::getInstance().pause();

    tap({320, 480});
    EXPECT_TRUE(ads->isInterstitialUp()) << "not closable yet";
    EXPECT_TRUE(rootTouches.empty()) << "the placeholder takes the touches";

    // The wait is counted in frames, not seconds, so this many more steps are enough to make the
    // placeholder closable.
    step(static_cast<int>(native::SimulatedAdNetwork::kClosableFrames));
    tap({320, 480});
    EXPECT_FALSE(ads->isInterstitialUp());
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    step(1);
    EXPECT_EQ(events, (Events{"interstitialDidShow", "interstitialDidDismiss"}));
}

TEST_F(SimulatedAdsTest, DeliveredEventClosesThePlaceholderInOrder) {
    ads->showInterstitial();
    // No frame has run since the show, so its report is still pending; delivering the dismissal
    // has to send the show first to keep the order.
    ads->deliverEvent("interstitialDidDismiss");
    EXPECT_FALSE(ads->isInterstitialUp());
    EXPECT_EQ(events, (Events{"interstitialDidShow", "interstitialDidDismiss"}));
    step(2);
    EXPECT_EQ(events.size(), 2u) << "the show is not reported twice";

    // No such ad is up, yet the delivered event still reaches the callback.
    ads->deliverEvent("rewardedVideoDidDismiss", "5");
    EXPECT_EQ(events.back(), "rewardedVideoDidDismiss");
}

TEST_F(SimulatedAdsTest, NewsBlastButtons) {
    // Button 1 is OK and button 2 is Cancel; the rectangles are indexed from 0, hence the button -
    // 1 below.
    for (int button : {1, 2}) {
        events.clear();
        ads->showNewsBlast();
        step(1);
        ASSERT_TRUE(ads->newsBlastPanel());
        engine::Vec2 at =
            ads->newsBlastPanel()->buttonRects[static_cast<size_t>(button - 1)].getCenter();
        tap({5, 5});
        EXPECT_TRUE(ads->isNewsBlastUp()) << "a tap beside the buttons does nothing";
        tap(at);
        EXPECT_FALSE(ads->isNewsBlastUp());
        step(1);
        EXPECT_EQ(events, (Events{"newsblastDidShow", button == 1 ? "newsblastDidClickOK"
                                                                  : "newsblastDidClickCancel"}));
    }
    // In both rounds the taps, on a button or beside it, stayed with the panel.
    EXPECT_TRUE(rootTouches.empty());
}

TEST_F(SimulatedAdsTest, BannerStripReportsItsState) {
    EXPECT_FALSE(ads->bannerIsShowing());
    ads->showBannerAd();
    EXPECT_TRUE(ads->bannerIsShowing());
    // The pointer is kept so that the same node can be checked again after hiding.
    auto banner = root->getChildByTag(native::kBannerTag);
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isVisible());
    ads->hideBannerAd();
    EXPECT_FALSE(ads->bannerIsShowing());
    EXPECT_FALSE(banner->isVisible());
}

}  // namespace
