// Level 9 (the lion) played on the fixed-step director: the stump that the axe must chop before
// any other tool works, the vines cut one at a time, the bruise, the insects, the comb's nine
// passes through the mane, and the ending.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "care/common/care_tags.h"
#include "care/level9/level9_data.h"
#include "care/level9/level9_tasks.h"
#include "care_fixture.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "toolkit/game_pass.h"
#include "toolkit/sprite_layer.h"

namespace care_test {
namespace {

// Plays the lion's level by simulated touches on a fixed-step clock and checks pictures,
// positions, sounds and ticks at chosen moments. Chopping the stump comes first in nearly every
// scenario, because the other tools stay locked until it is done. The helpers each play one task
// and share the held finger and the tool's working offset, so a tool has to be picked up before
// the moves that aim with it. Many waits are placed just before and just after a moment when the
// level changes, which ties the tests to its timings.
constexpr const char* kAxeHit = "sfx/sound effect/axe_hit.mp3";
constexpr const char* kCutSound = "sfx/tool/p3_forcep sound on eyebrow.mp3";
constexpr const char* kCombSound = "sfx/tool/hair.mp3";
constexpr const char* kToolBegan = "sfx/tool/tool began.mp3";

class LionTest : public CareTest {
  protected:
    CareLayer& enterLion() { return enter(config_treatment_data9()); }

    engine::Vec2 modelToScene(const engine::Vec2& p) const {
        // The level's constants and the vines' positions are in the model's coordinates while
        // touches are in the scene's, so targets go through this conversion.
        return layer->model()->convertToWorldSpace(p);
    }
    // The middle of the chop area over the stump, in scene coordinates.
    engine::Vec2 stumpMiddle() const {
        return modelToScene({level9::kChopX + level9::kChopWidth / 2.0f,
                             level9::kChopY + level9::kChopHeight / 2.0f});
    }
    std::shared_ptr<engine::Node> vine(int i) const { return part(level9_tag::vineBase + i); }
    std::shared_ptr<engine::Node> insect(int i) const { return part(level9_tag::insectBase + i); }
    engine::Vec2 vineCentre(int i) const { return modelToScene(vine(i)->getPosition()); }
    // Works for a plain sprite and for a SpriteLayer, whose picture is one level down. With no
    // sprite or no texture it returns an empty string, so a comparison of endings fails as a test
    // and does not crash.
    static std::string textureOf(const engine::Node& node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (const auto* layerSprite = dynamic_cast<const SpriteLayer*>(&node)) {
            sprite = layerSprite->getSprite().get();
        }
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : std::string();
    }
    bool faceShown(int tag) const { return part(tag)->isVisible(); }

    // Task 2: the axe into the chop area, let go at once; the chop runs on by itself.
    void chopStump() {
        const engine::Vec2 target = stumpMiddle();
        // The path begins 250 to the left and then enters the chop area, and the drag lets go
        // there. The wait below is the length of the whole chop, so the other tools are unlocked
        // on return.
        dragTool(2, {target + engine::Vec2{-250, 0}, target});
        stepSeconds(level9::kChopSeconds);
    }
    // The scissors' working point through the vines' centres, one move each, then let go.
    void cutVines(const std::vector<int>& numbers) {
        pickUp(*tool(1));
        for (int i : numbers) {
            // Sent twice, because the working point follows the tool's place before the move: the
            // first brings the scissors there, the second counts them as being on the vine.
            moveFinger(vineCentre(i) - workingOffset);
            moveFinger(vineCentre(i) - workingOffset);
            // A vine reached during the 0.4 s cut of the one before is passed over, so half a
            // second between vines is needed for all of them to be cut.
            stepSeconds(0.5);
        }
        letGo(lastFinger);
    }
    // Task 3: the healing tool over the bruise.
    void healBruise() { dragTool(3, zigZag(areaOf(*scratch(level9_tag::scratchBruise)), 25)); }
    // Task 4: each insect taken with the tweezers and dropped into the dish. The tweezers stay
    // where they are let go, so from the second insect on they are taken up by their tip.
    void pickInsects() {
        auto tweezers = tool(4);
        for (int i = 1; i <= 4; ++i) {
            if (i == 1) {
                pickUp(*tweezers);
            } else {
                // The finger goes 15 right of the tip and 15 below it, a place on the tweezers
                // wherever they were left.
                pickUpAt(*tweezers, tweezers->toolPoint + engine::Vec2{15, -15});
            }
            stepSeconds(0.6);  // the dish slides in
            // Read after the wait, just before the move, so the tweezers go to where the insect is
            // now.
            const engine::Vec2 at = worldCentre(*insect(i));
            moveFinger(at - workingOffset);
            moveFinger(at - workingOffset);
            auto dish = layer->background()->getChildByTag(care_tag::dish);
            // A point inside the dish, given in the dish's own coordinates. It is converted after
            // the slide, because the dish's place on the screen changes until then.
            const engine::Vec2 inDish = dish->convertToWorldSpace({100, 60});
            moveFinger(inDish - workingOffset);
            moveFinger(inDish - workingOffset);
            letGo(lastFinger);
            stepSeconds(0.6);
        }
    }
    void pickUpAt(CareTool& t, const engine::Vec2& finger) {
        lastFinger = finger;
        touch(TouchPhase::Began, finger);
        step();
        moveFinger(finger);
        moveFinger(finger);
        // Measured last, after the moves on the spot have let the tool settle under the finger. If
        // the tool keeps its place, a finger at the tip plus (15, -15) gives an offset of (-15,
        // 15).
        workingOffset = t.toolPoint - lastFinger;
    }
    // The mane's area: 100 x 500 left of the mane's centre.
    engine::Rect maneArea() const {
        const engine::Vec2 c = worldCentre(*part(level9_tag::fur));
        // The area runs from 80 left of the centre to 20 right of it and 250 up and down, so its
        // middle lies 30 left of the mane's centre.
        return {c.x - 80.0f, c.y - 250.0f, 100.0f, 500.0f};
    }
    // Holds the comb and passes it into the mane `passes` times, leaving it after each.
    void combPasses(int passes) {
        const engine::Rect area = maneArea();
        const engine::Vec2 inside{area.getMidX(), area.getMidY()};
        // Relative to the mane's centre, the inside point is at x - 30 and the outside one at x +
        // 140, both at the same height. The comb has to be held already; this helper neither takes
        // it up nor lets it go.
        const engine::Vec2 outside{area.getMaxX() + 120.0f, area.getMidY()};
        for (int i = 0; i < passes; ++i) {
            moveFinger(inside - workingOffset);
            moveFinger(inside - workingOffset);
            // Leaving the area is what makes the next entry a new pass, since staying inside
            // counts once.
            moveFinger(outside - workingOffset);
            moveFinger(outside - workingOffset);
        }
    }
    void playAllTasks() {
        chopStump();
        cutVines({1, 2, 3, 4, 5});
        // The fifth vine's task ticks about 1.4 s after its cut. The helper has waited 0.5 s of
        // that, so 1.5 s more is enough.
        stepSeconds(1.5);
        healBruise();
        pickInsects();
        pickUp(*tool(5));
        combPasses(level9::kCombPasses);
        letGo(lastFinger);
    }
};

// Before the stump is chopped, each of the other tools only makes the axe jump.
class LionLockTest : public LionTest, public ::testing::WithParamInterface<int> {};

TEST_P(LionLockTest, ATouchOnAnotherToolOnlyBouncesTheAxe) {
    enterLion();
    const int n = GetParam();
    auto blocked = tool(n);
    auto axe = tool(2);
    const engine::Vec2 blockedHome = blocked->getPosition();
    const engine::Vec2 axeHome = axe->getPosition();
    const int pickUpSounds = soundCount(kToolBegan);
    // Tools count from 1 and the list from 0, hence n - 1. An entry may be empty, and then there
    // is no voice to count below.
    const std::string voice = config_treatment_data9().clickSounds[static_cast<size_t>(n - 1)];

    const engine::Vec2 finger = worldCentre(*blocked);
    // The touch is sent by hand, because the pick-up helper expects a tool that follows the finger
    // and this one must not.
    touch(TouchPhase::Began, finger);
    step();
    stepSeconds(0.2);
    EXPECT_GT(axe->getPosition().y, axeHome.y + 5.0f) << "the axe is in the air";
    // The axe cannot be taken while it jumps; once it has landed, the check further down finds it
    // touchable again at its old place.
    EXPECT_FALSE(axe->isTouchEnabled);
    moveFinger(finger + engine::Vec2{150, 100});
    moveFinger(finger + engine::Vec2{200, 150});
    EXPECT_EQ(blocked->getPosition(), blockedHome);
    EXPECT_TRUE(faceShown(care_tag::faceExpressionLaugh));
    EXPECT_FALSE(faceShown(care_tag::faceExpressionSurprise));
    EXPECT_FALSE(faceShown(care_tag::faceExpressionHate));
    touch(TouchPhase::Ended, lastFinger);
    stepSeconds(0.5);
    EXPECT_EQ(axe->getPosition(), axeHome);
    EXPECT_TRUE(axe->isTouchEnabled);
    // Compared with the count from before the touch, so the blocked tool must not have made the
    // pick-up sound.
    EXPECT_EQ(soundCount(kToolBegan), pickUpSounds);
    if (!voice.empty()) {
        EXPECT_EQ(soundCount(voice), 0);
    }
    EXPECT_FALSE(ticked(n));
}

// Tool 2 is left out: it is the axe itself, the one tool that works from the start.
INSTANTIATE_TEST_SUITE_P(OtherTools, LionLockTest, ::testing::Values(1, 3, 4, 5));

struct FaceCase {
    int tool;
    int heldFace;  // the face while the tool is held; every tool leaves the lion laughing
};

class LionFaceTest : public LionTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(LionFaceTest, EachToolMakesItsFaceWhileHeld) {
    enterLion();
    // The other tools are locked until the stump is chopped. The axe is tested before that, while
    // its own task is still open.
    if (GetParam().tool != 2) {
        chopStump();
    }
    // Collects all the faces shown at once, so comparing with a list of one also proves that the
    // other two are hidden.
    auto shown = [this] {
        std::vector<int> faces;
        for (auto [tag, kind] : {std::pair{care_tag::faceExpressionLaugh, FACE_LAUGH},
                                 std::pair{care_tag::faceExpressionHate, FACE_HATE},
                                 std::pair{care_tag::faceExpressionSurprise, FACE_SURPRISE}}) {
            if (faceShown(tag)) {
                faces.push_back(kind);
            }
        }
        return faces;
    };
    pickUp(*tool(GetParam().tool));
    EXPECT_EQ(shown(), std::vector<int>{GetParam().heldFace});
    letGo(lastFinger);
    EXPECT_EQ(shown(), std::vector<int>{FACE_LAUGH});
}

INSTANTIATE_TEST_SUITE_P(Tools, LionFaceTest,
                         ::testing::Values(FaceCase{1, FACE_LAUGH}, FaceCase{2, FACE_SURPRISE},
                                           FaceCase{3, FACE_LAUGH}, FaceCase{4, FACE_HATE},
                                           FaceCase{5, FACE_SURPRISE}),
                         [](const auto& testCase) {
                             return "Tool" + std::to_string(testCase.param.tool);
                         });

TEST_F(LionTest, TheAxeLetGoOutsideTheChopAreaGoesHomeWithTheTaskOpen) {
    enterLion();
    auto axe = tool(2);
    const engine::Vec2 home = axe->getPosition();
    // The point lies 60 left of and 60 below the area's corner, so the axe is let go close by
    // without having entered.
    const engine::Vec2 beside = modelToScene({level9::kChopX - 60.0f, level9::kChopY - 60.0f});
    dragTool(2, {beside + engine::Vec2{-100, 0}, beside});
    EXPECT_EQ(axe->getPosition(), home);
    EXPECT_FALSE(ticked(2));
    EXPECT_FALSE(axe->isDone);
    EXPECT_TRUE(part(level9_tag::stump)->isVisible());
    EXPECT_EQ(soundCount(kAxeHit), 0);
    // The other tools are still locked.
    const engine::Vec2 scissorsHome = tool(1)->getPosition();
    dragTool(1, {vineCentre(1)});
    EXPECT_EQ(tool(1)->getPosition(), scissorsHome);
    EXPECT_TRUE(vine(1)->isVisible());
}

TEST_F(LionTest, TheChopSwingsFourTimesSplitsTheStumpTwiceAndTicksAfterFourPointEightSeconds) {
    enterLion();
    auto axe = tool(2);
    auto stump = part(level9_tag::stump);
    const engine::Vec2 home = axe->getPosition();
    const engine::Vec2 target = stumpMiddle();
    // Held, the axe enters the area: from then on it ignores the finger.
    dragTool(2, {target + engine::Vec2{-250, 0}, target}, false);
    moveFinger(lastFinger + engine::Vec2{-300, -300});
    stepSeconds(0.43);  // 0.45 s into the chop
    // The axe stands at two thirds of the area's width, on its lower edge: with an x of 100 and a
    // width of 90 that would be 160.
    EXPECT_NEAR(axe->getPosition().x, level9::kChopX + level9::kChopWidth * 2.0f / 3.0f, 0.5f);
    EXPECT_NEAR(axe->getPosition().y, level9::kChopY, 0.5f);
    touch(TouchPhase::Ended, lastFinger);
    step();
    // Let go during the chop: the axe stays and keeps its held picture.
    EXPECT_EQ(axe->getState(), "pickup");
    EXPECT_TRUE(textureOf(*stump).ends_with("stakes/1.png"));

    // The pictures change after every second hit: two hits give the second picture and four give
    // the third, so the waits end shortly after those hits.
    stepSeconds(1.6);  // two swings: 2.07 s
    EXPECT_EQ(soundCount(kAxeHit), 2);
    EXPECT_TRUE(textureOf(*stump).ends_with("stakes/2.png"));
    // A new touch on the axe while it chops does nothing.
    touch(TouchPhase::Began, worldCentre(*axe));
    step();
    touch(TouchPhase::Ended, worldCentre(*axe));
    stepSeconds(2.05);  // 4.13 s
    EXPECT_EQ(soundCount(kAxeHit), 4);
    EXPECT_TRUE(textureOf(*stump).ends_with("stakes/3.png"));
    EXPECT_TRUE(stump->isVisible());
    stepSeconds(0.52);  // 4.65 s: the axe on its way home, the task still open
    EXPECT_FALSE(stump->isVisible());
    EXPECT_FALSE(ticked(2));
    // The task must still be open at 4.65 s and ticked at 4.85 s, which puts the end of the chop
    // between the two checks.
    stepSeconds(0.2);  // 4.85 s
    EXPECT_TRUE(ticked(2));
    EXPECT_TRUE(axe->isDone);
    EXPECT_EQ(axe->getPosition(), home);
    EXPECT_FLOAT_EQ(axe->getRotation(), 0.0f);
    EXPECT_EQ(axe->getState(), "normal");
    // The chop takes the axe away from the finger, so these two settings have to be back
    // afterwards for it to be dragged and sent home as before.
    EXPECT_TRUE(axe->moveOnTouch);
    EXPECT_TRUE(axe->restoreOnTouchEnded);
    EXPECT_EQ(soundCount("sfx/Level 9/3 - let's use the axe to cut off the tree.mp3"), 1);

    // Unlocked: the scissors follow the finger, the axe no longer jumps.
    auto scissors = tool(1);
    pickUp(*scissors);
    stepSeconds(0.2);
    EXPECT_EQ(axe->getPosition(), home);
    moveFinger(lastFinger + engine::Vec2{120, 0});
    moveFinger(lastFinger);
    // The home position is optional, so a default stands in when it is unset and the comparison
    // stays valid.
    EXPECT_NE(scissors->getPosition(), scissors->originalPosition.value_or(engine::Vec2{}));
    letGo(lastFinger);
}

TEST_F(LionTest, TouchingAnotherToolDuringTheChopLeavesTheAxeStillAndTheToolLocked) {
    enterLion();
    auto axe = tool(2);
    const engine::Vec2 target = stumpMiddle();
    dragTool(2, {target + engine::Vec2{-250, 0}, target});
    stepSeconds(1.0);
    auto comb = tool(5);
    const engine::Vec2 combHome = comb->getPosition();
    const engine::Vec2 during = axe->getPosition();
    touch(TouchPhase::Began, worldCentre(*comb));
    step();
    stepSeconds(0.2);
    // The axe must not make the jump that a locked tool normally sets off, as that would disturb
    // the running chop.
    EXPECT_EQ(axe->getPosition(), during);
    moveFinger(lastFinger + engine::Vec2{200, 0});
    touch(TouchPhase::Ended, lastFinger);
    EXPECT_EQ(comb->getPosition(), combHome);
    // Together with the 1.0 s and 0.2 s above this makes 5.2 s, past the 4.8 s the chop needs.
    stepSeconds(4.0);
    EXPECT_TRUE(ticked(2));
    EXPECT_EQ(axe->getPosition(), *axe->originalPosition);
}

TEST_F(LionTest, ASecondVineDuringARunningCutIsNotCutAndCanBeCutAfterwards) {
    enterLion();
    chopStump();
    auto scissors = tool(1);
    pickUp(*scissors);
    moveFinger(vineCentre(1) - workingOffset);
    moveFinger(vineCentre(1) - workingOffset);
    stepSeconds(0.25);
    EXPECT_TRUE(textureOf(*vine(1)).ends_with("vines/1-2.png"));
    EXPECT_EQ(soundCount(kCutSound), 1);
    // Still within the 0.4 s cut: vine 2 is passed over untouched.
    moveFinger(vineCentre(2) - workingOffset);
    moveFinger(vineCentre(2) - workingOffset);
    // The scissors stay on vine 2 until well after the first cut has ended, and it still is not
    // cut. Being there is not enough; the vine has to be entered anew.
    stepSeconds(0.6);
    EXPECT_TRUE(textureOf(*vine(2)).ends_with("vines/2-1.png"));
    EXPECT_EQ(soundCount(kCutSound), 1);
    EXPECT_TRUE(vine(1)->isVisible());
    stepSeconds(0.6);  // 1.4 s after the cut the vine is gone
    EXPECT_FALSE(vine(1)->isVisible());
    EXPECT_TRUE(vine(2)->isVisible());
    // Leaving and coming back: vine 2 is cut now.
    moveFinger(vineCentre(2) - workingOffset + engine::Vec2{0, 300});
    moveFinger(vineCentre(2) - workingOffset);
    moveFinger(vineCentre(2) - workingOffset);
    stepSeconds(0.25);
    EXPECT_TRUE(textureOf(*vine(2)).ends_with("vines/2-2.png"));
    EXPECT_EQ(soundCount(kCutSound), 2);
    letGo(lastFinger);
    EXPECT_FALSE(ticked(1));
}

TEST_F(LionTest, TheScissorsShutOnEachVineAndTheFifthTicksTaskOneAboutOnePointFourSecondsOn) {
    enterLion();
    chopStump();
    auto scissors = tool(1);
    cutVines({1, 2, 3, 4});
    EXPECT_FALSE(ticked(1));
    pickUp(*scissors);
    // The picture is read from the scissors' held state, the one that is swapped while they shut,
    // whichever state is showing.
    EXPECT_TRUE(textureOf(*scissors->getStateSprite("pickup")).ends_with("LV9/1b-1.png"));
    moveFinger(vineCentre(5) - workingOffset);
    moveFinger(vineCentre(5) - workingOffset);
    stepSeconds(0.25);
    // Shut on the vine, and shown so at once while held.
    EXPECT_TRUE(textureOf(*scissors->getStateSprite("pickup")).ends_with("LV9/1b-2.png"));
    // After half a second the 0.4 s cut is over and the scissors are open again, although the vine
    // itself is still to vanish.
    stepSeconds(0.25);  // 0.5 s
    EXPECT_TRUE(textureOf(*scissors->getStateSprite("pickup")).ends_with("LV9/1b-1.png"));
    // The waits add up to 1.3 s here and to 1.45 s after the next one, on either side of the 1.4 s
    // at which the vine is gone and the task ticks.
    stepSeconds(0.8);  // 1.3 s
    EXPECT_FALSE(ticked(1));
    stepSeconds(0.15);  // 1.45 s
    EXPECT_TRUE(ticked(1));
    EXPECT_TRUE(scissors->isDone);
    EXPECT_EQ(soundCount(kCutSound), 5);
    letGo(lastFinger);
    for (int i = 1; i <= level9::kVineCount; ++i) {
        EXPECT_FALSE(vine(i)->isVisible()) << "vine " << i;
    }
}

TEST_F(LionTest, NinePassesOfTheCombTidyTheManeAwayAndTheSixthChangesNothingVisible) {
    enterLion();
    chopStump();
    auto mane = part(level9_tag::fur);
    pickUp(*tool(5));
    // Two passes leave the first picture and the third pass brings the second one.
    combPasses(2);
    EXPECT_TRUE(textureOf(*mane).ends_with("messy mane/1.png"));
    combPasses(1);
    EXPECT_TRUE(textureOf(*mane).ends_with("messy mane/2.png"));
    // Lingering inside counts once.
    const engine::Rect area = maneArea();
    // Five moves with heights from 0 to 40 above the middle all stay inside the area, so together
    // they are the fourth pass and the counter reads 4.
    for (int i = 0; i < 5; ++i) {
        moveFinger(engine::Vec2{area.getMidX(), area.getMidY() + 10.0f * i} - workingOffset);
    }
    EXPECT_EQ(tool(5)->availimes, 4);
    moveFinger(engine::Vec2{area.getMaxX() + 120.0f, area.getMidY()} - workingOffset);
    moveFinger(engine::Vec2{area.getMaxX() + 120.0f, area.getMidY()} - workingOffset);
    // Passes five and six. The picture must still be the second one, and the mane stays visible
    // until the ninth pass.
    combPasses(2);  // the sixth
    EXPECT_TRUE(textureOf(*mane).ends_with("messy mane/2.png"));
    EXPECT_TRUE(mane->isVisible());
    combPasses(2);
    EXPECT_FALSE(ticked(5));
    EXPECT_TRUE(mane->isVisible());
    combPasses(1);  // the ninth
    EXPECT_FALSE(mane->isVisible());
    EXPECT_TRUE(ticked(5));
    EXPECT_EQ(soundCount(kCombSound), level9::kCombPasses);
    // The task is done but the comb is still held, so two more passes test that neither sound nor
    // count goes on.
    combPasses(2);
    EXPECT_EQ(soundCount(kCombSound), level9::kCombPasses);
    letGo(lastFinger);
}

TEST_F(LionTest, TheBruiseRubsOffAndTheInsectsGoIntoTheDish) {
    enterLion();
    chopStump();
    healBruise();
    EXPECT_TRUE(ticked(3));
    // The reading is a share from 0 to 1, so nearly all of the bruise layer has to be rubbed
    // clear.
    EXPECT_GT(scratch(level9_tag::scratchBruise)->getPercentageTransparent(), 0.998f);
    pickInsects();
    EXPECT_TRUE(ticked(4));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(insect(i)->isVisible()) << "insect " << i;
    }
    EXPECT_FALSE(layer->background()->getChildByTag(care_tag::dish)->isVisible());
}

// What every ending raises, saves and leaves with is checked over all stations in
// tests/app/station_ending_test.cpp; here, that playing the lion's tasks ends the level.
TEST_F(LionTest, PlayingEveryTaskTicksAllFiveAndOpensThePassPopup) {
    enterLion();
    playAllTasks();
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(ticked(n)) << "task " << n;
    }
    EXPECT_EQ(storedStepIndex(), 9);
    stepSeconds(3.5);
    EXPECT_NE(panelButton(popup(), popup_tag::confirm), nullptr) << "the pass popup";
}

TEST_F(LionTest, TheTabletClassPlaysTheWholeLevel) {
    useDevice(flow_test::kIpad);
    enterLion();
    playAllTasks();
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(ticked(n)) << "task " << n;
    }
}

TEST_F(LionTest, ReenteringTheLevelBringsBackTheStumpVinesInsectsAndMane) {
    enterLion();
    chopStump();
    cutVines({1, 2});
    ASSERT_TRUE(ticked(2));

    // Entering again replaces the layer, and the lookups after this line read the new one. The
    // chopped stump and the two cut vines must not carry over.
    enterLion();
    EXPECT_TRUE(part(level9_tag::stump)->isVisible());
    EXPECT_TRUE(textureOf(*part(level9_tag::stump)).ends_with("stakes/1.png"));
    for (int i = 1; i <= level9::kVineCount; ++i) {
        EXPECT_TRUE(vine(i)->isVisible()) << "vine " << i;
    }
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(ticked(n));
        EXPECT_FALSE(tool(n)->isDone);
    }
    // Locked again.
    const engine::Vec2 home = tool(1)->getPosition();
    // The drag would reach the first vine if the scissors were free. They stay at home, so the
    // lock is back although the stump was chopped on the earlier visit.
    dragTool(1, {vineCentre(1)});
    EXPECT_EQ(tool(1)->getPosition(), home);
}

}  // namespace
}  // namespace care_test
