/*
 * Checks the banner that the desktop ads object puts on the scene's root layer, and the calls that
 * must leave the scene alone. Showing looks up the canvas of the current device and adds the
 * banner under a fixed tag; hiding makes it invisible but keeps it for the next show. A scene with
 * a popup beside its root gets no banner.
 */
#include <limits>

#include "engine/color_layer.h"
#include "native/banner.h"
#include "native/desktop_ads.h"
#include "native/scene_fixture.h"

namespace {

class BannerTest : public SceneTest {
  protected:
    native::DesktopAdsSubstitute ads;
};

// frame is the device's screen size, while expected is in canvas units: the 1536 wide ipad has a
// banner 768 wide.
struct Placement {
    const char* name;
    engine::Size frame;
    engine::Rect expected;  // world rectangle of the banner
};

class BannerPlacement : public BannerTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(BannerPlacement, AlongTheTopOfTheCanvas) {
    const auto& p = GetParam();
    // The device comes first, because the banner's place is worked out from the canvas when it is
    // shown.
    useDevice(p.frame);
    ads.showBannerAd();
    auto banner = root->getChildByTag(native::kBannerTag);
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isVisible());
    engine::Rect box = banner->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), p.expected.getMinX(), 0.01);
    EXPECT_NEAR(box.getMinY(), p.expected.getMinY(), 0.01);
    EXPECT_NEAR(box.size.width, p.expected.size.width, 0.01);
    EXPECT_NEAR(box.size.height, p.expected.size.height, 0.01);
    EXPECT_EQ(banner->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(banner->getOpacity(), 255);
    // The highest possible order keeps the banner above its siblings.
    EXPECT_EQ(banner->getLocalZOrder(), std::numeric_limits<int>::max());
    // Stays false although the banner is visible on the layer.
    EXPECT_FALSE(ads.bannerIsShowing());
}

// The banner's top edge meets the canvas's top: 960 - 100 = 860 on iphone4, 1024 - 90 = 934 on
// ipad. On the tall screen the canvas starts 213.33 up, so 213.33 + 860 = 1073.33.
INSTANTIATE_TEST_SUITE_P(Devices, BannerPlacement,
                         ::testing::Values(Placement{"iphone4", {640, 960}, {0, 860, 640, 100}},
                                           Placement{"iphone5", {640, 1136}, {0, 1036, 640, 100}},
                                           Placement{"ipad", {1536, 2048}, {0, 934, 768, 90}},
                                           // Canvas centred on a taller screen: origin (0, 213.33).
                                           Placement{
                                               "tall", {1080, 2340}, {0, 1073.333f, 640, 100}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BannerTest, ShowHideShowReusesTheBanner) {
    ads.showBannerAd();
    auto banner = root->getChildByTag(native::kBannerTag);
    ASSERT_TRUE(banner);
    ads.hideBannerAd();
    EXPECT_FALSE(banner->isVisible());
    ads.showBannerAd();
    EXPECT_TRUE(banner->isVisible());
    // A second show must not add a second banner.
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(BannerTest, OnlyOnASceneWithOneChild) {
    // A popup is a second child of the scene, which is enough to keep the banner away from both
    // nodes.
    auto popup = engine::Node::create();
    scene->addChild(popup);
    ads.showBannerAd();
    EXPECT_FALSE(root->getChildByTag(native::kBannerTag));
    EXPECT_FALSE(popup->getChildByTag(native::kBannerTag));

    scene->removeChild(popup);
    // Moves the root so that its own coordinates differ from the canvas's: to appear at (0, 860)
    // the banner has to sit at (-10, 840) in the layer.
    root->setPosition(10, 20);
    ads.showBannerAd();
    auto banner = root->getChildByTag(native::kBannerTag);
    ASSERT_TRUE(banner);
    // Placed in canvas coordinates whatever the root layer's position.
    engine::Vec2 world = root->convertToWorldSpace(banner->getPosition());
    EXPECT_NEAR(world.x, 0, 0.01);
    EXPECT_NEAR(world.y, 860, 0.01);
}

TEST_F(BannerTest, InterstitialAndNewsBlastDoNothing) {
    int events = 0;
    ads.registerScriptCallback([&](const std::string&, const std::string&) { ++events; });
    ads.showInterstitial();
    ads.showInterstitialCrossPromote();
    ads.showNewsBlast();
    // A few frames give a callback or node that arrives late the chance to show up before the
    // counts are checked.
    engine::Director::getInstance().stepFrames(3);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(events, 0);
}

}  // namespace
