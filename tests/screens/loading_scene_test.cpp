/*
 * Steps the loading scene frame by frame and checks when it leaves, which advertisements it asks
 * for, what it purges and preloads, and which pictures it picks. start() runs a scene whose
 * factory records its call, departure() steps until leaving begins, and the tests compare the
 * noted times, counted from enteredAt. The ads object is the other input: its onRequest hook lets
 * a test decide which advertisement events follow a request. start() has to come before
 * departure(), because the latter reads the layer that start() stores. The parameterized test at
 * the end checks art and bar position for each studio and device.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/transition.h"
#include "screens/loading_layer.h"
#include "support/flow_fixture.h"
#include "toolkit/counter.h"
#include "toolkit/sprite_layer.h"

namespace flow_test {
namespace {

// One tick of the loading counter, plus a frame of slack for the fixed step.
constexpr double kTickSlack = 0.1 + 2 * kFrame;

class LoadingSceneTest : public FlowTest {
  protected:
    // Runs a loading scene for the request (its next scene is counted) as the first scene, so
    // the enter transition ends at once; times are measured from there.
    void start(LoadingRequest request) {
        // Overwrites any factory already in the request. Keeping the built scene in next lets
        // replaced() recognise it later by pointer.
        request.nextScene = [this] {
            ++factoryCalls;
            factoryTime = elapsed;
            next = engine::Scene::create();
            return next;
        };
        scene = scene_loading::create(request);
        // The cast relies on the Loading layer being the scene's first child.
        loading = std::dynamic_pointer_cast<Loading>(scene->getChildren().front());
        // ASSERT_NE can only be used in a function that returns void, so start() leaves its
        // results in members. A failure here ends start() alone, not the test that called it.
        ASSERT_NE(loading, nullptr);
        engine::Director::getInstance().runWithScene(scene);
        enteredAt = elapsed;
    }
    // Without an argument the ad type is empty, which means no advertisement is wanted.
    LoadingRequest request(std::optional<std::string> adType = std::nullopt) {
        return {.studio = "ZEP", .adType = std::move(adType)};
    }

    // Seconds from the end of the enter transition until leaving starts; also notes when the
    // preload ran.
    double departure() {
        // The preload check comes before the return, so a preload seen in the same frame as
        // leaving is still noted. The test for a negative preloadedAt keeps the first sighting
        // only.
        stepUntil([this] {
            if (loading->loadResourcesDone && preloadedAt < 0) {
                preloadedAt = elapsed - enteredAt;
            }
            return loading->hadDone;
        });
        return elapsed - enteredAt;
    }
    // Leaving came with the first tick after the preload.
    void expectLeftAtFirstTickAfterPreload(double leftAt) {
        // The preload is due 0.3 s after entering. With a tick every 0.1 s, leaving may then come
        // up to 0.1 s later, plus two frames: by about 0.4 s.
        EXPECT_NEAR(preloadedAt, 0.3, 2 * kFrame);
        EXPECT_GE(leftAt, preloadedAt);
        EXPECT_LE(leftAt, preloadedAt + kTickSlack);
    }
    // The null check matters because next stays null until the factory has run.
    bool replaced() const { return runningScene() == next && next != nullptr; }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<Loading> loading;
    std::shared_ptr<engine::Scene> next;
    int factoryCalls = 0;
    // Read from the running clock, not counted from enteredAt, so a test has to subtract that
    // itself.
    double factoryTime = 0;
    double enteredAt = 0;
    // -1 means the preload has not been seen yet. A test that starts a second scene must set it
    // back, or departure() keeps the old time.
    double preloadedAt = -1;
};

TEST_F(LoadingSceneTest, WithoutAdvertisementLeavesAtFirstTickAfterPreload) {
    start(request());
    // 0.25 s is just short of the 0.3 s at which the preload runs, so neither flag may be set yet.
    stepSeconds(0.25);
    EXPECT_FALSE(loading->loadResourcesDone);
    EXPECT_FALSE(loading->hadDone);

    const double leftAt = departure();
    expectLeftAtFirstTickAfterPreload(leftAt);
    EXPECT_FALSE(loading->progressBg->isVisible());
    EXPECT_EQ(factoryCalls, 0) << "the next scene is built after the fade";

    stepUntil([this] { return replaced(); }, 2.0);
    ASSERT_TRUE(replaced());
    EXPECT_EQ(factoryCalls, 1);
    // The factory runs when the 0.5 s fade is over: leaving at 0.4 s, for example, puts the call
    // at about 0.9 s.
    EXPECT_NEAR(factoryTime - enteredAt, leftAt + 0.5, 2 * kFrame);
    EXPECT_FALSE(engine::Director::getInstance().isInTransition()) << "no transition";
    EXPECT_EQ(ads->count("showInterstitial") + ads->count("showInterstitialCrossPromote"), 0);
    EXPECT_EQ(ads->count("hideBannerAd"), 1);
}

// Other ad types, and either type where no full-screen advertisement can come (a release with
// no ads): nothing is asked for and the scene leaves at its first tick after the preload.
TEST_F(LoadingSceneTest, NoAdvertisementIsWaitedForWhereNoneIsMeantOrNoneCanCome) {
    struct Case {
        const char* type;
        bool fullScreenAds;
    };
    // The lower-case "interstitial" shows that the type is matched exactly. The last two rows use
    // valid types and are refused only because full-screen advertisements are off.
    for (const Case& c : {Case{"Banner", true}, Case{"interstitial", true}, Case{"", true},
                          Case{"Interstitial", false}, Case{"CrossPromote", false}}) {
        SCOPED_TRACE(c.type);
        useDevice(kIphone4);
        ads->fullScreenAds = c.fullScreenAds;
        // Both members outlive a round of the loop. Left alone, the call count would add up and
        // departure() would keep the previous round's preload time.
        factoryCalls = 0;
        preloadedAt = -1;
        start(request(c.type));
        EXPECT_FALSE(loading->adType.has_value());
        expectLeftAtFirstTickAfterPreload(departure());
        stepSeconds(2.0);
        // Comparing the whole list, not one count, also rules out any other call to the ads
        // object.
        EXPECT_EQ(ads->calls, (std::vector<std::string>{"hideBannerAd"}));
        EXPECT_EQ(factoryCalls, 1);
    }
}

TEST_F(LoadingSceneTest, NothingShownWaitsTwoWindowsAndAsksTwice) {
    std::vector<double> requestTimes;
    ads->onRequest = [&](const std::string&) { requestTimes.push_back(elapsed - enteredAt); };
    start(request("Interstitial"));

    const double leftAt = departure();
    // Two windows of 3.1 s each make 6.2 s.
    EXPECT_NEAR(leftAt, 6.2, 2 * kFrame);
    ASSERT_EQ(requestTimes.size(), 2u);
    EXPECT_NEAR(requestTimes[0], 1.0, 2 * kFrame);
    // Each window asks 1.0 s after it begins, so the second request falls at 3.1 + 1.0 = 4.1 s.
    EXPECT_NEAR(requestTimes[1], 3.1 + 1.0, 2 * kFrame);
    EXPECT_EQ(ads->count("showInterstitial"), 2);
    EXPECT_TRUE(loading->hadRetried);

    stepSeconds(1.0);
    EXPECT_TRUE(replaced());
    EXPECT_EQ(factoryCalls, 1);
}

TEST_F(LoadingSceneTest, LeavesAtFirstTickAfterTheAdvertisementIsDismissed) {
    // The network shows the interstitial when it is asked for; the game pauses.
    ads->onRequest = [this](const std::string&) { reportLater("interstitialDidShow"); };
    start(request("Interstitial"));
    stepUntil([] { return engine::Director::getInstance().isPaused(); }, 2.0);
    ASSERT_TRUE(engine::Director::getInstance().isPaused());
    EXPECT_TRUE(loading->adHadShown);

    // However long the advertisement stays up, nothing moves.
    step(600);
    EXPECT_FALSE(loading->hadDone);

    report("interstitialDidDismiss");
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    const double dismissedAt = elapsed;
    stepUntil([this] { return loading->hadDone; }, 1.0);
    EXPECT_TRUE(loading->hadDone);
    EXPECT_LE(elapsed - dismissedAt, kTickSlack);
    // An advertisement that was shown ends the waiting, so the retry of a second window never
    // happens.
    EXPECT_EQ(ads->count("showInterstitial"), 1);
    stepSeconds(1.0);
    EXPECT_TRUE(replaced());
    EXPECT_EQ(factoryCalls, 1);
}

TEST_F(LoadingSceneTest, AdvertisementShownBeforeThePreloadLeavesAfterIt) {
    start(request("Interstitial"));
    // Six frames end before the preload at 0.3 s, so the advertisement is over while resources are
    // still outstanding. Leaving needs both, and here the preload is the later one.
    step(6);
    report("interstitialDidShow");
    report("interstitialDidDismiss");
    EXPECT_TRUE(loading->adHadShown);
    expectLeftAtFirstTickAfterPreload(departure());
}

TEST_F(LoadingSceneTest, CrossPromoteCountsOnlyInterstitialDidShow) {
    // Both events are dismissals without a preceding interstitialDidShow. They must not count as
    // an advertisement seen, so the scene still waits out both windows and asks twice.
    ads->onRequest = [this](const std::string&) {
        reportLater("rewardedVideoDidDismiss");
        reportLater("interstitialDidDismiss");
    };
    start(request("CrossPromote"));
    const double leftAt = departure();
    EXPECT_NEAR(leftAt, 6.2, 2 * kFrame);
    EXPECT_EQ(ads->count("showInterstitialCrossPromote"), 2);
    EXPECT_EQ(ads->count("showInterstitial"), 0);
}

TEST_F(LoadingSceneTest, CrossPromoteReportedAsShownLeavesEarly) {
    ads->onRequest = [this](const std::string&) {
        reportLater("interstitialDidShow");
        reportLater("interstitialDidDismiss");
    };
    start(request("CrossPromote"));
    // The request goes out at 1.0 s and the reports follow it, so the next tick can leave instead
    // of waiting until 6.2 s.
    EXPECT_NEAR(departure(), 1.0, kTickSlack);
}

TEST_F(LoadingSceneTest, LeavesOnceAndBuildsTheNextSceneOnce) {
    start(request());
    departure();
    // Ticks go on during the fade; a direct call does not restart the leaving either.
    for (int i = 0; i < 3; ++i) {
        // hadDone is already set here, so this call must neither restart the fade nor lead to a
        // second factory call.
        loading->gotoNextScene();
        step(6);
    }
    stepSeconds(1.0);
    EXPECT_TRUE(replaced());
    EXPECT_EQ(factoryCalls, 1);
    // The counter was closed when the scene exited: no tick reaches the old layer.
    EXPECT_FALSE(loading->timeCounter->isCounting());
}

TEST_F(LoadingSceneTest, SecondWindowEndingDuringTheFadeLeavesOnce) {
    // The retried advertisement shows late: a tick leaves at about 6.0 s and the second
    // window ends at 6.2 s, while the background is still fading.
    start(request("Interstitial"));
    // 5.9 s lies after the second request at 4.1 s and before the second window ends at 6.2 s.
    stepUntil([this] { return elapsed - enteredAt >= 5.9; });
    report("interstitialDidShow");
    report("interstitialDidDismiss");
    const double leftAt = departure();
    // The tick at about 6.0 s does the leaving. A time of 6.2 s would mean that the end of the
    // window had done it.
    EXPECT_LT(leftAt, 6.1);
    // Now at about 6.3 s: past the window's end at 6.2 s, but before the fade that began at 6.0 s
    // finishes at 6.5 s. That is why the factory must not have run yet.
    stepSeconds(0.3);
    EXPECT_FALSE(loading->timeCounter->isCounting()) << "the second window has ended";
    EXPECT_EQ(factoryCalls, 0);
    // At about 6.8 s the fade is over and the replacement has happened.
    stepSeconds(0.5);
    EXPECT_TRUE(replaced());
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(ads->count("showInterstitial"), 2) << "no third request";
}

// An atlas's frames kept by the frame cache alone do not keep its texture: an atlas that no
// sprite or animation shows any more is dropped with its texture, one in use stays whole.
TEST_F(LoadingSceneTest, PurgesTheTexturesOfAtlasesNothingShows) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    auto& textures = engine::TextureCache::getInstance();
    ASSERT_TRUE(
        frames.addSpriteFramesWithFile("LV3/bloomAnimation.plist", "LV3/bloomAnimation.pvr.ccz"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("map/role.plist"));
    // This sprite is what keeps the role atlas in use, so it has to stay alive until the purge has
    // run.
    auto shown = engine::Sprite::createWithSpriteFrameName("sister-1-1.png");
    ASSERT_NE(shown->getTexture(), nullptr);
    // The key is stored before the purge so that the cache can be asked about this texture
    // afterwards.
    const std::string roleTexture = shown->getTexture()->getKey();
    start(request());
    departure();
    EXPECT_FALSE(frames.isPlistLoaded("LV3/bloomAnimation.plist"));
    EXPECT_FALSE(textures.isCached("LV3/bloomAnimation.pvr.ccz")) << "its texture purged";
    EXPECT_TRUE(frames.isPlistLoaded("map/role.plist")) << "a frame of it is shown";
    // No sprite shows this frame. It survives because it shares an atlas with the shown sister
    // frame, and atlases are dropped whole or not at all.
    EXPECT_TRUE(frames.hasSpriteFrame("brother-2-2.png")) << "the atlas stays whole";
    EXPECT_TRUE(textures.isCached(roleTexture));
    // Dropped, it loads again when a scene asks for it.
    EXPECT_TRUE(
        frames.addSpriteFramesWithFile("LV3/bloomAnimation.plist", "LV3/bloomAnimation.pvr.ccz"));
    EXPECT_TRUE(frames.isPlistLoaded("LV3/bloomAnimation.plist"));
    // The frame cache is shared by the whole process, so both atlases are removed to keep them
    // from reaching later tests.
    frames.removeSpriteFramesFromFile("LV3/bloomAnimation.plist");
    frames.removeSpriteFramesFromFile("map/role.plist");
}

TEST_F(LoadingSceneTest, PurgesUnusedTexturesBeforePreloading) {
    auto& textures = engine::TextureCache::getInstance();
    // The returned texture is not kept, so nothing but the cache refers to it and the purge may
    // take it.
    textures.addImage("home/title.png");
    ASSERT_TRUE(textures.isCached("home/title.png"));
    auto r = request();
    r.images = std::vector<std::string>{"home/play.png"};
    r.sounds = std::vector<std::string>{"sfx/common/arrow.mp3"};
    r.musics = std::vector<std::string>{"sfx/bgs/Level Music.mp3"};
    // The capture has to exist before start(), since the line it looks for is logged during the
    // preload.
    engine::LogCapture log;
    start(r);
    departure();
    EXPECT_FALSE(textures.isCached("home/title.png")) << "unused texture purged";
    EXPECT_TRUE(textures.isCached("home/play.png")) << "request image preloaded";
    EXPECT_TRUE(textures.isCached(loading->backgroundImage)) << "art in use stays";
    EXPECT_TRUE(log.contains("loaded 1 images, 1 sounds and 1 musics"));
    bool musicPreloaded = false;
    for (const auto& e : engine::AudioEngine::getInstance().getEvents()) {
        musicPreloaded |=
            e.kind == engine::AudioEvent::Kind::PreloadMusic && e.path == "sfx/bgs/Level Music.mp3";
    }
    EXPECT_TRUE(musicPreloaded);
}

TEST_F(LoadingSceneTest, BarFillsOverOneSecond) {
    start(request("Interstitial"));
    EXPECT_FLOAT_EQ(loading->aProgress->getPercentage(), 0.0f);
    stepSeconds(0.5);
    // Half of the one-second fill; the tolerance of 3 points stands for 0.03 s of frame rounding.
    EXPECT_NEAR(loading->aProgress->getPercentage(), 50.0f, 3.0f);
    // 1.1 s in total, past the end of the fill, so the bar must stop at exactly 100.
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(loading->aProgress->getPercentage(), 100.0f);
}

TEST_F(LoadingSceneTest, EnteredThroughAFadeTheCounterStartsWhenTheFadeEnds) {
    // A transition needs a scene to come from. start() would make the loading scene the first one,
    // so this test builds its own request and layer.
    engine::Director::getInstance().runWithScene(engine::Scene::create());
    auto r = request("Interstitial");
    r.nextScene = [] { return engine::Scene::create(); };
    auto loadingScene = scene_loading::create(r);
    auto layer = std::dynamic_pointer_cast<Loading>(loadingScene->getChildren().front());
    std::vector<double> requestTimes;
    ads->onRequest = [&](const std::string&) { requestTimes.push_back(elapsed); };
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(0.2f, loadingScene));
    step(1);
    const double enterAt = elapsed;
    EXPECT_EQ(ads->count("hideBannerAd"), 1) << "banner hidden on entering";
    // 0.15 s is still inside the 0.2 s fade; the further 0.1 s below goes past its end.
    stepSeconds(0.15);
    EXPECT_FALSE(layer->timeCounter->isCounting());
    stepSeconds(0.1);
    EXPECT_TRUE(layer->timeCounter->isCounting());
    stepSeconds(1.0);
    ASSERT_EQ(requestTimes.size(), 1u);
    // The second is counted from entering, not from the counter's start: the 0.2 s spent in the
    // fade must not push the request to 1.2 s.
    EXPECT_NEAR(requestTimes[0] - enterAt, 1.0, 2 * kFrame) << "asked 1 s after entering";
}

TEST_F(LoadingSceneTest, TakesNoTouches) {
    start(request("Interstitial"));
    // False means that no node claimed the touch; the back key is likewise left unhandled.
    EXPECT_FALSE(touch(TouchPhase::Began, {320, 480}));
    EXPECT_FALSE(engine::Director::getInstance().dispatchBackKey());
}

TEST_F(LoadingSceneTest, UnknownStudioFallsBackToZepArt) {
    // Created before start() because the studio is resolved while the scene is being built.
    engine::LogCapture log;
    start({.studio = "ACME"});
    EXPECT_EQ(loading->studio, "ZEP");
    EXPECT_EQ(loading->backgroundImage, "loadings/ZEP/portrait/640x960.png");
    EXPECT_TRUE(log.contains("unknown studio"));
}

// One row of expectations: a device and studio with the background, the bar frame picture and the
// frame's lower-left corner (x, y) in design coordinates. barFrame must end in a one-character
// name plus ".png", because the test derives the fill picture from it.
struct ArtCase {
    const DeviceProfile* device;
    const char* studio;
    const char* background;
    const char* barFrame;
    float x;
    float y;
};

// Adds the ArtCase parameter to the loading fixture, so start() and its members work here
// unchanged.
class LoadingArtTest : public LoadingSceneTest, public ::testing::WithParamInterface<ArtCase> {};

TEST_P(LoadingArtTest, PicturesAndBarPlaceFollowStudioOrientationAndClass) {
    const ArtCase& c = GetParam();
    // The device must be set before start(), as the layer chooses its pictures and positions for
    // the current screen.
    useDevice(*c.device);
    start({.studio = c.studio});
    EXPECT_EQ(loading->backgroundImage, c.background);
    EXPECT_EQ(loading->progressBgImage, c.barFrame);
    // The fifth character from the end is the digit before ".png", so ".../2.png" becomes
    // ".../1.png", the fill that belongs to that frame.
    const std::string fill =
        std::string(c.barFrame).replace(std::string(c.barFrame).size() - 5, 1, "1");
    EXPECT_EQ(loading->progressImage, fill);

    // The background covers the screen from the origin.
    const engine::Rect bg = loading->background->getBoundingBox();
    EXPECT_FLOAT_EQ(bg.getMinX(), 0.0f);
    EXPECT_FLOAT_EQ(bg.getMinY(), 0.0f);
    EXPECT_FLOAT_EQ(bg.size.width, c.device->design.width);
    // The bar frame's lower-left corner, and the fill centred inside it at 0 %.
    const engine::Rect frame = loading->progressBg->getBoundingBox();
    EXPECT_FLOAT_EQ(frame.getMinX(), c.x);
    EXPECT_FLOAT_EQ(frame.getMinY(), c.y);
    const engine::Size frameSize = loading->progressBg->getContentSize();
    // Half the frame's content size is its centre in the frame's own coordinates, so the expected
    // value does not depend on where the frame sits on screen.
    EXPECT_FLOAT_EQ(loading->aProgress->getPosition().x, frameSize.width / 2.0f);
    EXPECT_FLOAT_EQ(loading->aProgress->getPosition().y, frameSize.height / 2.0f);
    EXPECT_FLOAT_EQ(loading->aProgress->getPercentage(), 0.0f);
}

// Landscape rows keep the portrait-style size in the file name, such as 640x960; only the folder
// tells the orientations apart. The bar position differs by studio as well as by device, so a new
// studio needs a row for each device.
const ArtCase kArtCases[] = {
    {&kIphone4, "ZEP", "loadings/ZEP/portrait/640x960.png", "loadings/ZEP/portrait/2.png", 60, 200},
    {&kIphone5, "ZEP", "loadings/ZEP/portrait/640x1136.png", "loadings/ZEP/portrait/2.png", 60,
     300},
    {&kIpad, "ZEP", "loadings/ZEP/portrait/768x1024.png", "loadings/ZEP/portrait/2.png", 125, 200},
    {&kIphone4Landscape, "ZEP", "loadings/ZEP/landscape/640x960.png",
     "loadings/ZEP/landscape/2.png", 230, 160},
    {&kIphone5Landscape, "ZEP", "loadings/ZEP/landscape/640x1136.png",
     "loadings/ZEP/landscape/2.png", 310, 140},
    {&kIpadLandscape, "ZEP", "loadings/ZEP/landscape/768x1024.png", "loadings/ZEP/landscape/2.png",
     260, 160},
    {&kIphone4, "NOX", "loadings/NOX/portrait/640x960.png", "loadings/NOX/portrait/2.png", 134,
     133},
    {&kIphone5, "NOX", "loadings/NOX/portrait/640x1136.png", "loadings/NOX/portrait/2.png", 137,
     206},
    {&kIpad, "NOX", "loadings/NOX/portrait/768x1024.png", "loadings/NOX/portrait/2.png", 197, 146},
    {&kIphone4Landscape, "NOX", "loadings/NOX/landscape/640x960.png",
     "loadings/NOX/landscape/2.png", 297, 6},
    {&kIphone5Landscape, "NOX", "loadings/NOX/landscape/640x1136.png",
     "loadings/NOX/landscape/2.png", 390, 5},
    {&kIpadLandscape, "NOX", "loadings/NOX/landscape/768x1024.png", "loadings/NOX/landscape/2.png",
     332, 19},
};

// GoogleTest accepts only letters, digits and underscores in these names, hence the replaced
// hyphens. Names must also be unique, so a studio and device pair may appear only once in the
// table.
std::string artCaseName(const ::testing::TestParamInfo<ArtCase>& param) {
    std::string name = std::string(param.param.studio) + "_" + param.param.device->name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(StudiosAndDevices, LoadingArtTest, ::testing::ValuesIn(kArtCases),
                         artCaseName);

}  // namespace
}  // namespace flow_test
