#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/ad_event_handler.h"
#include "app/lifecycle.h"
#include "core/app_state.h"
#include "core/canvas.h"
#include "core/device.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "native/shell_display.h"
#include "native/shell_hooks.h"

namespace app {
namespace {

class StartupTest : public testing::Test {
  protected:
    void boot(G::Target target, engine::Size frame, const char* root = "plain") {
        native::prepareDisplay(target, frame);
        engine::FileUtils::getInstance().setResourceRoot(std::string(SAFARI_TEST_DATA) + "/" +
                                                         root);
    }
    void TearDown() override {
        resetStartupState();
        clearAdPending();
        G::onApplicationDidFinishLaunching = nullptr;
        G::onApplicationWillEnterForeground = nullptr;
        G::onApplicationDidEnterBackground = nullptr;
        G::isBackground = false;
        G::AppStoreID.clear();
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
        {G::Target::Android,
         {640, 1136},
         {640, 960},
         "Android device, using iphone4 size graphics",
         {0, 88},
         {640, 960}},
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
    boot(G::Target::IPhone, {640, 960});
    EXPECT_FALSE(G::onApplicationDidEnterBackground);
    defineLifecycleHooks();
    ASSERT_TRUE(G::onApplicationDidFinishLaunching && G::onApplicationDidEnterBackground &&
                G::onApplicationWillEnterForeground);
    engine::LogCapture log;
    G::onApplicationDidEnterBackground();
    EXPECT_TRUE(G::isBackground);
    G::onApplicationWillEnterForeground();
    EXPECT_FALSE(G::isBackground);
    EXPECT_EQ(log.count("resume cover"), 1);
    TearDown();

    // On Android a return from a full-screen advertisement shows no cover, once.
    boot(G::Target::Android, {640, 1136});
    defineLifecycleHooks();
    handleAdEvent("interstitialDidShow", "");
    log.clear();
    G::onApplicationDidEnterBackground();
    G::onApplicationWillEnterForeground();
    EXPECT_EQ(log.count("resume cover"), 0);
    EXPECT_FALSE(isAdPending());
    G::onApplicationDidEnterBackground();
    G::onApplicationWillEnterForeground();
    EXPECT_EQ(log.count("resume cover"), 1);
}

}  // namespace
}  // namespace app
