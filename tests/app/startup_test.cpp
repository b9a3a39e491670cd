#include "app/startup.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/ad_event_handler.h"
#include "app/lifecycle.h"
#include "core/ads_popup_manager.h"
#include "core/app_state.h"
#include "core/canvas.h"
#include "core/device.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "native/shell_display.h"
#include "native/shell_hooks.h"
#include "support/null_services.h"
#include "toolkit/layer.h"
#include "toolkit/pop_cover.h"
#include "toolkit/sprite_layer.h"

namespace app {
namespace {

class StartupTest : public testing::Test {
  protected:
    // Stands in for the launch: the display gets its target and frame size, and FileUtils gets a
    // resource root below the test data. The root argument picks the folder, so "pak" gives
    // SAFARI_TEST_DATA/pak. It adds no search path; a test that needs assets calls
    // addAssetSearchPath() itself.
    void boot(G::Target target, engine::Size frame, const char* root = "plain") {
        native::prepareDisplay(target, frame);
        std::string resources = SAFARI_TEST_DATA;
        resources.append("/").append(root);
        engine::FileUtils::getInstance().setResourceRoot(resources);
    }
    // Undoes what boot() and the startup steps leave in global state. Several tests call it by
    // hand and the framework calls it again at the end, so each line here must bear being run
    // twice in a row. The installed AdsPopupManager is not touched, which is why tests put nullptr
    // back themselves.
    void TearDown() override {
        resetStartupState();
        clearAdPending();
        G::onApplicationDidFinishLaunching = nullptr;
        G::onApplicationWillEnterForeground = nullptr;
        G::onApplicationDidEnterBackground = nullptr;
        G::isBackground = false;
        G::AppStoreID.clear();
        G::popBG.reset();
        engine::FileUtils::resetInstance();
        engine::Director::resetInstance();
        G::resetGlobals();
    }
};

TEST_F(StartupTest, DesignSizeFollowsClassAndOrientation) {
    struct Case {
        G::Target target;
        engine::Size frame;
        engine::Size design;
        const char* deviceLine;
        engine::Vec2 canvasOrigin;
        engine::Size canvasSize;
    };
    const Case cases[] = {
        {G::Target::DesktopPlayer,
         {640, 960},
         {640, 960},
         "iOS device: iphone4",
         {0, 0},
         {640, 960}},
        {G::Target::DesktopPlayer,
         {640, 1136},
         {640, 1136},
         "iOS device: iphone5",
         {0, 0},
         {640, 1136}},
        {G::Target::DesktopPlayer,
         {1536, 2048},
         {768, 1024},
         "iOS device: ipad",
         {0, 0},
         {768, 1024}},
        {G::Target::DesktopPlayer,
         {2048, 1536},
         {1024, 768},
         "iOS device: ipad",
         {0, 0},
         {1024, 768}},
        // Not a tablet frame: iPhone-4 values, shown across the frame's width.
        {G::Target::DesktopPlayer,
         {768, 1024},
         {640, 960},
         "iOS device: iphone4",
         {0, 0},
         {640, 853.333f}},
        // Taller than the design: the canvas is the design height, centred.
        {G::Target::DesktopPlayer,
         {640, 1280},
         {640, 960},
         "iOS device: iphone4",
         {0, 160},
         {640, 960}},
        // Android lays the iPhone-5 design out whole in every frame, with bars where the
        // frame's shape differs.
        {G::Target::Android,
         {640, 960},
         {640, 1136},
         "Android device, using iphone5 size graphics",
         {0, 0},
         {640, 1136}},
        {G::Target::Android,
         {1536, 2048},
         {640, 1136},
         "Android device, using iphone5 size graphics",
         {0, 0},
         {640, 1136}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceLine);
        boot(c.target, c.frame);
        engine::LogCapture log;
        chooseDesignResolution();
        ASSERT_TRUE(G::designResolutionSize.has_value());
        EXPECT_FLOAT_EQ(G::designResolutionSize->width, c.design.width);
        EXPECT_FLOAT_EQ(G::designResolutionSize->height, c.design.height);
        EXPECT_NEAR(G::canvasOrigin.y, c.canvasOrigin.y, 0.01);
        EXPECT_NEAR(G::canvasSize.width, c.canvasSize.width, 0.01);
        EXPECT_NEAR(G::canvasSize.height, c.canvasSize.height, 0.01);
        EXPECT_TRUE(log.contains(c.deviceLine));
        TearDown();
    }
}

TEST_F(StartupTest, AssetSearchPathAndConfigurationTable) {
    boot(G::Target::DesktopPlayer, {640, 960});
    addAssetSearchPath();
    readConfigurationTable();
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths().back().find("assets/iPhone") !=
                  std::string::npos,
              true);
    EXPECT_EQ(G::AppStoreID, "id-for-the-store");
    EXPECT_EQ(configValue("interstitial cp"), "cross-unit");
    // A key the table lacks reads as an empty string, not as an error.
    EXPECT_EQ(configValue("no such key"), "");
    TearDown();

    // A package file moves the assets to "iPhone".
    boot(G::Target::IPhone, {640, 960}, "pak");
    addAssetSearchPath();
    readConfigurationTable();
    EXPECT_EQ(G::AppStoreID, "from-the-pak");
    TearDown();

    // Android looks in "assets/assets/iPhone" and reads no table.
    boot(G::Target::Android, {640, 960}, "pak");
    addAssetSearchPath();
    readConfigurationTable();
    const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_NE(paths.back().find("assets/assets/iPhone"), std::string::npos);
    EXPECT_EQ(G::AppStoreID, "");
    EXPECT_EQ(configValue("appstore id"), "");
}

TEST_F(StartupTest, LifeCycleHooks) {
    int covers = 0;
    // Replaces the cover with a counter, so the test can tell whether a return to the foreground
    // would show one.
    resumeCover = [&covers] { ++covers; };
    boot(G::Target::IPhone, {640, 960});
    EXPECT_FALSE(G::onApplicationDidEnterBackground);
    defineLifecycleHooks();
    ASSERT_TRUE(G::onApplicationDidFinishLaunching && G::onApplicationDidEnterBackground &&
                G::onApplicationWillEnterForeground);
    G::onApplicationDidEnterBackground();
    EXPECT_TRUE(G::isBackground);
    G::onApplicationWillEnterForeground();
    EXPECT_FALSE(G::isBackground);
    EXPECT_EQ(covers, 1);
    TearDown();

    // On Android a return from a full-screen advertisement shows no cover, once.
    boot(G::Target::Android, {640, 1136});
    defineLifecycleHooks();
    AdsPopupManager::install(std::make_shared<test_support::CoveringAds>());
    // The opened advertisement is noted as pending. The first return uses that note up without a
    // cover; the second finds none and shows one, so covers is 0 after the first and 1 after the
    // second.
    handleAdEvent("interstitialDidShow", "");
    AdsPopupManager::install(nullptr);
    covers = 0;
    G::onApplicationDidEnterBackground();
    G::onApplicationWillEnterForeground();
    EXPECT_EQ(covers, 0);
    EXPECT_FALSE(isAdPending());
    G::onApplicationDidEnterBackground();
    G::onApplicationWillEnterForeground();
    EXPECT_EQ(covers, 1);
    // The counter refers to the local covers, which ends with this test, so showResumeCover goes
    // back in.
    resumeCover = showResumeCover;
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Records the advertising calls in order.
class RecordingAds : public NoAdsPopupManager {
  public:
    // One text per call, the method name followed by its arguments, so a single vector comparison
    // checks calls, arguments and order together. Calls that are not overridden below leave no
    // entry.
    std::vector<std::string> calls;
    void configNormalAds(const std::string& banner, const std::string& interstitial) override {
        calls.push_back("configNormalAds " + banner + " " + interstitial);
    }
    void configCrossPromote(const std::string& unit) override {
        calls.push_back("configCrossPromote " + unit);
    }
    void setBannerAdPosition(int position) override {
        calls.push_back("setBannerAdPosition " + std::to_string(position));
    }
    void preloadAllAds() override { calls.push_back("preloadAllAds"); }
};

TEST_F(StartupTest, AdvertisingIsConfiguredInOrderAndPreloadedTwoSecondsLater) {
    struct Case {
        G::Target target;
        std::vector<std::string> atOnce;
    };
    // Android is expected to make only the position call at once, even though the search path
    // added below puts the same table within its reach.
    const Case cases[] = {
        {G::Target::IPhone,
         {"configNormalAds banner-unit interstitial-unit", "configCrossPromote cross-unit",
          "setBannerAdPosition 0"}},
        {G::Target::Android, {"setBannerAdPosition 0"}},
    };
    for (const auto& c : cases) {
        boot(c.target, {640, 960});
        addAssetSearchPath();
        engine::FileUtils::getInstance().addSearchPath("assets/iPhone");  // Android's table too
        readConfigurationTable();
        auto ads = std::make_shared<RecordingAds>();
        AdsPopupManager::install(ads);
        auto scene = runFirstScene();
        configureAdvertising(scene);
        EXPECT_EQ(ads->calls, c.atOnce);

        // The handler is registered: a dismissal now resumes and closes the touch.
        engine::LogCapture log;
        ads->deliverEvent("interstitialDidDismiss");
        EXPECT_TRUE(log.contains("ads event: interstitialDidDismiss"));

        // 119 steps of 1/60 s come to about 1.98 s, just short of the two seconds, and two more
        // reach about 2.02 s. Checking on both sides avoids exactly 120 steps, where rounding
        // could decide. Another 240 steps, 4 s, show that the preload does not repeat.
        auto& director = engine::Director::getInstance();
        director.stepFrames(119, 1.0f / 60);
        EXPECT_EQ(ads->calls.size(), c.atOnce.size());
        director.stepFrames(2, 1.0f / 60);
        ASSERT_EQ(ads->calls.size(), c.atOnce.size() + 1);
        EXPECT_EQ(ads->calls.back(), "preloadAllAds");
        director.stepFrames(240, 1.0f / 60);
        EXPECT_EQ(ads->calls.size(), c.atOnce.size() + 1);
        AdsPopupManager::install(nullptr);
        TearDown();
    }
}

// An advertising service that fails when it is configured.
class FailingAds : public RecordingAds {
  public:
    // Throws before anything is recorded, so calls stays empty unless the sequence goes on to a
    // later advertising call.
    void configNormalAds(const std::string&, const std::string&) override {
        throw std::runtime_error("ad network unreachable");
    }
};

TEST_F(StartupTest, AnErrorEndsTheSequenceWhereItHappenedAndIsLogged) {
    boot(G::Target::IPhone, {640, 960});
    auto ads = std::make_shared<FailingAds>();
    AdsPopupManager::install(ads);
    engine::LogCapture log;
    // The exception does not leave runStartupSequence(): it turns into a false result and a log
    // line.
    EXPECT_FALSE(runStartupSequence());
    EXPECT_TRUE(log.contains("ERROR: ad network unreachable"));
    EXPECT_TRUE(log.contains("iOS device: iphone4"));
    // What came before stays: the hooks, the first scene; what came after never ran.
    EXPECT_TRUE(G::onApplicationWillEnterForeground);
    EXPECT_NE(engine::Director::getInstance().getRunningScene(), nullptr);
    EXPECT_TRUE(ads->calls.empty());
    // 180 steps are 3 s, past the moment at which a preload would have come.
    engine::Director::getInstance().stepFrames(180, 1.0f / 60);
    EXPECT_TRUE(ads->calls.empty());
    AdsPopupManager::install(nullptr);
}

TEST_F(StartupTest, DesktopPlayerConfiguresNoAdvertising) {
    boot(G::Target::DesktopPlayer, {640, 960});
    auto scene = runFirstScene();
    auto ads = std::make_shared<RecordingAds>();
    AdsPopupManager::install(ads);
    configureAdvertising(scene);
    // An empty list right after configuring would not rule out a delayed preload, so the clock
    // runs past the two seconds first.
    engine::Director::getInstance().stepFrames(180, 1.0f / 60);
    EXPECT_TRUE(ads->calls.empty());
    AdsPopupManager::install(nullptr);
}

TEST_F(StartupTest, FirstSceneRunsWithOneRootLayer) {
    boot(G::Target::DesktopPlayer, {640, 1136});
    chooseDesignResolution();
    auto scene = runFirstScene();
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), scene);
    // The ad event handler ends an interrupted touch on a scene's lone root layer.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    // front() relies on the fatal count check above; the cast tells a Layer from any other kind of
    // node.
    EXPECT_NE(dynamic_cast<Layer*>(scene->getChildren().front().get()), nullptr);
}

}  // namespace
}  // namespace app
