/*
 * Exercises the scene-level helpers in G against a root layer: popups with their touch order,
 * animation and banner handling, resource preloading, muting, saving a node as an image, and node
 * rectangles. Popup tests go through present(), then advance time with step or stepSeconds,
 * because opening and closing are animated and removal comes later than the close call. The
 * canvas, volume and audio state is global, so the fixture sets it before each test and restores
 * the sound settings afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/canvas.h"
#include "engine/audio_engine.h"
#include "engine/color_layer.h"
#include "engine/file_utils.h"
#include "engine/image_io.h"
#include "engine/log.h"
#include "picture_helpers.h"
#include "toolkit/config_preload.h"
#include "toolkit/scene_services.h"
#include "toolkit/sprite_layer.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

class SceneServicesTest : public ToolkitTest {
  protected:
    // The audio event list is shared by the whole process; clearing it lets a test count just its
    // own preloads.
    void SetUp() override {
        ToolkitTest::SetUp();
        G::canvasSize = {640, 960};
        G::canvasCenter = {320, 480};
        G::canvasScaleFactor = 1.0f;
        engine::AudioEngine::getInstance().clearEvents();
    }
    // The mute flag and default volumes outlive a test, so they are put back before the next one.
    void TearDown() override {
        G::soundMute(false);
        G::defaultMusicVolume = 1.0f;
        G::defaultEffectsVolume = 1.0f;
        ToolkitTest::TearDown();
    }

    // Presents a 200 x 200 popup (lower-left corner at the canvas centre) that counts its taps.
    std::shared_ptr<Layer> present(std::optional<bool> hideBanner, int* taps,
                                   G::PopupClose* closeOut = nullptr) {
        return G::showPopup(
            [&, taps, closeOut](G::PopupClose close) {
                // Hands the close function to the test, which can then close the popup from
                // outside; null means the test does not need it.
                if (closeOut) {
                    *closeOut = close;
                }
                auto popup = Layer::create();
                popup->setContentSize({200, 200});
                // The pointer is captured by value because the handler runs long after present()
                // has returned; the counter it points to must outlive the popup's taps.
                popup->tapHandler = [taps](Layer&) { ++*taps; };
                return popup;
            },
            root, hideBanner);
    }
};

TEST_F(SceneServicesTest, PopupsStackAndTheLaterOneTakesTheTouches) {
    // Covers the whole canvas at priority 50, so it would receive the tap if the popups let it
    // through.
    auto under = addResponder(root, 0, 0, 640, 960, 50);
    int underTaps = 0;
    under->tapHandler = [&](Layer&) { ++underTaps; };
    int firstTaps = 0;
    int secondTaps = 0;
    auto first = present(false, &firstTaps);
    auto second = present(false, &secondTaps);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    EXPECT_EQ(first->getParent(), root.get());
    EXPECT_EQ(first->getLocalZOrder(), G::kPopupPriority);
    EXPECT_EQ(first->getTouchPriority(), 1000000);
    EXPECT_EQ(first->getPosition(), (engine::Vec2{320, 480}));
    ASSERT_EQ(root->touchResponders.size(), 3u);
    // Both popups have the same priority, so the later one has to be placed ahead of the earlier
    // one to get touches first.
    EXPECT_EQ(root->touchResponders[0].lock(), second);
    EXPECT_EQ(root->touchResponders[1].lock(), first);

    stepSeconds(0.3f);  // opening animation done
    // Both popups cover x 320..520 and y 480..680, so this point is inside each of them and inside
    // the layer below.
    tap(400, 550);
    EXPECT_EQ(secondTaps, 1);
    EXPECT_EQ(firstTaps, 0);
    EXPECT_EQ(underTaps, 0);
}

TEST_F(SceneServicesTest, PopupOpensWithAPulse) {
    int taps = 0;
    auto popup = present(false, &taps);
    // The pulse peaks at 1.1 after six steps and is back at exactly 1 after twelve.
    step(6);
    EXPECT_NEAR(popup->getScaleX(), 1.1f, 0.01f);
    step(6);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 1.0f);
}

TEST_F(SceneServicesTest, CloseRemovesThePopupATenthOfASecondLater) {
    int taps = 0;
    G::PopupClose close;
    auto popup = present(false, &taps, &close);
    // With the strong pointer dropped, expiry later proves that the popup was really freed, even
    // though the test still holds its close function.
    std::weak_ptr<Layer> weak = popup;
    popup.reset();
    stepSeconds(0.3f);

    close();
    close();  // a second call changes nothing
    step(3);
    // The locked pointer lives just for this if statement; kept longer, it would hold the popup
    // alive and spoil the expiry check.
    if (auto alive = weak.lock()) {
        EXPECT_EQ(alive->getParent(), root.get());
    } else {
        FAIL() << "the popup left too early";
    }
    // Three steps were too few for the delay; seven in all are enough.
    step(4);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(root->touchResponders.empty());
}

TEST_F(SceneServicesTest, PopupClosedByItsOwnTapLeavesAfterTheSequence) {
    G::PopupClose close;
    int taps = 0;
    auto popup = present(false, &taps, &close);
    // Closing from inside the popup's own tap handler is allowed because removal waits for the
    // closing sequence, so the popup is not destroyed while its handler runs.
    popup->tapHandler = [&](Layer&) { close(); };
    stepSeconds(0.3f);
    tap(400, 550);
    stepSeconds(0.2f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(root->touchResponders.empty());
    // The local pointer keeps the removed popup alive, so its final state can be read: touch stays
    // off after closing.
    EXPECT_FALSE(popup->isTouchEnabled);
}

TEST_F(SceneServicesTest, BannerFollowsTheHideFlag) {
    struct Case {
        const char* name;
        std::optional<bool> flag;
        bool showingBefore;
        int hides, shows;
        bool showingWhileOpen, showingAfter;
    };
    // Without a flag the banner's current state decides: a showing banner is hidden and later
    // restored, a hidden one is left alone and must not appear after closing.
    const Case cases[] = {
        {"true", true, true, 1, 1, false, true},
        {"false leaves the banner alone", false, true, 0, 0, true, true},
        {"false, banner hidden", false, false, 0, 0, false, false},
        {"absent, banner showing", std::nullopt, true, 1, 1, false, true},
        {"absent, banner hidden", std::nullopt, false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // All cases share one ads object, so its state and call counts are reset for each.
        ads->showing = c.showingBefore;
        ads->showCalls = 0;
        ads->hideCalls = 0;
        G::PopupClose close;
        int taps = 0;
        present(c.flag, &taps, &close);
        EXPECT_EQ(ads->showing, c.showingWhileOpen) << c.name;
        close();
        // The banner comes back as part of closing, so the counts are read after the closing delay
        // has passed.
        stepSeconds(0.2f);
        EXPECT_EQ(ads->hideCalls, c.hides) << c.name;
        EXPECT_EQ(ads->showCalls, c.shows) << c.name;
        EXPECT_EQ(ads->showing, c.showingAfter) << c.name;
    }
}

TEST_F(SceneServicesTest, PreloadCountsLoadedImagesAndListedSounds) {
    TempDir dir;
    // Within this test the name hides the fixture's present() method.
    const std::string present = dir.writePng("here.png", 4, 4);
    engine::LogCapture capture;
    G::loadResources(std::vector<std::string>{present, dir.path() + "missing.png"},
                     std::vector<std::string>{"sfx/a.mp3", "sfx/b.mp3"},
                     std::vector<std::string>{"sfx/m.mp3"});
    // The missing picture is not counted, giving 1 of 2, while sounds and music are counted by
    // list entry although no such files were created here.
    EXPECT_EQ(capture.count("loaded 1 images, 2 sounds and 1 musics in "), 1);

    int preloadedEffects = 0;
    int preloadedMusic = 0;
    for (const auto& e : engine::AudioEngine::getInstance().getEvents()) {
        // Each comparison adds 1 when true and 0 when false.
        preloadedEffects += e.kind == engine::AudioEvent::Kind::PreloadEffect;
        preloadedMusic += e.kind == engine::AudioEvent::Kind::PreloadMusic;
    }
    EXPECT_EQ(preloadedEffects, 2);
    EXPECT_EQ(preloadedMusic, 1);

    capture.clear();
    // Absent lists count as empty, and the summary line is still logged.
    G::loadResources(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(capture.count("loaded 0 images, 0 sounds and 0 musics in "), 1);
}

TEST_F(SceneServicesTest, PreloadGroupsListTheCommonSoundsAndTheHomeScreen) {
    const PreloadGroup& global = config_preload::global();
    EXPECT_TRUE(global.images.empty());
    // Just the length and both ends are pinned, so adding a sound or changing an end means
    // updating this test, while reordering the middle does not.
    EXPECT_EQ(global.sounds.size(), 10u);
    EXPECT_EQ(global.sounds.front(), "sfx/common/arrow.mp3");
    EXPECT_EQ(global.sounds.back(), "sfx/common/check_sound.mp3");
    EXPECT_TRUE(global.musics.empty());

    const PreloadGroup& home = config_preload::home();
    EXPECT_EQ(home.images.size(), 6u);
    EXPECT_EQ(home.images.back(), "home/i4.png");  // the desktop iPhone-4 class of the fixture
    EXPECT_EQ(home.musics, (std::vector<std::string>{"sfx/bgs/Home_Select.mp3"}));
}

TEST_F(SceneServicesTest, MuteSetsVolumesToZeroAndUnmuteToTheDefaults) {
    auto& audio = engine::AudioEngine::getInstance();
    // The two defaults differ from each other and from 1, so swapped or untouched volumes would be
    // noticed.
    G::defaultMusicVolume = 0.5f;
    G::defaultEffectsVolume = 0.25f;
    G::soundMute(true);
    EXPECT_TRUE(G::isSoundMute);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    G::soundMute(false);
    EXPECT_FALSE(G::isSoundMute);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);
}

TEST_F(SceneServicesTest, SavedImageIsTheCanvasInFramePixels) {
    TempDir dir;
    engine::FileUtils::getInstance().setWritablePath(dir.path());
    // A tablet whose frame is twice the canvas.
    G::canvasSize = {768, 1024};
    // The saved size is the canvas divided by this factor: 768 / 0.5 = 1536 and 1024 / 0.5 = 2048.
    G::canvasScaleFactor = 0.5f;
    auto node = SpriteLayer::create(picture(100, 100));
    node->setPosition({30, 40});
    node->setScale(0.7f);
    root->addChild(node);

    const auto path = G::saveImageFile(node, "screenshot.jpg");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, dir.path() + "screenshot.jpg");
    const auto bytes = engine::FileUtils::getInstance().getDataFromFile(*path);
    const auto image = engine::decodeImage(bytes, *path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1536);
    EXPECT_EQ(image->height, 2048);
    // The node is put back as it was.
    EXPECT_EQ(node->getPosition(), (engine::Vec2{30, 40}));
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.7f);

    // The folder path ends in a slash, so the first parent_path only drops that slash and the
    // second steps up to the enclosing folder.
    const std::string outside = std::filesystem::path(dir.path()).parent_path().parent_path() /
                                ("outside-" + std::to_string(::getpid()) + ".jpg");
    // Refused are a relative climb, an absolute path elsewhere and even an absolute path inside
    // the writable folder: the name must be relative to that folder.
    for (const std::string& name : {std::string("../outside.jpg"), outside, dir.path() + "a.jpg"}) {
        EXPECT_FALSE(G::saveImageFile(node, name).has_value()) << name;
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    }
    G::canvasScaleFactor = 0.0f;  // canvas not set up
    EXPECT_FALSE(G::saveImageFile(node, "screenshot.jpg").has_value());
}

TEST_F(SceneServicesTest, ALayerPlacedByItsCornerIsSavedWholeOnThePicture) {
    TempDir dir;
    engine::FileUtils::getInstance().setWritablePath(dir.path());
    // A plain layer of the canvas size, red in its lower half.
    auto node = Layer::create();
    node->setContentSize(G::canvasSize);
    // Rows are counted from the top in the image, so this lower half fills rows 480 to 959.
    node->addChild(engine::ColorLayer::create({255, 0, 0, 255}, 640, 480));
    // An offset that must not show in the picture: if it did, column 5 would be left of the red
    // area.
    node->setPosition({15, 25});
    root->addChild(node);

    const auto path = G::saveImageFile(node, "screenshot.jpg");
    ASSERT_TRUE(path.has_value());
    const auto image =
        engine::decodeImage(engine::FileUtils::getInstance().getDataFromFile(*path), *path);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->height, 960);
    // Rows from the top: the lower half red from edge to edge, the upper half empty.
    for (const auto& [x, y] : {std::pair{5, 955}, {635, 955}, {5, 490}, {635, 490}}) {
        // JPEG is lossy, so colours are compared with limits, and the sampled rows 490 and 470
        // stay ten away from the edge at row 480.
        EXPECT_GT(image->pixel(x, y)[0], 200) << x << "," << y;
        EXPECT_LT(image->pixel(x, y)[1], 60) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{5, 5}, {635, 470}}) {
        EXPECT_LT(image->pixel(x, y)[0], 60) << x << "," << y;
    }
    EXPECT_EQ(node->getPosition(), (engine::Vec2{15, 25}));
}

TEST_F(SceneServicesTest, NodeRectangles) {
    // This layer's position is its centre, whereas the plain holder below is placed by its
    // lower-left corner, so the holder just adds (10, 20).
    auto layer = SpriteLayer::create(100, 50);
    layer->setPosition({200, 300});
    layer->setScale(2.0f);
    auto holder = addResponder(root, 10, 20, 640, 960);
    holder->addChild(layer);
    // World: centre (210, 320), scaled box 200 x 100.
    EXPECT_EQ(G::nodeWorldRect(*layer), (engine::Rect{110, 270, 200, 100}));
    // Parent space, unscaled, centred on the position.
    EXPECT_EQ(G::nodeRect(*layer), (engine::Rect{150, 275, 100, 50}));
}

}  // namespace
}  // namespace toolkit_test
