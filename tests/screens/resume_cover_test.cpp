/*
 * Opens the resume cover with config_popup::createResumeLoading and steps frames to check when
 * G::popBG goes up, when advertisements are requested and when the cover leaves. Advertising
 * events pass through the fixture's routing to the running scene's hook, which then pauses or
 * resumes the director. Set-up leaves `elapsed` at zero and steps no frame, so a cover opened
 * first thing shares its clock with the recorded request times. Where a time is checked closely,
 * the slack is two frames, about 0.033 s.
 */
#include <gtest/gtest.h>

#include "core/device.h"
#include "native/overlay.h"
#include "screens/loading_layer.h"
#include "screens/resume_loading.h"
#include "support/flow_fixture.h"
#include "toolkit/pop_cover.h"
#include "toolkit/sprite_layer.h"

namespace flow_test {
namespace {

class ResumeCoverTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        // FlowTest::SetUp resets the globals and starts a fresh director, so the cover and the
        // scene have to be made after it.
        G::popBG = SpriteLayer::create(G::popupCoverImage());
        scene = engine::Scene::create();
        root = Layer::create();
        scene->addChild(root);
        engine::Director::getInstance().runWithScene(scene);
        root->enableTouchDispatching(true);
    }
    void TearDown() override {
        // Lets go of the cover before the base class resets the director and clears the texture
        // cache.
        G::popBG.reset();
        FlowTest::TearDown();
    }

    bool coverIsUp() const { return G::popBG->getParent() == root.get(); }
    bool coverIsResponder() const {
        // The responders are weak references, and an expired one locks to null. A null G::popBG
        // would compare equal to it, so this check needs a cover picture; coverIsUp dereferences
        // G::popBG and needs one too.
        for (const auto& weak : root->touchResponders) {
            if (weak.lock() == G::popBG) {
                return true;
            }
        }
        return false;
    }
    // Seconds until the cover is gone.
    double coverTime(double limit = 20.0) {
        // Gives 0 when the cover is not on `root` at the call, and roughly `limit` when it stays
        // up, so with a short limit a cover that hangs fails the caller's upper bound.
        return stepUntil([this] { return !coverIsUp(); }, limit);
    }

    std::shared_ptr<engine::Scene> scene;
    // The layer the cover is expected on. A test that changes the running scene must point this at
    // the new layer, or coverIsUp reports false.
    std::shared_ptr<Layer> root;
};

TEST_F(ResumeCoverTest, CoversTheSceneUntilTheInterstitialIsDismissed) {
    std::vector<double> requests;
    ads->onRequest = [&](const std::string&) {
        requests.push_back(elapsed);
        reportLater("interstitialDidShow");
    };
    config_popup::createResumeLoading("Interstitial");
    ASSERT_TRUE(coverIsUp());
    EXPECT_TRUE(coverIsResponder());
    EXPECT_EQ(G::popBG->getLocalZOrder(), 2000000);
    EXPECT_NEAR(worldCentre(*G::popBG).x, G::canvasCenter.x, 0.5f);
    EXPECT_NEAR(worldCentre(*G::popBG).y, G::canvasCenter.y, 0.5f);

    // The posted show event pauses the director through routeAdEvent, so the pause marks the
    // advertisement as up.
    stepUntil([] { return engine::Director::getInstance().isPaused(); }, 1.0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NEAR(requests[0], 0.2, 2 * kFrame);
    // 600 frames are 10 s, well past the 6 s after which a cover without an advertisement leaves.
    step(600);
    EXPECT_TRUE(coverIsUp()) << "waits while the advertisement is up";

    // The hook hears of the dismissal before the director resumes; the cover then has a tenth of a
    // second plus the slack to leave.
    report("interstitialDidDismiss");
    EXPECT_LE(coverTime(1.0), 0.1 + 2 * kFrame);
    EXPECT_FALSE(coverIsUp());
    EXPECT_FALSE(coverIsResponder());
    EXPECT_EQ(ads->count("showInterstitial"), 1);
}

TEST_F(ResumeCoverTest, AnAlertOpenOverTheSceneDoesNotHideItsRootLayer) {
    // The desktop shell lays its dialogs and the news blast over the running scene.
    auto alert = std::make_unique<native::Overlay>(engine::Node::create(),
                                                   [](engine::TouchPhase, const engine::Vec2&) {});
    ASSERT_TRUE(alert->isAttached());
    config_popup::createResumeLoading("Interstitial");
    EXPECT_TRUE(coverIsUp());
    EXPECT_TRUE(coverIsResponder());
    EXPECT_GT(coverTime(), 5.0) << "the two waits of an advertisement that never shows";
}

TEST_F(ResumeCoverTest, WithoutAnAdvertisementTwoWaitsAskingTwice) {
    std::vector<double> requests;
    ads->onRequest = [&](const std::string&) { requests.push_back(elapsed); };
    config_popup::createResumeLoading("Interstitial");
    // Two waits of 3 s each. The second request comes at 3.0 s, not 3.2 s, because only the first
    // wait has the 0.2 s lead.
    EXPECT_NEAR(coverTime(), 6.0, 2 * kFrame);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NEAR(requests[0], 0.2, 2 * kFrame);
    EXPECT_NEAR(requests[1], 3.0, 2 * kFrame) << "asked again at once when the first wait ends";
}

TEST_F(ResumeCoverTest, CrossPromoteAsksForTheCrossPromotion) {
    config_popup::createResumeLoading("CrossPromote");
    coverTime();
    // No event is reported back, so both waits run out and each makes its own request.
    EXPECT_EQ(ads->count("showInterstitialCrossPromote"), 2);
    EXPECT_EQ(ads->count("showInterstitial"), 0);
}

TEST_F(ResumeCoverTest, OtherAdTypesCloseAtTheFirstTick) {
    config_popup::createResumeLoading("Banner");
    EXPECT_LE(coverTime(1.0), 0.1 + 2 * kFrame);
    // An Interstitial cover asks at 0.2 s, so a further second shows that closing left no request
    // pending.
    stepSeconds(1.0);
    EXPECT_TRUE(ads->calls.empty());
}

TEST_F(ResumeCoverTest, WhereNoAdvertisementCanComeItClosesAtTheFirstTick) {
    ads->fullScreenAds = false;
    config_popup::createResumeLoading("Interstitial");
    EXPECT_LE(coverTime(1.0), 0.1 + 2 * kFrame);
    stepSeconds(1.0);
    EXPECT_TRUE(ads->calls.empty());
}

TEST_F(ResumeCoverTest, BannerIsHiddenWhileCoveredAndShownAgainAfterTheDismissal) {
    // Set directly rather than through showBannerAd, so the count of that call below starts at
    // zero.
    ads->banner = true;
    ads->onRequest = [this](const std::string&) { reportLater("interstitialDidShow"); };
    config_popup::createResumeLoading("Interstitial");
    EXPECT_FALSE(ads->banner) << "hidden at once";
    stepUntil([] { return engine::Director::getInstance().isPaused(); }, 1.0);
    report("interstitialDidDismiss");
    // Checked before another frame is stepped: the banner returns during the dismissal event
    // itself, ahead of the cover leaving.
    EXPECT_TRUE(ads->banner);
    coverTime(1.0);
    EXPECT_EQ(ads->count("showBannerAd"), 1);
}

TEST_F(ResumeCoverTest, BannerComesBackWhenTheSecondWaitEnds) {
    ads->banner = true;
    config_popup::createResumeLoading("Interstitial");
    // 354 frames, a tenth of a second short of the end of the second wait.
    stepSeconds(5.9);
    EXPECT_FALSE(ads->banner);
    coverTime();
    EXPECT_TRUE(ads->banner);
    EXPECT_EQ(ads->count("showBannerAd"), 1);
}

TEST_F(ResumeCoverTest, OnAndroidTheCoverOpensATenthLater) {
    G::loadDeviceGlobals(G::displayEnvironmentFromDirector(G::Target::Android));
    ASSERT_TRUE(G::isAndroid);
    config_popup::createResumeLoading("Interstitial");
    EXPECT_FALSE(coverIsUp());
    // 0.12 s rounds to 7 frames, about 0.117 s, which is just past the 0.1 s delay.
    stepSeconds(0.12);
    EXPECT_TRUE(coverIsUp());
}

TEST_F(ResumeCoverTest, ASecondReturnWhileUpStartsTheWaitAgain) {
    ads->banner = true;
    config_popup::createResumeLoading("Interstitial");
    stepSeconds(4.0);
    // The banner is already hidden here, so this opening finds none showing; it can come back only
    // if the first opening's hiding is still remembered. Without a restart the cover would leave 2
    // s from now instead of 6 s.
    config_popup::createResumeLoading("Interstitial");
    EXPECT_TRUE(coverIsUp());
    EXPECT_FALSE(ads->banner);
    EXPECT_NEAR(coverTime(), 6.0, 2 * kFrame);
    EXPECT_TRUE(ads->banner) << "the banner hidden by the first opening comes back once";
    EXPECT_EQ(ads->count("showBannerAd"), 1);
}

TEST_F(ResumeCoverTest, OverTheLoadingSceneItsHookReplacesTheLoadingScenes) {
    int built = 0;
    auto loadingScene = scene_loading::create({.studio = "ZEP",
                                               .nextScene =
                                                   [&built] {
                                                       ++built;
                                                       return engine::Scene::create();
                                                   },
                                               .adType = "Interstitial"});
    auto loading = std::dynamic_pointer_cast<Loading>(loadingScene->getChildren().front());
    engine::Director::getInstance().replaceScene(loadingScene);
    step();
    const double enteredAt = elapsed;
    root = loading;  // the cover goes on the loading scene's layer

    config_popup::createResumeLoading("Interstitial");
    EXPECT_TRUE(coverIsUp());
    stepSeconds(0.5);
    // The interstitial shows and is dismissed at once: the cover sees it, the loading scene
    // does not, and leaves by its windows.
    report("interstitialDidShow");
    // No frame is stepped between the two reports, so the pause is lifted before it can cost any
    // game time.
    report("interstitialDidDismiss");
    EXPECT_FALSE(loading->adHadShown);
    stepUntil([&] { return loading->hadDone; });
    // The 6.2 s run from the loading scene's entry, not from the cover's opening or the dismissal.
    EXPECT_NEAR(elapsed - enteredAt, 6.2, 2 * kFrame);
    stepSeconds(1.0);
    EXPECT_EQ(built, 1);
}

TEST_F(ResumeCoverTest, WithoutACoverPictureNothingBreaks) {
    G::popBG.reset();
    config_popup::createResumeLoading("Interstitial");
    // With no cover, coverIsUp would dereference null, so the test judges by the requests alone; 7
    // s outlasts both waits.
    stepSeconds(7.0);
    EXPECT_EQ(ads->count("showInterstitial"), 2);
}

TEST_F(ResumeCoverTest, ACoverLeftOnAGoneSceneMovesToTheRunningOne) {
    config_popup::createResumeLoading("Interstitial");
    ASSERT_TRUE(coverIsUp());
    // The scene is replaced while the cover is up (a loading scene leaving).
    auto next = engine::Scene::create();
    auto nextRoot = Layer::create();
    next->addChild(nextRoot);
    engine::Director::getInstance().replaceScene(next);
    step();
    // Drops the fixture's hold on the old scene, and the next line its hold on the old layer.
    // G::popBG still keeps the cover itself alive.
    scene.reset();
    root = nextRoot;
    config_popup::createResumeLoading("Interstitial");
    EXPECT_TRUE(coverIsUp());
    EXPECT_NEAR(coverTime(), 6.0, 2 * kFrame);
}

}  // namespace
}  // namespace flow_test
