// The dress-up scene of stations 5 and 10, played through touches on the fixed-step director.

#include <filesystem>

#include "core/banner_strip.h"
#include "dress_harness.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "native/banner.h"

namespace dress_test {
namespace {

namespace tag = dress_tag;

// Category numbers count from 1 and are what openCategory and rememberedItem take. The names fit
// the sister's bench of station 5; on the brother's bench of station 10 number 3 opens his
// jackets, although it is spelled kSkirt here.
constexpr int kJacket = 1;
constexpr int kPants = 2;
constexpr int kSkirt = 3;
constexpr int kShoes = 4;

using DressSceneTest = DressTest;

// Follows one skirt through three states: put on, covered by a change of jacket, taken off. It
// starts from the outfit she enters with, jacket and pants shown and skirt hidden, so every later
// change of visibility comes from a tap made here.
TEST_F(DressSceneTest, TheSkirtIsWornWithoutPantsAndTheJacketComesBackOverIt) {
    auto dress = enterDress(config_dress_data5());
    auto coat = dressed(*dress, tag::coat);
    auto pants = dressed(*dress, tag::pants);
    auto skirt = dressed(*dress, tag::skirt);
    ASSERT_TRUE(coat && pants && skirt);
    ASSERT_TRUE(coat->isVisible() && pants->isVisible() && !skirt->isVisible());

    openCategory(*dress, kSkirt);
    putOn(*dress, 2);
    EXPECT_TRUE(skirt->isVisible());
    EXPECT_EQ(pictureOf(*skirt), "model/sister/dressup/skirt/2.png");
    EXPECT_FALSE(coat->isVisible()) << "the skirt hides the jacket";
    EXPECT_FALSE(pants->isVisible()) << "and the pants";

    // A jacket put on over the skirt shows again; the pants stay hidden.
    openCategory(*dress, kJacket);
    // Only the garment put on is shown again. The skirt is still worn at this point, so the pants
    // have to stay hidden.
    putOn(*dress, 3);
    EXPECT_TRUE(coat->isVisible());
    EXPECT_EQ(pictureOf(*coat), "model/sister/dressup/jacket/3.png");
    EXPECT_FALSE(pants->isVisible());
    // Jacket and skirt are now visible together, so their local z order decides which one is drawn
    // in front.
    EXPECT_GT(skirt->getLocalZOrder(), coat->getLocalZOrder()) << "the skirt covers the jacket";

    // Back on the skirts the remembered item is item 1 again, so tapping it takes the skirt off.
    openCategory(*dress, kSkirt);
    // The skirt worn is item 2, but opening the category again set the remembered item to 1. The
    // tap is compared with the remembered item and not with the picture worn, so item 1 takes item
    // 2 off.
    putOn(*dress, 1);
    EXPECT_FALSE(skirt->isVisible());
    EXPECT_TRUE(coat->isVisible());
    EXPECT_TRUE(pants->isVisible()) << "taking the skirt off brings back the pants she wore";
    // No pants item is tapped in this test, so 2.png belongs to the starting outfit, and hiding
    // the pants must leave their picture alone.
    EXPECT_EQ(pictureOf(*pants), "model/sister/dressup/pants/2.png");
}

// A tap on the remembered item works as a toggle when the category is removable: on, off, then on
// again with the same icon.
TEST_F(DressSceneTest, TheWornItemOfARemovableCategoryComesOffAndGoesOnAgain) {
    auto dress = enterDress(config_dress_data5());
    auto shoes = dressed(*dress, tag::shoes);
    openCategory(*dress, kShoes);

    putOn(*dress, 2);
    EXPECT_TRUE(shoes->isVisible());
    EXPECT_EQ(pictureOf(*shoes), "model/sister/dressup/shoes/2.png");
    EXPECT_EQ(dress->rememberedItem(kShoes), 2);

    putOn(*dress, 2);
    EXPECT_FALSE(shoes->isVisible()) << "the worn item taken off";

    // Again: a new flight, and the shoes are on when it lands, not before.
    press(itemIcon(*dress, 2));
    // Here press is used instead of putOn so that the test can look while the garment is still on
    // its way. The shoes were hidden by the tap before, so their visibility tells the landing from
    // the tap.
    EXPECT_NE(dress->getChildByTag(dress_tag::flight), nullptr) << "a garment in flight";
    EXPECT_FALSE(shoes->isVisible());
    stepSeconds(0.6);
    EXPECT_TRUE(shoes->isVisible());
    EXPECT_EQ(dress->getChildByTag(dress_tag::flight), nullptr) << "the copy is gone";
}

// The coat is already visible and item 1 already remembered, which is the state in which a tap
// would take off a garment of a removable category. The second round repeats it after an explicit
// exchange to item 1.
TEST_F(DressSceneTest, AFixedCategoryIsOnlyExchanged) {
    auto dress = enterDress(config_dress_data10());
    auto coat = dressed(*dress, tag::coat);
    ASSERT_TRUE(coat->isVisible());
    // The coats are open at start with item 1 remembered: tapping it exchanges, never removes.
    for (int round = 0; round < 2; ++round) {
        putOn(*dress, 1);
        EXPECT_TRUE(coat->isVisible());
        EXPECT_EQ(pictureOf(*coat), "model/brother/dressup/coat/1.png");
    }
    // The brother's jackets use the "%d" placeholder.
    openCategory(*dress, kSkirt);
    putOn(*dress, 4);
    EXPECT_EQ(pictureOf(*dressed(*dress, tag::jacket)), "model/brother/dressup/jacket/4.png");
}

// Leaving a category forgets which item was tapped there but not what is worn: the shoes keep
// picture 3 while the remembered item falls back to 1.
TEST_F(DressSceneTest, ASwitchOfCategoryResetsTheRememberedItem) {
    auto dress = enterDress(config_dress_data5());
    auto shoes = dressed(*dress, tag::shoes);
    openCategory(*dress, kShoes);
    putOn(*dress, 3);
    ASSERT_EQ(dress->rememberedItem(kShoes), 3);

    openCategory(*dress, kPants);
    openCategory(*dress, kShoes);
    EXPECT_EQ(dress->rememberedItem(kShoes), 1);
    EXPECT_EQ(dress->bench()->selectedCategory(), kShoes);

    putOn(*dress, 1);
    EXPECT_FALSE(shoes->isVisible()) << "item 1 is the remembered one: the shoes come off";
    // Item 3 differs from the remembered item 1, so this tap puts the shoes on again.
    putOn(*dress, 3);
    EXPECT_TRUE(shoes->isVisible());
    EXPECT_EQ(pictureOf(*shoes), "model/sister/dressup/shoes/3.png");
}

// The lock starts when an item takes effect. The second icon is pressed inside that time, and the
// wait afterwards is long enough for a wrongly accepted garment to have landed and changed the
// picture.
TEST_F(DressSceneTest, TheBenchIgnoresASecondTapWithinThreeTenthsOfASecond) {
    auto dress = enterDress(config_dress_data5());
    openCategory(*dress, kShoes);
    press(itemIcon(*dress, 2));
    EXPECT_TRUE(dress->bench()->isLocked());

    press(itemIcon(*dress, 3));  // 0.25 s after the first took effect
    stepSeconds(0.6);
    EXPECT_EQ(dress->rememberedItem(kShoes), 2) << "the second tap did nothing";
    EXPECT_EQ(pictureOf(*dressed(*dress, tag::shoes)), "model/sister/dressup/shoes/2.png");

    // The 0.6 seconds have outlasted the lock, so the same icon that was ignored before must work
    // now.
    EXPECT_FALSE(dress->bench()->isLocked());
    putOn(*dress, 3);
    EXPECT_EQ(dress->rememberedItem(kShoes), 3);
}

TEST_F(DressSceneTest, TheBenchIsLockedFromTheFrameTheItemTakesEffect) {
    auto dress = enterDress(config_dress_data5());
    openCategory(*dress, kShoes);
    tapAt(worldCentre(*itemIcon(*dress, 2)));
    // Stepping stops at the first frame that remembers item 2, with one second as the limit. A
    // plain press would let more frames pass and could miss a gap between the item taking effect
    // and the lock.
    stepUntil([&] { return dress->rememberedItem(kShoes) == 2; }, 1.0);
    // The wait can also end by running out of time, in which case the lock check below would mean
    // nothing.
    ASSERT_EQ(dress->rememberedItem(kShoes), 2);
    EXPECT_TRUE(dress->bench()->isLocked()) << "no frame in which a second tap gets through";
    tapAt(worldCentre(*itemIcon(*dress, 3)));
    stepSeconds(0.6);
    EXPECT_EQ(dress->rememberedItem(kShoes), 2);
}

// Counts the items put on: the first one brings a line, numbers two to four are silent, and number
// five brings the next. Taking an item off leaves the count as it is.
TEST_F(DressSceneTest, OneVoiceLineForEveryFourItemsPutOn) {
    auto dress = enterDress(config_dress_data5());
    openCategory(*dress, kShoes);
    putOn(*dress, 1);
    EXPECT_EQ(voiceLinesPlayed(), 1) << "with the first item";
    putOn(*dress, 1);  // taken off: does not count
    putOn(*dress, 2);
    putOn(*dress, 3);
    putOn(*dress, 4);
    EXPECT_EQ(voiceLinesPlayed(), 1);
    // Item 4 is the remembered one by now, so item 1 is put on here and not taken off, which makes
    // it the fifth.
    putOn(*dress, 1);
    EXPECT_EQ(voiceLinesPlayed(), 2) << "the fifth item gives the next";
}

// No category is opened first, so item 2 belongs to the category that is open on entering. The
// sparkles must be running when putOn returns and have stopped half a second later.
TEST_F(DressSceneTest, ALandingSparklesForHalfASecond) {
    auto dress = enterDress(config_dress_data5());
    ASSERT_FALSE(dress->sparkles()->isActive());
    putOn(*dress, 2);
    EXPECT_TRUE(dress->sparkles()->isActive());
    stepSeconds(0.5);
    EXPECT_FALSE(dress->sparkles()->isActive());
}

struct LookCase {
    const char* name;
    const DeviceProfile* device;
};

// GoogleTest finds this by argument lookup and uses it in its messages; without it the struct
// would be printed as raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class SavedLookTest : public DressTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(SavedLookTest, TheLookIsTheCharacterAloneOnATransparentCanvas) {
    // The device has to be set before the scene is entered, because the canvas size and the layout
    // are taken from it.
    useDeviceWithPixels(*GetParam().device);
    auto dress = enterDress(config_dress_data5());
    // Capturing starts before the press, since the look is saved while the button's action runs.
    engine::LogCapture log;
    press(dress->bench()->getChildByTag(DressBench::kNextTag));
    EXPECT_TRUE(log.contains("--------------save model-level5.png Succeed!-----------"));
    ASSERT_EQ(mapCalls.size(), 1u);
    EXPECT_EQ(mapCalls[0], std::optional<std::string>("Interstitial"));

    const auto look = loadWritten("model-level5.png");
    ASSERT_TRUE(look.has_value());
    // The saved picture measures the canvas in points, one pixel to a point, whatever the pixel
    // density of the device.
    EXPECT_EQ(look->width, static_cast<int>(G::canvasSize.width));
    EXPECT_EQ(look->height, static_cast<int>(G::canvasSize.height));
    EXPECT_EQ(look->pixel(2, 2)[3], 0) << "no background";
    EXPECT_EQ(look->pixel(look->width - 3, look->height - 3)[3], 0);
    // The body's centre, where it stands on screen, is opaque.
    auto body = dressed(*dress, tag::body);
    // Subtracting the canvas origin turns world coordinates into canvas points, which match the
    // columns of the picture.
    const engine::Vec2 centre = worldCentre(*body) - G::canvasOrigin;
    // Points count upwards and picture rows downwards: with a height of 960, a centre at y 480 is
    // read from row 960 - 1 - 480 = 479.
    EXPECT_GT(
        look->pixel(static_cast<int>(centre.x), look->height - 1 - static_cast<int>(centre.y))[3],
        200);
    EXPECT_TRUE(std::filesystem::is_regular_file(writable / "model-level5.png"));
}

const LookCase kLookCases[] = {{"iPhone4", &kIphone4}, {"iPhone5", &kIphone5}, {"iPad", &kIpad}};

std::string lookCaseName(const ::testing::TestParamInfo<LookCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Devices, SavedLookTest, ::testing::ValuesIn(kLookCases), lookCaseName);

// The map button saves first and asks second, so the look is on disk whatever the answer. After No
// the scene must still take taps, and the map button must be able to ask again.
TEST_F(DressSceneTest, NoOnTheMapQuestionKeepsDressingWithTheLookSaved) {
    auto dress = enterDress(config_dress_data5());
    openCategory(*dress, kShoes);
    putOn(*dress, 2);
    press(dress->bench()->getChildByTag(DressBench::kMapTag));
    ASSERT_NE(popupOn(*dress), nullptr);
    EXPECT_TRUE(std::filesystem::exists(writable / "model-level5.png")) << "saved before asking";

    answerRemind(*dress, false);
    EXPECT_EQ(popupOn(*dress), nullptr);
    EXPECT_TRUE(mapCalls.empty());
    EXPECT_TRUE(std::filesystem::exists(writable / "model-level5.png"));
    stepSeconds(1.0);  // the map button's click interval
    putOn(*dress, 3);
    EXPECT_EQ(dress->rememberedItem(kShoes), 3) << "dressing goes on";

    press(dress->bench()->getChildByTag(DressBench::kMapTag));
    answerRemind(*dress, true);
    ASSERT_EQ(mapCalls.size(), 1u);
    EXPECT_EQ(mapCalls[0], std::optional<std::string>("Interstitial"))
        << "the station asks for an interstitial";
}

// Leaving for the show goes through leaveCalls and not mapCalls. The recorded call holds a
// function that builds the next scene, so the test calls it and looks at the first child to learn
// where the button leads.
TEST_F(DressSceneTest, NextAtStationTenSavesAndLeadsToTheShowWithoutAnAdvertisement) {
    auto dress = enterDress(config_dress_data10());
    press(dress->bench()->getChildByTag(DressBench::kNextTag));
    EXPECT_TRUE(std::filesystem::exists(writable / "model-level10.png"));
    EXPECT_TRUE(mapCalls.empty());
    ASSERT_EQ(leaveCalls.size(), 1u);
    EXPECT_EQ(leaveCalls[0].adType, std::nullopt);
    auto show = leaveCalls[0].next();
    ASSERT_NE(show, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ShowLayer>(show->getChildren().front()), nullptr);
}

TEST_F(DressSceneTest, ThePhotoShowsTheCharacterLargerWhileTheSceneStays) {
    auto dress = enterDress(config_dress_data5());
    // Place and scale are noted before the camera is pressed; the larger character of the photo
    // must not come from moving or scaling the one in the scene.
    const engine::Vec2 place = dress->modelLayer()->getPosition();
    const float scale = dress->modelLayer()->getScale();
    press(dress->bench()->getChildByTag(DressBench::kCameraTag));
    EXPECT_TRUE(played("sfx/common/camera.mp3", engine::AudioEvent::Kind::PlayEffect));
    auto popup = popupOn(*dress);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(ads->banner) << "the photo popup hides the banner";
    EXPECT_EQ(dress->modelLayer()->getPosition(), place);
    EXPECT_FLOAT_EQ(dress->modelLayer()->getScale(), scale);
}

struct FitCase {
    const DeviceProfile* device;
    int station;
};

class DressFitTest : public DressTest, public ::testing::WithParamInterface<FitCase> {};

// Every garment of every category, worn in turn: the character stands on the bench, not behind
// it, and its head and hat stay below the banner.
TEST_P(DressFitTest, EveryGarmentStandsBetweenTheBenchAndTheBanner) {
    useDeviceWithPixels(*GetParam().device);
    // Station 5 selects the sister's record and any other number the brother's.
    const DressLevelRecord& record =
        GetParam().station == 5 ? config_dress_data5() : config_dress_data10();
    auto dress = enterDress(record);
    ASSERT_NE(dress, nullptr);
    auto bench = dress->bench()->getChildByTag(DressBench::kPictureTag);
    ASSERT_NE(bench, nullptr);
    const float benchTop = G::nodeWorldRect(*bench).getMaxY();
    // World y of the banner's lower edge: with an origin of 0, a height of 960 and a banner of 100
    // it would be 860.
    const float bannerBottom = G::canvasOrigin.y + G::canvasSize.height - G::bannerHeight();
    // The start values lie far outside the canvas in the wrong direction, so the first visible
    // garment replaces both.
    float lowest = 1e9f;
    float highest = -1e9f;
    auto measure = [&] {
        for (const auto& child : dress->modelLayer()->getChildren()) {
            // Hidden garments are skipped because they may be replaced by others, as the pants are
            // by a skirt. The projection node is kept out of the extent as well.
            if (child->isVisible() && child->getTag() != tag::projection) {
                const engine::Rect r = G::nodeWorldRect(*child);
                lowest = std::min(lowest, r.getMinY());
                highest = std::max(highest, r.getMaxY());
            }
        }
    };
    // The outfit worn on entering is measured before any tap changes it.
    measure();
    const auto& categories = record.benchData.itemIconData;
    for (int c = 1; c <= static_cast<int>(categories.size()); ++c) {
        openCategory(*dress, c);
        // Starts at 2 because opening a category makes item 1 the remembered one, and a tap on
        // that can take a garment off instead of putting it on.
        for (int item = 2; item <= categories[c - 1].itemCount(); ++item) {
            putOn(*dress, item);
            measure();
        }
    }
    // The extremes are gathered over all outfits and checked once, so a failure gives the worst
    // value but not the garment that caused it.
    EXPECT_GE(lowest, benchTop) << "the feet are behind the bench";
    EXPECT_LE(highest, bannerBottom) << "the head reaches under the banner";
}

const DeviceProfile* const kFitDevices[] = {&kIphone4, &kIphone5, &kIpad};

// Pairs each device with both stations, which gives six cases from three devices.
std::vector<FitCase> fitCases() {
    std::vector<FitCase> out;
    for (const DeviceProfile* device : kFitDevices) {
        out.push_back({device, 5});
        out.push_back({device, 10});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(DevicesAndLevels, DressFitTest, ::testing::ValuesIn(fitCases()),
                         [](const ::testing::TestParamInfo<FitCase>& param) {
                             // Each device occurs twice, so the station number is needed to keep
                             // the test names unique.
                             return std::string(param.param.device->name) + "_station" +
                                    std::to_string(param.param.station);
                         });

}  // namespace
}  // namespace dress_test
