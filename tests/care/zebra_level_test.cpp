// Level 1 played on the fixed-step director: the five tasks, the faces they make, the progress
// bar, the ending and what the level keeps or rebuilds between visits.

#include <gtest/gtest.h>

#include <filesystem>

#include "care/common/care_tags.h"
#include "care/common/spa_panels.h"
#include "care/level1/level1_data.h"
#include "care/level1/level1_tasks.h"
#include "care_fixture.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "native/shell_display.h"
#include "toolkit/button_layer.h"
#include "toolkit/game_pass.h"
#include "toolkit/spa_menu.h"
#include "toolkit/sprite_layer.h"

namespace care_test {
namespace {

class ZebraTest : public CareTest {
  protected:
    CareLayer& enterZebra() { return enter(config_treatment_data1()); }

    engine::Rect foamArea() const { return areaOf(*scratch(level1_tag::scratchFoam)); }
    engine::Rect mudArea() const { return areaOf(*scratch(level1_tag::scratchMud)); }
    // Measures the transparent part, not the foam: 1.0 is a bare layer, and the value falls as
    // foam is painted and rises as it is rinsed.
    float foamShare() const { return scratch(level1_tag::scratchFoam)->getPercentageTransparent(); }

    bool faceShown(int tag) const { return part(tag)->isVisible(); }
    // Which of the three faces shows: FACE_LAUGH, FACE_HATE, FACE_SURPRISE, or FACE_NONE.
    int face() const {
        const bool laugh = faceShown(care_tag::faceExpressionLaugh);
        const bool hate = faceShown(care_tag::faceExpressionHate);
        const bool surprise = faceShown(care_tag::faceExpressionSurprise);
        // The bools add up as integers. Two faces at once give -1 instead of the first match, so
        // that an overlap is not mistaken for a proper face.
        if (laugh + hate + surprise > 1) {
            return -1;
        }
        return laugh ? FACE_LAUGH : hate ? FACE_HATE : surprise ? FACE_SURPRISE : FACE_NONE;
    }
    bool barShown() const { return layer->progressFrame()->isVisible(); }
    float barPercent() const { return layer->progressBar()->getPercentage(); }

    // Task 1: the soap sponge over the whole foam layer.
    void foam() { dragTool(1, zigZag(foamArea(), 40)); }
    // Task 2: the shower over the foam layer.
    void rinse() { dragTool(2, zigZag(foamArea(), 30)); }
    // Task 3: the mud sponge over the mud.
    void scrub() { dragTool(3, zigZag(mudArea(), 30)); }
    // Task 4: the plaster box into the bruise, then a design from the box.
    void plaster(std::optional<int> design) {
        const engine::Rect bruise = areaOf(*part(level1_tag::hurt));
        dragTool(4, {bruise.origin + engine::Vec2{-80, 0}, {bruise.getMidX(), bruise.getMidY()}});
        stepSeconds(0.2);
        auto box = popup();
        ASSERT_NE(box, nullptr);
        auto inner = box->getChildByTag(popup_tag::panel);
        ASSERT_NE(inner, nullptr);
        const int tag = design ? popup_tag::selectChoiceBase + *design : popup_tag::close;
        auto button = inner->getChildByTag(tag);
        ASSERT_NE(button, nullptr);
        tapAt(worldCentre(*button));
        stepSeconds(0.5);
    }
    // Task 5: the carrot to the mouth; the eating takes 2.2 s.
    engine::Vec2 mouth() const { return layer->model()->convertToWorldSpace({220, 580}); }
    void feed() {
        const engine::Vec2 c = mouth();
        dragTool(5, {c + engine::Vec2{0, -150}, c}, false);
        touch(TouchPhase::Ended, lastFinger);
        stepSeconds(3.0);
    }
    void playAllTasks() {
        foam();
        rinse();
        scrub();
        plaster(2);
        feed();
    }
};

TEST_F(ZebraTest, FoamingPaintsTheFoamInAndTicksTaskOne) {
    enterZebra();
    // Nothing is painted at the start, so the layer is wholly transparent.
    EXPECT_FLOAT_EQ(foamShare(), 1.0f);
    EXPECT_FALSE(barShown());
    auto sponge = tool(1);
    pickUp(*sponge);
    EXPECT_EQ(face(), FACE_HATE);
    // Part of the layer: progress shows, the task stays open.
    const engine::Rect area = foamArea();
    // Covers only the lowest sixth of the layer: enough to move the bar, too little to finish the
    // task.
    for (const auto& p : zigZag({area.origin, {area.size.width, area.size.height / 6}}, 40)) {
        moveFinger(p - workingOffset);
    }
    // Keeps the finger still for fifty moves so that a progress report comes through without more
    // foam being painted.
    for (int i = 0; i < 50; ++i) {
        moveFinger(lastFinger);
    }
    EXPECT_TRUE(barShown());
    EXPECT_GT(barPercent(), 0.0f);
    EXPECT_FALSE(ticked(1));
    letGo(lastFinger);
    EXPECT_EQ(face(), FACE_LAUGH);

    foam();
    EXPECT_TRUE(ticked(1));
    EXPECT_TRUE(sponge->isDone);
    // Finished foaming means the transparent share has dropped below the threshold, not risen
    // above it.
    EXPECT_LT(foamShare(), level1::kFoamThreshold);
    EXPECT_FALSE(barShown());
    // Finishing the foaming also takes the dust away.
    EXPECT_FALSE(part(level1_tag::dust)->isVisible());
}

// A flick (two moves far apart) foams up to where the sponge is at the last move, not only to
// where the move before left it.
TEST_F(ZebraTest, AFlickFoamsUpToWhereTheSpongeIs) {
    enterZebra();
    auto foam = scratch(level1_tag::scratchFoam);
    const engine::Image& shown = foam->renderTexture->getSprite()->getTexture()->getImage();
    auto alphaAt = [&](const engine::Vec2& world) {
        const engine::Vec2 local = foam->convertToNodeSpace(world);
        const engine::Size size = foam->getContentSize();
        return shown.alphaAt(
            static_cast<int>(local.x * shown.width / size.width),
            static_cast<int>((size.height - local.y) * shown.height / size.height));
    };
    const engine::Rect area = foamArea();
    const engine::Vec2 from{area.getMinX() + area.size.width * 0.3f, area.getMidY()};
    const engine::Vec2 to{area.getMinX() + area.size.width * 0.7f, area.getMidY()};
    ASSERT_EQ(alphaAt(to), 0);
    dragTool(1, {from, to}, false);  // still held
    EXPECT_GT(alphaAt(from), 0);
    EXPECT_GT(alphaAt(to), 0) << "the last stretch stays bare";
}

TEST_F(ZebraTest, ShoweringBeforeFoamingWashesFoamButTheRinseWaitsForTheFoaming) {
    enterZebra();
    // A little foam, then the shower: it washes away but task 2 stays open.
    const engine::Rect area = foamArea();
    dragTool(1, {{area.getMidX() - 60, area.getMidY()}, {area.getMidX() + 60, area.getMidY()}});
    ASSERT_LT(foamShare(), 1.0f);
    // The bar shows the foaming's progress; the shower does not move it.
    const float foamingProgress = barPercent();
    // With task 1 open the shower still washes, but it may neither tick task 2 nor touch the bar.
    rinse();
    EXPECT_GT(foamShare(), 0.998f);
    EXPECT_FALSE(ticked(2));
    EXPECT_FLOAT_EQ(barPercent(), foamingProgress);

    foam();
    ASSERT_TRUE(ticked(1));
    // Foam added after the foaming must be rinsed too: a partial rinse leaves it open.
    dragTool(2, zigZag({area.origin, {area.size.width, area.size.height / 3}}, 30));
    // Rinsing a third of the layer is not enough; the full pass below completes it.
    EXPECT_FALSE(ticked(2));
    rinse();
    EXPECT_TRUE(ticked(2));
    EXPECT_TRUE(tool(2)->isDone);
    EXPECT_FALSE(barShown());
}

TEST_F(ZebraTest, TheRinseBarReadsZeroWhileMoreThanTheFoamingsShareIsCovered) {
    enterZebra();
    foam();
    ASSERT_TRUE(ticked(1));
    // More foam, so that more than 29.2 % is covered: the first rinse report reads 0.
    dragTool(1, zigZag(foamArea(), 25));
    // The share is transparency: 29.2 % covered reads as 0.708, so more foam than that puts it
    // below the threshold. The bar must then stay at 0 and not go negative.
    ASSERT_LT(foamShare(), level1::kFoamThreshold);
    auto shower = tool(2);
    pickUp(*shower);
    for (int i = 0; i < 50; ++i) {
        moveFinger(lastFinger);  // beside the zebra: nothing is washed
    }
    EXPECT_TRUE(barShown());
    EXPECT_FLOAT_EQ(barPercent(), 0.0f);
    letGo(lastFinger);
}

TEST_F(ZebraTest, ScrubbingTheMudOffTicksTaskThreeWithTheBarCountingFromTheMudsOwnShare) {
    enterZebra();
    auto mud = scratch(level1_tag::scratchMud);
    // The mud picture has clear parts of its own, so the share starts between 0 and 1. If it
    // started at 0.4, a bar showing the raw share would read 40 before any rubbing.
    const float p0 = mud->getPercentageTransparent();
    ASSERT_GT(p0, 0.0f);
    ASSERT_LT(p0, 1.0f);
    pickUp(*tool(3));
    EXPECT_EQ(face(), FACE_SURPRISE);
    for (int i = 0; i < 50; ++i) {
        moveFinger(lastFinger);
    }
    // Nothing rubbed yet: the bar starts at 0, not at p0.
    EXPECT_TRUE(barShown());
    EXPECT_FLOAT_EQ(barPercent(), 0.0f);
    letGo(lastFinger);

    scrub();
    EXPECT_TRUE(ticked(3));
    // Nearly the whole layer has to be clear, the mud picture's own clear parts included.
    EXPECT_GT(mud->getPercentageTransparent(), 0.998f);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(face(), FACE_LAUGH);
}

TEST_F(ZebraTest, ThePlasterBoxOpensTheDesignsOnceAndTheChosenPlasterGoesOn) {
    enterZebra();
    plaster(3);
    EXPECT_TRUE(ticked(4));
    EXPECT_FALSE(part(level1_tag::hurt)->isVisible());
    auto bandage = std::dynamic_pointer_cast<CareTool>(part(level1_tag::bandage));
    ASSERT_NE(bandage, nullptr);
    EXPECT_TRUE(pictureOf(bandage).ends_with("model/zebra/spa/bandage/3.png"));
    EXPECT_EQ(soundCount("sfx/sound effect/band_aid_place_on_body.mp3"), 1);
    // A second entry into the bruise opens nothing.
    const engine::Rect bruise = areaOf(*part(level1_tag::hurt));
    // The bruise is hidden by now, but its area still gives the same path as the first entry.
    dragTool(4, {bruise.origin + engine::Vec2{-80, 0}, {bruise.getMidX(), bruise.getMidY()}});
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(ZebraTest, ClosingTheDesignsPutsDesignOneOn) {
    enterZebra();
    // Closing without a choice still finishes the task, so the bruise is never left bare.
    plaster(std::nullopt);
    auto bandage = std::dynamic_pointer_cast<CareTool>(part(level1_tag::bandage));
    ASSERT_NE(bandage, nullptr);
    EXPECT_TRUE(pictureOf(bandage).ends_with("model/zebra/spa/bandage/1.png"));
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(ZebraTest, APlasterDraggedIntoTheDishIsGoneForGoodAndTheTaskStaysTicked) {
    enterZebra();
    plaster(5);
    auto bandage = std::dynamic_pointer_cast<CareTool>(part(level1_tag::bandage));
    ASSERT_NE(bandage, nullptr);
    auto dish = layer->background()->getChildByTag(care_tag::dish);
    ASSERT_NE(dish, nullptr);

    // The plaster lies on the zebra, not on the bench, so the touch is begun by hand at its centre
    // and lastFinger is set to match.
    lastFinger = worldCentre(*bandage);
    touch(TouchPhase::Began, lastFinger);
    step();
    stepSeconds(0.6);  // the dish slides in
    EXPECT_TRUE(dish->isVisible());
    // Taken only after the dish has slid in; a point read earlier would miss its resting place.
    const engine::Vec2 inDish = dish->convertToWorldSpace(
        {dish->getContentSize().width / 2.0f, dish->getContentSize().height / 2.0f});
    moveFinger(inDish);
    moveFinger(inDish);
    letGo(inDish);
    // Time for the plaster to vanish and the dish to leave again.
    stepSeconds(1.5);
    EXPECT_FALSE(bandage->isVisible());
    EXPECT_FALSE(dish->isVisible());
    // Throwing the plaster away must not bring the bruise back or reopen the task.
    EXPECT_FALSE(part(level1_tag::hurt)->isVisible());
    EXPECT_TRUE(ticked(4));
}

TEST_F(ZebraTest, FeedingTheCarrotTwicePlaysTheEatingTwiceAndTicksOnce) {
    enterZebra();
    // Starts after entering, so the count of "checklist done" lines covers just the two feedings.
    engine::LogCapture logs;
    feed();
    EXPECT_TRUE(ticked(5));
    // One feeding plays the eating sound twice, hence 2 here and 4 after the second.
    EXPECT_EQ(soundCount("sfx/sound effect/bunny_eat.mp3"), 2);
    EXPECT_FALSE(part(level1_tag::mouth)->isVisible());
    EXPECT_EQ(face(), FACE_LAUGH);
    auto carrot = tool(5);
    EXPECT_EQ(carrot->getPosition(), *carrot->originalPosition);
    // The carrot must be movable again, or the second feeding could not start.
    EXPECT_TRUE(carrot->moveOnTouch);

    stepSeconds(1.0);
    feed();
    EXPECT_EQ(soundCount("sfx/sound effect/bunny_eat.mp3"), 4);
    // Each feeding reports the task done, so the line is logged twice, but the checklist counts
    // the task once.
    EXPECT_EQ(logs.count("checklist done: 5"), 2);
    EXPECT_EQ(checkList()->checkDoneCounter, 1);
}

TEST_F(ZebraTest, TheCarrotHidesTheFacesWhileTheMouthChews) {
    enterZebra();
    const engine::Vec2 c = mouth();
    // The finger stays down, since the eating starts on reaching the mouth and not on release.
    dragTool(5, {c + engine::Vec2{0, -150}, c}, false);
    // Well inside the 2.2 s of eating, when the mouth takes the place of the faces.
    stepSeconds(0.3);
    EXPECT_EQ(face(), FACE_NONE);
    EXPECT_TRUE(part(level1_tag::mouth)->isVisible());
    touch(TouchPhase::Ended, lastFinger);
    stepSeconds(3.0);
    EXPECT_EQ(face(), FACE_LAUGH);
}

// What every ending raises, saves and leaves with is checked over all stations in
// tests/app/station_ending_test.cpp; here, that playing the zebra's tasks ends the level.
TEST_F(ZebraTest, PlayingEveryTaskTicksAllFiveAndOpensThePassPopup) {
    enterZebra();
    playAllTasks();
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(ticked(n)) << "task " << n;
    }
    EXPECT_EQ(storedStepIndex(), 1);
    stepSeconds(3.5);
    EXPECT_NE(panelButton(popup(), popup_tag::confirm), nullptr) << "the pass popup";
}

TEST_F(ZebraTest, ThePassPopupsCloseButtonLeavesTheChildInTheFinishedLevel) {
    enterZebra();
    playAllTasks();
    stepSeconds(3.5);
    auto pass = popup();
    ASSERT_NE(pass, nullptr);
    auto panel = pass->getChildByTag(popup_tag::panel);
    tapAt(worldCentre(*panel->getChildByTag(popup_tag::close)));
    stepSeconds(0.5);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(mapCalls.empty());
}

// On a frame taller than the canvas (a phone taller than its class) the care scene stands at the
// frame's corner, the canvas above it: the designs and the pass popup are centred on the canvas,
// where the child sees the middle of the screen, and are played there.
TEST_F(ZebraTest, OnATallFrameThePopupsAreCentredOnTheCanvas) {
    const engine::Size design = native::prepareDisplay(G::Target::DesktopPlayer, {640, 1280});
    G::setDesignResolutionSize(design.width, design.height);
    ASSERT_GT(G::canvasOrigin.y, 0.0f);
    enterZebra();
    foam();
    rinse();
    scrub();
    const engine::Rect bruise = areaOf(*part(level1_tag::hurt));
    dragTool(4, {bruise.origin + engine::Vec2{-80, 0}, {bruise.getMidX(), bruise.getMidY()}});
    stepSeconds(0.2);
    auto box = popup();
    ASSERT_NE(box, nullptr);
    const engine::Rect panel = areaOf(*box->getChildByTag(popup_tag::panel));
    EXPECT_NEAR(panel.getMidY(), G::canvasCenter.y, 1.0f);
    // Design 2 in the 560 x 680 panel centred on the canvas.
    tapAt(G::canvasCenter + engine::Vec2{-280 + 230 + 55, -340 + 468 + 65});
    stepSeconds(0.5);
    EXPECT_EQ(popup(), nullptr) << "the tap on design 2 missed it";
    EXPECT_TRUE(ticked(4));
    feed();
    stepSeconds(3.5);
    auto pass = popup();
    ASSERT_NE(pass, nullptr);
    const engine::Rect passPanel = areaOf(*pass->getChildByTag(popup_tag::panel));
    EXPECT_NEAR(passPanel.getMidY(), G::canvasCenter.y, 1.0f);
}

TEST_F(ZebraTest, ReenteringTheLevelRebuildsEveryDirtLayerAndReopensEveryTask) {
    enterZebra();
    foam();
    scrub();
    ASSERT_TRUE(ticked(1));
    ASSERT_TRUE(ticked(3));

    // Enters again without leaving through the menu; from here the helpers read the new level.
    enterZebra();
    EXPECT_FLOAT_EQ(foamShare(), 1.0f);
    // Scrubbed mud reads above 0.998, so a share below 0.95 shows that the mud is back.
    EXPECT_LT(scratch(level1_tag::scratchMud)->getPercentageTransparent(), 0.95f);
    EXPECT_TRUE(part(level1_tag::dust)->isVisible());
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(ticked(n));
        EXPECT_FALSE(tool(n)->isDone);
    }
    // The rebuilt foam layer must also work, not just look fresh.
    foam();
    EXPECT_TRUE(ticked(1));
}

struct LeaveCase {
    const char* answer;
    bool leaves;
};

class ZebraLeaveTest : public ZebraTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ZebraLeaveTest, LeavingThroughTheMenuSavesTheZebraBeforeAsking) {
    enterZebra();
    scrub();
    auto mapButton = layer->menu()->getChildByTag(config_menu::kSpaMapButtonTag);
    ASSERT_NE(mapButton, nullptr);
    const int bannerHides = ads->count("hideBannerAd");
    tapAt(worldCentre(*mapButton));
    stepSeconds(0.3);
    ASSERT_TRUE(std::filesystem::exists(writable / "model-level1.png"));
    auto remind = popup();
    ASSERT_NE(remind, nullptr);
    // The confirmation keeps the banner.
    EXPECT_EQ(ads->count("hideBannerAd"), bannerHides);
    auto background = remind->getChildByTag(popup_tag::panel);
    ASSERT_NE(background, nullptr);
    auto button = background->getChildByTag(
        std::string(GetParam().answer) == "yes" ? popup_tag::yes : popup_tag::no);
    ASSERT_NE(button, nullptr);
    tapAt(worldCentre(*button));
    stepSeconds(0.5);
    EXPECT_EQ(!mapCalls.empty(), GetParam().leaves);
    if (GetParam().leaves) {
        EXPECT_EQ(mapCalls[0], std::optional<std::string>("Interstitial"));
    }
    EXPECT_EQ(popup(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, ZebraLeaveTest,
                         ::testing::Values(LeaveCase{"yes", true}, LeaveCase{"no", false}));

}  // namespace
}  // namespace care_test
