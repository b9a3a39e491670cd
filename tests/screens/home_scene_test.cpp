/*
 * Runs the home screen through the director and checks what it asks of the advertisement and audio
 * services, how its play button leads on to the journey map, and where its pieces rest on
 * different devices. Tests enter through one helper that builds the scene, makes it the running
 * one and returns its layer; they then step time and read recorded events, call counts or node
 * positions. Several delays are bracketed by one look shortly before they end and one shortly
 * after. The layout tests choose their device before they enter, because the scene is laid out
 * from the shared G sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio_engine.h"
#include "engine/transition.h"
#include "native/shell_display.h"
#include "screens/home_layer.h"
#include "screens/home_layout.h"
#include "screens/journey_map.h"
#include "screens/loading_layer.h"
#include "screens/scene_home.h"
#include "support/audio_events.h"
#include "support/flow_fixture.h"
#include "toolkit/button_layer.h"
#include "toolkit/scene_services.h"

namespace flow_test {
namespace {

using Kind = engine::AudioEvent::Kind;
using test_support::audioEvents;

class HomeSceneTest : public FlowTest {
  protected:
    // Builds a home scene and makes it the running one.
    std::shared_ptr<HomeLayer> enterHome() {
        auto scene = scene_home::create();
        auto& director = engine::Director::getInstance();
        if (director.getRunningScene()) {
            // A replacement is only requested here and takes effect on the next step, hence the
            // step that follows. The very first scene has nothing to replace and is run directly.
            director.replaceScene(scene);
            step();
        } else {
            director.runWithScene(scene);
        }
        EXPECT_EQ(scene->getChildrenCount(), 1u);
        // The cast gives null if the scene's only child is not a HomeLayer.
        return std::dynamic_pointer_cast<HomeLayer>(scene->getChildren().front());
    }
};

TEST_F(HomeSceneTest, NewsBlastIsAskedForOnTheFirstEntryOfTheRunOnly) {
    // The flag must still be set when the test starts, or the first entry would count as a later
    // one and ask for nothing.
    ASSERT_TRUE(G::isHomeInit);
    enterHome();
    EXPECT_FALSE(G::isHomeInit) << "cleared at once";
    // Looks at 1.4 s and again at 1.6 s, so the request must fall between the two.
    stepSeconds(1.4);
    EXPECT_EQ(ads->count("showNewsBlast"), 0);
    stepSeconds(0.2);
    EXPECT_EQ(ads->count("showNewsBlast"), 1);

    // Later visits in the same run: none.
    enterHome();
    // 3 s is well past that delay, so a wrongly repeated request would have been counted by the
    // end of either visit.
    stepSeconds(3.0);
    enterHome();
    stepSeconds(3.0);
    EXPECT_EQ(ads->count("showNewsBlast"), 1);
}

TEST_F(HomeSceneTest, LeavingWithinTheDelayDropsTheNewsBlastForTheRun) {
    enterHome();
    // 1 s is short of the delay. The flag was already cleared on entry, so the request is lost
    // with the scene and the second entry does not make up for it.
    stepSeconds(1.0);
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    stepSeconds(2.0);
    enterHome();
    stepSeconds(3.0);
    EXPECT_EQ(ads->count("showNewsBlast"), 0);
}

TEST_F(HomeSceneTest, EnteringStartsMusicThenTheJingleAndHidesTheBanner) {
    // Set beforehand so that finding it false afterwards shows that entering hid the banner.
    ads->banner = true;
    enterHome();
    EXPECT_FALSE(ads->banner);
    const auto stops = audioEvents(Kind::StopMusic);
    const auto music = audioEvents(Kind::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].path, HomeLayer::kMusic);
    EXPECT_TRUE(music[0].loop);
    EXPECT_TRUE(music[0].found);
    EXPECT_EQ(stops.size(), 1u) << "the current music is stopped first";

    // The jingle must start between 0.4 s and 0.6 s after entry.
    stepSeconds(0.4);
    EXPECT_TRUE(audioEvents(Kind::PlayEffect).empty());
    stepSeconds(0.2);
    const auto effects = audioEvents(Kind::PlayEffect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].path, HomeLayer::kJingle);
    EXPECT_FALSE(effects[0].loop);
    EXPECT_TRUE(effects[0].found);
}

TEST_F(HomeSceneTest, PlayReactsOnTouchDownAndLeavesThroughTheLoadingScene) {
    auto home = enterHome();
    stepSeconds(2.5);  // the button has risen to its place
    ASSERT_NE(home->playButton, nullptr);
    EXPECT_EQ(home->playButton->getDefaultTouchSound(), HomeLayer::kClickSound);
    EXPECT_TRUE(ButtonLayer::defaultTouchSound.empty()) << "class-wide sound cleared";
    // Drops the music and the jingle recorded during the entry, so that the click is the only
    // effect counted below.
    engine::AudioEngine::getInstance().clearEvents();

    const engine::Vec2 play = worldCentre(*home->playButton);
    EXPECT_TRUE(touch(TouchPhase::Began, play));
    // Clicked at the press, not after a pulse: the change of scene is requested already.
    auto& director = engine::Director::getInstance();
    EXPECT_TRUE(director.hasPendingScene());
    const auto effects = audioEvents(Kind::PlayEffect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].path, HomeLayer::kClickSound);
    EXPECT_EQ(utils->dimCalls, 0) << "no dimming";
    touch(TouchPhase::Ended, play);

    // One step turns the requested scene into a running transition, whose incoming scene can then
    // be examined.
    step();
    auto fade = std::dynamic_pointer_cast<engine::TransitionFade>(director.getTransition());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.2f);
    auto loadingScene = fade->getInScene();
    ASSERT_EQ(loadingScene->getChildrenCount(), 1u);
    auto loading = std::dynamic_pointer_cast<Loading>(loadingScene->getChildren().front());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->adType, std::optional<std::string>("Interstitial"));
    EXPECT_EQ(loading->studio, scene_loading::studio);
    // Without this function the loading layer would have no scene to go on to; the next test
    // follows the way to its end.
    EXPECT_TRUE(static_cast<bool>(loading->nextSceneCreateFunc));
}

TEST_F(HomeSceneTest, PlayReachesTheJourneyMapAfterTheInterstitialWindows) {
    auto home = enterHome();
    stepSeconds(2.5);
    tapAt(worldCentre(*home->playButton));
    // Nothing reports an advertisement: 0.2 s fade, two windows of 3.1 s, 0.5 s fade out.
    auto onMap = [this] {
        auto scene = runningScene();
        return scene && scene->getChildrenCount() == 1 &&
               std::dynamic_pointer_cast<JourneyMap>(scene->getChildren().front()) != nullptr;
    };
    // Waiting can also end at the 10 s limit, so the arrival is asserted separately before the
    // time taken is compared with 6.9 s.
    const double took = stepUntil(onMap, 10.0);
    ASSERT_TRUE(onMap());
    EXPECT_NEAR(took, 0.2 + 6.2 + 0.5, 0.1);
    // One request for each of the two windows, as neither is answered.
    EXPECT_EQ(ads->count("showInterstitial"), 2);
}

TEST_F(HomeSceneTest, PlayIgnoresTouchesForASecondAfterRelease) {
    auto home = enterHome();
    stepSeconds(2.5);
    // Keep the scene: count clicks instead of leaving.
    int clicks = 0;
    // Replacing the handler keeps the scene in place, so the same button can be tapped three
    // times.
    home->playButton->clickHandler = [&clicks](ButtonLayer&) { ++clicks; };
    const engine::Vec2 play = worldCentre(*home->playButton);
    tapAt(play);
    stepSeconds(0.5);
    tapAt(play);
    EXPECT_EQ(clicks, 1);
    // The third tap comes about 1.1 s after the first release but only 0.6 s after the ignored
    // one. It must count, so an ignored tap does not start the wait again.
    stepSeconds(0.6);
    tapAt(play);
    EXPECT_EQ(clicks, 2);
}

// The expected layout on one device. titleRestY is the height of the lower edge of the title's
// unscaled box, not of its centre.
struct HomeLayoutCase {
    const DeviceProfile* device;
    float titleRestY;
    float phoneScale;  // title and play button
    float groupScale;
};

class HomeLayoutTest : public HomeSceneTest,
                       public ::testing::WithParamInterface<HomeLayoutCase> {};

TEST_P(HomeLayoutTest, PiecesStartOutOfSightAndComeToRest) {
    const HomeLayoutCase& c = GetParam();
    // The device comes first, since entering builds the layer from the sizes in force at that
    // moment.
    useDevice(*c.device);
    auto home = enterHome();
    const float visibleHeight = G::visibleSize.height;
    const float canvasWidth = G::canvasSize.width;

    // At the start: the title just above the top edge, the button below the bottom edge, the
    // figures beyond the sides.
    const engine::Size titleSize = home->title->getContentSize();
    // The position is the middle of the title, so taking off half its height gives the lower edge,
    // which starts level with the top of the visible area.
    EXPECT_NEAR(home->title->getPosition().y - titleSize.height / 2.0f, visibleHeight, 0.5f);
    EXPECT_FLOAT_EQ(home->title->getScaleX(), c.phoneScale);
    EXPECT_FLOAT_EQ(home->group->getScaleX(), c.groupScale);
    EXPECT_LT(home->playButton->getBoundingBox().getMaxY(), 0.0f);
    for (const auto& figure : home_layout::kFigures) {
        auto node = home->group->getChildByTag(figure.tag);
        ASSERT_NE(node, nullptr);
        const float x = node->getPosition().x;
        const float w = node->getContentSize().width;
        // Each figure starts one full width of its own beyond its side. On a canvas 640 wide, a
        // figure 100 wide would start at -100 or at 740.
        if (figure.startEdge == home_layout::Edge::Left) {
            EXPECT_FLOAT_EQ(x, -w);
        } else {
            EXPECT_FLOAT_EQ(x, canvasWidth + w);
        }
    }

    // Long enough for every piece to have finished its entry.
    stepSeconds(3.1);
    // The title rests with its box's lower edge at the class's height; everything is inside
    // the visible area.
    EXPECT_NEAR(home->title->getPosition().y - titleSize.height / 2.0f, c.titleRestY, 0.5f);
    const engine::Rect visible(G::visibleOrigin, G::visibleSize);
    auto inside = [&](const engine::Rect& r) {
        return r.getMinX() >= visible.getMinX() - 0.5f && r.getMaxX() <= visible.getMaxX() + 0.5f &&
               r.getMinY() >= visible.getMinY() - 0.5f && r.getMaxY() <= visible.getMaxY() + 0.5f;
    };
    for (const auto& figure : home_layout::kFigures) {
        auto node = home->group->getChildByTag(figure.tag);
        const engine::Size size = node->getContentSize();
        // The figures sit in a group with a scale of its own, so both corners are converted to
        // world space before they are compared with the visible area.
        const engine::Vec2 lo = node->convertToWorldSpace({0, 0});
        const engine::Vec2 hi = node->convertToWorldSpace({size.width, size.height});
        EXPECT_TRUE(inside(engine::Rect(lo, {hi.x - lo.x, hi.y - lo.y}))) << figure.image;
    }
    // An action still running could hold the button at another scale at this instant. Stopping it
    // and setting the resting scale makes the box the same on each run.
    home->playButton->stopAllActions();
    home->playButton->setScale(c.phoneScale);
    EXPECT_TRUE(inside(home->playButton->getBoundingBox()));
}

const HomeLayoutCase kHomeLayoutCases[] = {
    {&kIphone4, 680, 0.9f, 0.85f},
    {&kIphone5, 860, 0.9f, 0.85f},
    {&kIpad, 734, 1.0f, 1.0f},
};

// gtest appends this to the test name, so device names must be unique and free of spaces and
// punctuation.
std::string homeCaseName(const ::testing::TestParamInfo<HomeLayoutCase>& param) {
    return param.param.device->name;
}

INSTANTIATE_TEST_SUITE_P(Devices, HomeLayoutTest, ::testing::ValuesIn(kHomeLayoutCases),
                         homeCaseName);

// A frame taller than the canvas (the iPhone-4 class's picture on a taller phone frame): the
// background is centred on the canvas, leaving no strip on one side only, and the title comes
// to rest on it, above the figures.
TEST_F(HomeSceneTest, OnATallFrameTheBackgroundIsCentredOnTheCanvasAndTheTitleRestsOnIt) {
    useDevice(kIphone4Tall);
    // The profile's design size is replaced by the one computed for a 640 x 1280 frame, before the
    // scene is built.
    const engine::Size design = native::prepareDisplay(G::Target::DesktopPlayer, {640, 1280});
    G::setDesignResolutionSize(design.width, design.height);
    // Guards the premise: without room below the canvas there would be no strips to compare.
    ASSERT_GT(G::canvasOrigin.y, 0.0f);
    auto home = enterHome();
    stepSeconds(3.1);

    const engine::Rect background = G::nodeWorldRect(*home);
    EXPECT_LE(background.getMinY(), G::canvasOrigin.y + 0.5f);
    EXPECT_GE(background.getMaxY(), G::canvasOrigin.y + G::canvasSize.height - 0.5f);
    // The lower edge's height is the strip below, and the visible height minus the upper edge is
    // the strip above.
    EXPECT_NEAR(background.getMinY(), G::visibleSize.height - background.getMaxY(), 0.5f)
        << "equal strips above and below";

    const engine::Rect title = G::nodeWorldRect(*home->title);
    EXPECT_LE(title.getMaxY(), background.getMaxY() + 0.5f) << "the title rests on the picture";
    float figuresTop = 0.0f;
    for (const auto& figure : home_layout::kFigures) {
        // Keeps the highest upper edge among all figures, in world space like the title's box.
        figuresTop = std::max(figuresTop,
                              G::nodeWorldRect(*home->group->getChildByTag(figure.tag)).getMaxY());
    }
    // The boxes may overlap by up to 40 units.
    EXPECT_GE(title.getMinY(), figuresTop - 40.0f) << "the title does not cover the figures";
}

}  // namespace
}  // namespace flow_test
