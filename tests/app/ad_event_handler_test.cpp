/*
 * Sends named advertisement events to handleAdEvent while a scene runs, and checks what they do to
 * the director's pause, to a touch in progress, to the scene's own hook and to the
 * pending-advertisement flag. A test calls boot for a target first, then usually fingerDown, then
 * delivers the events. The state involved is global (ads manager, director, device globals, the
 * Layer touch flag), so TearDown puts it back, and a test that boots twice calls TearDown in
 * between.
 */
#include "app/ad_event_handler.h"

#include <gtest/gtest.h>

#include "core/canvas.h"
#include "core/device.h"
#include "core/scene_ad_hook.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "native/desktop_utils.h"
#include "native/simulated_ads.h"
#include "support/null_services.h"
#include "toolkit/layer.h"

namespace app {
namespace {

// A running scene whose root layer counts the "ended" phases it handles itself; a full-screen
// advertisement is up.
class AdEventHandlerTest : public testing::Test {
  protected:
    // Device globals are loaded for the target before the design size is set, and the scene runs
    // last, when its children are in place. With extraChildren at 0 the root layer is the scene's
    // single child; a higher number adds plain nodes beside it, which changes how a dismissal
    // treats the touch.
    void boot(G::Target target, int extraChildren = 0) {
        AdsPopupManager::install(std::make_shared<test_support::CoveringAds>());
        G::DisplayEnvironment env;
        env.target = target;
        env.frameSize = engine::Size(640, 1136);
        env.visibleSize = engine::Size(640, 1136);
        G::loadDeviceGlobals(env);
        G::setDesignResolutionSize(640, 960);
        scene = engine::Scene::create();
        root = Layer::create();
        root->setContentSize(engine::Size(640, 1136));
        root->enableTouchDispatching(true);
        // The counter and position belong to the fixture, and neither boot nor TearDown resets
        // them, so a test that loops over boots must zero `ended` itself.
        root->touchEndedHandler = [this](Layer&, float x, float y) {
            ++ended;
            lastEnd = engine::Vec2(x, y);
        };
        scene->addChild(root);
        for (int i = 0; i < extraChildren; ++i) {
            scene->addChild(engine::Node::create());
        }
        engine::Director::getInstance().runWithScene(scene);
    }

    // Tests also call this by hand, so it has to bear running twice in a row. It leaves Utils
    // alone: a test that installs one removes it itself.
    void TearDown() override {
        AdsPopupManager::install(nullptr);
        Layer::setGlobalTouchIntercepted(false);
        clearAdPending();
        engine::Director::resetInstance();
        G::resetGlobals();
    }

    // The touch goes through the director, so the root layer receives it as it would a real
    // finger. A failed ASSERT here returns from this helper only; the calling test carries on.
    void fingerDown() {
        engine::Director::getInstance().dispatchTouch(engine::TouchPhase::Began,
                                                      engine::Vec2(100, 200));
        ASSERT_TRUE(root->touchHasBegan);
    }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<Layer> root;
    int ended = 0;
    engine::Vec2 lastEnd;
};

// With an iPhone target, one root layer and a finger down, the dismissal itself delivers the
// missing "ended" phase. The global intercept flag then stays clear, since no touch is left to be
// finished later.
TEST_F(AdEventHandlerTest, DismissEndsTheInterruptedTouchOfALoneRootLayer) {
    boot(G::Target::IPhone);
    Utils::install(std::make_shared<native::DesktopUtils>());
    fingerDown();
    engine::LogCapture log;
    handleAdEvent("interstitialDidShow", "");
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    handleAdEvent("interstitialDidDismiss", "");
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    Utils::install(nullptr);
    EXPECT_EQ(ended, 1);
    // The end is reported at the centre of the canvas, not at (100, 200) where the finger went
    // down.
    EXPECT_FLOAT_EQ(lastEnd.x, G::canvasSize.width / 2);
    EXPECT_FLOAT_EQ(lastEnd.y, G::canvasSize.height / 2);
    EXPECT_FALSE(root->touchHasBegan);
    EXPECT_FALSE(Layer::isGlobalTouchIntercepted());
    EXPECT_EQ(log.count("++++++ touchEnded sent after interstitial ads / news blast dismissed "
                        "++++++"),
              1);
    EXPECT_TRUE(log.contains("interstitialDidShow"));
}

// When the touch can't be ended on the spot, the dismissal sets the global intercept flag instead
// and the root layer sees no "ended" phase yet.
TEST_F(AdEventHandlerTest, OtherwiseTheNextTouchEndsItFirst) {
    struct Case {
        const char* what;
        G::Target target;
        int extraChildren;
        bool fingerDown;
        const char* event;
    };
    // The first three cases each break one condition of the immediate end: the target, the lone
    // root layer, the touch in progress. The fourth has a second child too, and shows that closing
    // a banner's modal view takes the same path.
    const Case cases[] = {
        {"android", G::Target::Android, 0, true, "interstitialDidDismiss"},
        {"two children", G::Target::IPhone, 1, true, "newsblastDidClickOK"},
        {"no touch in progress", G::Target::IPad, 0, false, "newsblastDidClickCancel"},
        {"banner modal", G::Target::IPhone, 1, true, "didDismissModalViewForBanner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boot(c.target, c.extraChildren);
        if (c.fingerDown) {
            fingerDown();
        }
        engine::LogCapture log;
        handleAdEvent(c.event, "");
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(Layer::isGlobalTouchIntercepted());
        EXPECT_TRUE(
            log.contains("++++++ global touch intercepted flag set after interstitial "
                         "ads / news blast dismissed ++++++"));
        // Each case boots anew, so the flag set by the previous one must be cleared here, or the
        // next check of it would pass by itself.
        TearDown();
        ended = 0;
    }
}

// Showing an advertisement, the end of a rewarded video and the loading of a banner must neither
// end the touch nor set the flag; the finger stays down through all four events.
TEST_F(AdEventHandlerTest, EventsThatDoNotResumeLeaveTouchesAlone) {
    boot(G::Target::IPhone);
    fingerDown();
    for (const char* event :
         {"interstitialDidShow", "newsblastDidShow", "rewardedVideoDidDismiss", "bannerDidLoad"}) {
        handleAdEvent(event, "");
    }
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(root->touchHasBegan);
    EXPECT_FALSE(Layer::isGlobalTouchIntercepted());
}

// Of the five events sent, the hook receives three, in order: the newsblast show and the banner's
// modal dismissal are not passed on.
TEST_F(AdEventHandlerTest, RunningSceneHookGetsTheFullScreenEvents) {
    boot(G::Target::IPhone);
    std::vector<std::string> seen;
    // The hook holds a reference to the local `seen`, so it must be gone before the test returns;
    // the empty handler set further down sees to that.
    G::setAdEventHandler(scene, [&seen](const std::string& event) { seen.push_back(event); });
    for (const char* event : {"interstitialDidShow", "newsblastDidShow", "rewardedVideoDidDismiss",
                              "interstitialDidDismiss", "didDismissModalViewForBanner"}) {
        handleAdEvent(event, "");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"interstitialDidShow", "rewardedVideoDidDismiss",
                                              "interstitialDidDismiss"}));

    // The hook goes with its scene; a replacement takes its place.
    G::setAdEventHandler(scene, [&seen](const std::string&) { seen.push_back("second"); });
    handleAdEvent("interstitialDidShow", "");
    EXPECT_EQ(seen.back(), "second");
    G::setAdEventHandler(scene, {});
    handleAdEvent("interstitialDidShow", "");
    // Three entries from the loop plus one "second" make four; the event sent after the hook was
    // emptied adds nothing.
    EXPECT_EQ(seen.size(), 4u);
}

// A pausing event counts only while the ads manager has something on the screen. Otherwise the
// game would stop with nothing to close, and so nothing to resume it.
TEST_F(AdEventHandlerTest, PausingEventsWithNoAdvertisementUpLeaveTheGameRunning) {
    boot(G::Target::Android);
    AdsPopupManager::install(nullptr);  // the desktop's: nothing is ever shown
    Utils::install(std::make_shared<native::DesktopUtils>());
    engine::LogCapture log;
    for (const char* event :
         {"interstitialDidShow", "newsblastDidShow", "willPresentModalViewForBanner"}) {
        handleAdEvent(event, "");
        EXPECT_FALSE(engine::Director::getInstance().isPaused()) << event;
    }
    Utils::install(nullptr);
    // Android is the target that remembers a shown advertisement, so this proves the event was
    // dropped before that step as well.
    EXPECT_FALSE(isAdPending());
    EXPECT_TRUE(log.contains("ads event interstitialDidShow with no advertisement on the screen"));
}

// On the simulated network an interstitial shown as a transition starts pauses the game: the
// transition ends at once and the advertisement closes by a tap.
TEST_F(AdEventHandlerTest, AnInterstitialShownDuringATransitionClosesByATap) {
    boot(G::Target::IPhone);
    auto network = std::make_shared<native::SimulatedAdNetwork>();
    // The network reports its events straight to the handler under test, so this test sends none
    // by hand.
    network->registerScriptCallback(handleAdEvent);
    AdsPopupManager::install(network);
    Utils::install(std::make_shared<native::DesktopUtils>());
    auto& director = engine::Director::getInstance();
    auto next = engine::Scene::create();
    director.replaceScene(engine::TransitionFade::create(1.0f, next));
    // One frame of 1/60 s into a fade of 1 s leaves the transition well under way when the
    // interstitial arrives.
    director.stepFrames(1, 1.0f / 60);
    ASSERT_TRUE(director.isInTransition());
    network->showInterstitial();
    director.stepFrames(2, 1.0f / 60);
    EXPECT_TRUE(director.isPaused());
    EXPECT_FALSE(director.isInTransition());
    // These frames are stepped with the director paused; the tap that follows them must still
    // reach the advertisement and close it.
    director.stepFrames(static_cast<int>(native::SimulatedAdNetwork::kClosableFrames), 1.0f / 60);
    const engine::Vec2 centre(320, 480);
    director.dispatchTouch(engine::TouchPhase::Began, centre);
    director.dispatchTouch(engine::TouchPhase::Ended, centre);
    EXPECT_FALSE(network->isInterstitialUp());
    director.stepFrames(2, 1.0f / 60);
    EXPECT_FALSE(director.isPaused());
    // The running scene is the target of the fade, not the transition that was cut short.
    EXPECT_EQ(director.getRunningScene(), next);
    Utils::install(nullptr);
}

TEST_F(AdEventHandlerTest, OnlyAndroidRemembersAPendingAd) {
    boot(G::Target::IPhone);
    handleAdEvent("interstitialDidShow", "");
    EXPECT_FALSE(isAdPending());
    // Clears the pending flag and the iPhone globals, so the Android half starts from a known
    // state.
    TearDown();
    boot(G::Target::Android);
    handleAdEvent("newsblastDidShow", "");
    EXPECT_TRUE(isAdPending());
    handleAdEvent("newsblastDidClickOK", "");
    EXPECT_TRUE(isAdPending());  // cleared only by the return to the foreground
}

}  // namespace
}  // namespace app
