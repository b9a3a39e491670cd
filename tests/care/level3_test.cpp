// The sister's level on the fixed-step director: her own tasks (twigs, hair drying, cuts), the
// shared ones with her values (mud, insects) and the ending.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "level3_fixture.h"
#include "toolkit/game_pass.h"

namespace care_test {
namespace {

// --- Twigs ---

TEST_F(SisterTest, TheFourthTwigTicksOnlyAfterItsFallAndThePhonesBroomSweepsThemRight) {
    useDevice(flow_test::kIphone5);
    enterLevel();
    // The last argument, false, keeps the finger down, so the same drag goes on to the fourth twig
    // below.
    dragTool(1, {centreOf(twig(1)), centreOf(twig(2)), centreOf(twig(3))}, false);
    // The twigs come to rest at world height 50. Their positions are in the model's space, so the
    // height is converted before it is compared.
    const float fallenY = layer->model()->convertToNodeSpace({0.0f, 50.0f}).y;
    // Subtracting the offset brings the comb's working point, not the finger, onto the twig.
    moveFinger(centreOf(twig(4)) - workingOffset);
    moveFinger(centreOf(twig(4)) - workingOffset);
    letGo(lastFinger);
    // The sound belongs to the knock, so all four have played while the tick still waits for the
    // fall.
    EXPECT_EQ(soundCount("sfx/tool/hair.mp3"), 4);
    EXPECT_FALSE(ticked(1));
    EXPECT_FALSE(tool(1)->isDone);
    // 0.6 s have passed in letGo; the fall ends 2.2 s after the knock.
    stepSeconds(1.4);
    // 0.6 + 1.4 = 2.0 s after the knock, just short of the 2.2 s fall. The next step makes it 2.3
    // s, and the tick and the broom are both there.
    EXPECT_FALSE(ticked(1));
    EXPECT_EQ(broom(), nullptr);
    stepSeconds(0.3);
    EXPECT_TRUE(ticked(1));
    EXPECT_TRUE(tool(1)->isDone);
    EXPECT_NEAR(twig(4)->getPositionY(), fallenY, 0.5f);
    ASSERT_NE(broom(), nullptr);

    // The broom hops in and steps right, pushing the twigs it reaches, until x 800.
    float pushedTo = twig(1)->getPositionX();
    const float fallenX = pushedTo;
    // The furthest x is noted on every frame while the broom is at work, since the wait ends only
    // once it is gone.
    const double swept = stepUntil([&] {
        pushedTo = std::max(pushedTo, twig(1)->getPositionX());
        return broom() == nullptr;
    });
    EXPECT_GT(swept, 2.0);
    EXPECT_LT(swept, 15.0);
    EXPECT_GT(pushedTo, fallenX + 100.0f);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(visible(twig(i))) << i;
    }
    // A comb pass afterwards changes nothing.
    dragTool(1, {centreOf(twig(1))});
    EXPECT_EQ(soundCount("sfx/tool/hair.mp3"), 4);
}

TEST_F(SisterTest, OnTheTabletTheBroomEndsAtItsFirstStepAndTheTwigsAreHidden) {
    useDevice(flow_test::kIpad);
    enterLevel();
    knockOutTwigs();
    // stepUntil gives the time it took, so a result below the limit means the tick came before the
    // wait ran out.
    ASSERT_LT(stepUntil([&] { return ticked(1); }, 3.0), 3.0);
    const float fallenX = twig(2)->getPositionX();
    ASSERT_NE(broom(), nullptr);
    // Three hops in 0.5 s, one step of 0.25 s, then the end mark (100) is already passed.
    EXPECT_LT(stepUntil([&] { return broom() == nullptr; }), 0.8);
    // The x is unchanged, so the twigs were hidden where they fell and not pushed first.
    EXPECT_FLOAT_EQ(twig(2)->getPositionX(), fallenX);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(visible(twig(i))) << i;
    }
}

TEST_F(SisterTest, AMissedTwigStaysAndTheTaskWaitsForIt) {
    enterLevel();
    dragTool(1, {centreOf(twig(1)), centreOf(twig(3))});
    // Longer than the 2.2 s fall, so the missing tick is due to the untouched twigs, not to one
    // still in the air.
    stepSeconds(3.0);
    EXPECT_FALSE(ticked(1));
    EXPECT_TRUE(visible(twig(2)));
    EXPECT_TRUE(visible(twig(4)));
    // Only the two missed twigs are combed: those knocked out in the first drag still count after
    // the tool was let go.
    dragTool(1, {centreOf(twig(2)), centreOf(twig(4))});
    stepSeconds(2.5);
    EXPECT_TRUE(ticked(1));
}

// --- Hair drying ---

TEST_F(SisterTest, StayingInsideIsOnePassAndSixPassesDryTheHair) {
    enterLevel();
    const engine::Rect box = dryingBox();
    const engine::Vec2 middle{box.getMidX(), box.getMidY()};
    // In and about inside the box, and let go there: one pass.
    dragTool(2, {middle, middle + engine::Vec2{20, 10}, middle - engine::Vec2{20, 10}, middle});
    EXPECT_EQ(tool(2)->availimes, 1);
    EXPECT_TRUE(shows(hair(), "model/sister/hair/1.png")) << pictureOf(hair());
    EXPECT_GT(soundCount("sfx/sound effect/hairDryerWorks.mp3"), 0);

    dryerPass();
    dryerPass();
    // Passes add up across separate drags: one above and two here make 3, which brings the second
    // picture. The sixth brings the third picture and the tick.
    EXPECT_EQ(tool(2)->availimes, 3);
    EXPECT_TRUE(shows(hair(), "model/sister/hair/2.png")) << pictureOf(hair());
    EXPECT_FALSE(ticked(2));
    dryerPass();
    dryerPass();
    EXPECT_FALSE(ticked(2));
    dryerPass();
    EXPECT_TRUE(ticked(2));
    EXPECT_TRUE(tool(2)->isDone);
    EXPECT_TRUE(shows(hair(), "model/sister/hair/3.png")) << pictureOf(hair());
    // The fringe, the other sprite with the hair's tag, is left as it is.
    int fringes = 0;
    for (const auto& child : layer->model()->getChildren()) {
        // Children that are not sprite layers give an empty name and so do not count.
        fringes += shows(child, "model/sister/1.png") ? 1 : 0;
    }
    EXPECT_EQ(fringes, 1);
}

// --- Cuts ---

TEST_F(SisterTest, AClosedSelectionBoxPutsDesignOne) {
    enterLevel();
    dragTool(4, {centreOf(cut(1))});
    auto box = popup();
    ASSERT_NE(box, nullptr);
    // The plaster stays hidden until the box is answered.
    EXPECT_FALSE(visible(plaster(1)));
    closeSelectBox(box);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(visible(cut(1)));
    ASSERT_TRUE(visible(plaster(1)));
    EXPECT_TRUE(shows(plaster(1), "model/sister/spa/band aid/1.png")) << pictureOf(plaster(1));
    EXPECT_EQ(soundCount("sfx/sound effect/band_aid_place_on_body.mp3"), 1);
    EXPECT_FALSE(ticked(4));
}

TEST_F(SisterTest, OneDragOpensABoxPerCutAndTheThirdTicksWhileItsBoxIsOpen) {
    enterLevel();
    dragTool(4, {centreOf(cut(1)), centreOf(cut(2))}, false);
    // Reaching a cut opens its box without ending the drag, so boxes pile up while the finger is
    // down.
    EXPECT_EQ(openBoxes(), 2);
    EXPECT_FALSE(ticked(4));
    moveFinger(centreOf(cut(3)) - workingOffset);
    moveFinger(centreOf(cut(3)) - workingOffset);
    EXPECT_EQ(openBoxes(), 3);
    // The task counts cuts reached, not plasters placed: none has been chosen yet.
    EXPECT_TRUE(ticked(4));
    EXPECT_TRUE(tool(4)->isDone);
    letGo(lastFinger);

    // The topmost box belongs to the last cut reached.
    chooseDesign(popup(), 5);
    EXPECT_TRUE(shows(plaster(3), "model/sister/spa/band aid/5.png")) << pictureOf(plaster(3));
    EXPECT_TRUE(visible(cut(1)));
    chooseDesign(popup(), 8);
    EXPECT_TRUE(shows(plaster(2), "model/sister/spa/band aid/8.png")) << pictureOf(plaster(2));
    closeSelectBox(popup());
    EXPECT_TRUE(shows(plaster(1), "model/sister/spa/band aid/1.png")) << pictureOf(plaster(1));
    EXPECT_EQ(popup(), nullptr);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(visible(cut(i))) << i;
        EXPECT_TRUE(visible(plaster(i))) << i;
    }
}

// The boxes a drag opens one over another darken the screen once: only the top one's veil shows,
// and closing it shows the veil of the box under it.
TEST_F(SisterTest, BoxesOpenedOneOverAnotherDarkenTheScreenOnce) {
    enterLevel();
    EXPECT_EQ(veilsShown(), 0);
    dragTool(4, {centreOf(cut(1)), centreOf(cut(2)), centreOf(cut(3))});
    ASSERT_EQ(openBoxes(), 3);
    EXPECT_EQ(veilsShown(), 1);
    closeSelectBox(popup());
    EXPECT_EQ(openBoxes(), 2);
    EXPECT_EQ(veilsShown(), 1);
    closeSelectBox(popup());
    closeSelectBox(popup());
    EXPECT_EQ(openBoxes(), 0);
    EXPECT_EQ(veilsShown(), 0);
}

TEST_F(SisterTest, APlasterDraggedIntoTheDishIsGoneAndTheTaskStaysTicked) {
    enterLevel();
    coverCuts();
    ASSERT_TRUE(ticked(4));
    auto taken = plaster(2);
    const engine::Vec2 start = centreOf(taken);
    touch(TouchPhase::Began, start);
    step();
    stepSeconds(0.6);  // the dish slides in
    // Read only after the wait, because intoDish() works from where the dish is at that moment.
    const engine::Vec2 drop = intoDish();
    touch(TouchPhase::Moved, drop);
    step();
    touch(TouchPhase::Moved, drop);
    step();
    touch(TouchPhase::Ended, drop);
    stepSeconds(1.5);
    EXPECT_FALSE(visible(taken));
    // Taking the plaster off does not bring the cut back.
    EXPECT_FALSE(visible(cut(2)));
    EXPECT_TRUE(ticked(4));
    EXPECT_FALSE(visible(dish()));
    // Where it was, a touch now finds nothing to pick up.
    tapAt(start);
    step();
    EXPECT_FALSE(visible(taken));
}

// --- Mud and insects (shared recipes with the sister's values) ---

TEST_F(SisterTest, TheMudScrubsOffAndTheInsectsGoIntoTheDish) {
    enterLevel();
    scrubMud();
    EXPECT_TRUE(ticked(3));

    for (int i = 1; i <= 3; ++i) {
        pickInsect(i);
        EXPECT_FALSE(visible(insect(i))) << i;
        // The tweezers must be empty again, ready for the next insect.
        EXPECT_FALSE(tool(5)->hasWorm) << i;
    }
    EXPECT_FALSE(ticked(5));
    // The dish stays out while an insect is left, and leaves within 0.6 s of the fourth drop.
    EXPECT_TRUE(visible(dish()));
    pickInsect(4);
    EXPECT_TRUE(ticked(5));
    stepSeconds(0.6);
    EXPECT_FALSE(visible(dish()));
    EXPECT_EQ(soundCount("sfx/sound effect/tweezers_arrow_pick_up.mp3"), 4);
}

// The tweezers stay where they are let go while their task is open, and always in sight: let go
// at an edge or a corner of the screen (or under the banner), they lie wholly on the canvas,
// below the banner, and are picked up again where they lie.
TEST_F(SisterTest, TheTweezersLetGoAtAnEdgeStayWhollyInSight) {
    enterLevel();
    const float bannerBottom = G::canvasOrigin.y + G::canvasSize.height - 100.0f;
    const engine::Vec2 edges[] = {{G::canvasSize.width - 1, 480},
                                  {G::canvasSize.width - 1, G::canvasSize.height - 1},
                                  {1, 1},
                                  {320, bannerBottom + 50}};
    for (const engine::Vec2& edge : edges) {
        SCOPED_TRACE(testing::Message() << "let go at " << edge.x << ", " << edge.y);
        auto tweezers = tool(5);
        pickUp(*tweezers);
        moveFinger(edge);
        moveFinger(edge);
        letGo(edge);
        stepSeconds(0.5);
        const engine::Rect box = areaOf(*tweezers);
        EXPECT_GE(box.getMinX(), G::canvasOrigin.x - 0.5f);
        EXPECT_LE(box.getMaxX(), G::canvasOrigin.x + G::canvasSize.width + 0.5f);
        EXPECT_GE(box.getMinY(), G::canvasOrigin.y - 0.5f);
        EXPECT_LE(box.getMaxY(), bannerBottom + 0.5f);
        EXPECT_FALSE(tool(5)->isDone);
    }
    // Let go on the canvas, away from every edge, they stay just there.
    auto tweezers = tool(5);
    pickUp(*tweezers);
    const engine::Vec2 middle = G::canvasCenter;
    moveFinger(middle);
    letGo(middle);
    const engine::Vec2 centre = worldCentre(*tweezers);
    EXPECT_NEAR(centre.x, middle.x - 60.0f, 0.5f) << "the finger 60 points right of the centre";
    EXPECT_NEAR(centre.y, middle.y + 30.0f, 0.5f);
}

// --- A second visit ---

TEST_F(SisterTest, ASecondVisitStartsOverWithEveryTaskOpen) {
    enterLevel();
    knockOutTwigs();
    stepSeconds(2.5);
    coverCuts();
    // Leaves the insect task partly done, so the second visit must also forget unfinished
    // progress.
    pickInsect(1);
    ASSERT_TRUE(ticked(1));
    ASSERT_TRUE(ticked(4));

    enterLevel();
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(ticked(n)) << n;
        EXPECT_FALSE(tool(n)->isDone) << n;
    }
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(visible(twig(i))) << i;
        EXPECT_TRUE(visible(insect(i))) << i;
    }
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(visible(cut(i))) << i;
        EXPECT_FALSE(visible(plaster(i))) << i;
    }
    EXPECT_TRUE(shows(hair(), "model/sister/hair/1.png")) << pictureOf(hair());
    // Playing the twigs again shows that their count started over: four knocks are needed and
    // enough.
    knockOutTwigs();
    stepSeconds(2.5);
    EXPECT_TRUE(ticked(1));
}

// --- Ending ---

// What every ending raises, saves and leaves with is checked over all stations in
// tests/app/station_ending_test.cpp; here, that playing the sister's tasks ends the level.
TEST_F(SisterTest, PlayingEveryTaskTicksAllFiveAndOpensThePassPopup) {
    enterLevel();
    playAllTasks();
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(ticked(n)) << n;
    }
    EXPECT_EQ(storedStepIndex(), 3);
    EXPECT_LT(stepUntil([&] { return popup() != nullptr; }, 4.0), 4.0);
    EXPECT_NE(panelButton(popup(), popup_tag::confirm), nullptr) << "the pass popup";
}

}  // namespace
}  // namespace care_test
