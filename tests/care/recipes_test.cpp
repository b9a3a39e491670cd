// The tool behaviours and task recipes that the four levels share, on a test level: the
// zebra's scene with no tasks of its own, each test wiring the bench tools as a level would.

#include <gtest/gtest.h>

#include <algorithm>

#include "care/common/care_recipes.h"
#include "care/common/config_tools.h"
#include "care/common/spa_panels.h"
#include "care/level1/level1_data.h"
#include "care_fixture.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace care_test {
namespace {

// What the test level's configuration does; set by each test before entering.
std::function<void(const CareContext&)>& testConfiguration() {
    // The one slot is shared by the whole test program, so what a test stores here stays until
    // TearDown clears it. It is a function-local static, built on first use, which avoids
    // depending on the start-up order of globals.
    static std::function<void(const CareContext&)> configure;
    return configure;
}

// Copies the zebra's record, takes out its story image and replaces its tool wiring. The copy is
// built once and reused by every test here, so the replacement must not hold one test's
// configuration: it looks up testConfiguration() each time it runs.
const CareRecord& testLevel() {
    static const CareRecord record = [] {
        CareRecord r = config_treatment_data1();
        r.opening.storyImage.clear();
        r.configTools = [](const CareContext& ctx) {
            // Calling an empty std::function throws, and a test may enter with {} when it needs
            // only the scene, as the selection box test does.
            if (testConfiguration()) {
                testConfiguration()(ctx);
            }
        };
        return r;
    }();
    return record;
}

// The alpha of the layer's surface along its middle row, from the left.
std::vector<std::uint8_t> middleRowAlpha(ScratchLayer& layer) {
    // Stays empty when the layer has no render texture, sprite or texture yet, so a caller has to
    // check for that before indexing. There is one entry per texture pixel, not per screen point.
    std::vector<std::uint8_t> alpha;
    auto sprite = layer.renderTexture ? layer.renderTexture->getSprite() : nullptr;
    auto texture = sprite ? sprite->getTexture() : nullptr;
    if (texture) {
        const engine::Image& image = texture->getImage();
        for (int x = 0; x < image.width; ++x) {
            alpha.push_back(image.pixel(x, image.height / 2)[3]);
        }
    }
    return alpha;
}

// Holds the route from a test's lambda to the running level: enterWith stores the lambda, the
// shared record calls it while the tools are configured, and TearDown drops it. The sound helpers
// count over the engine's recorded events.
class RecipesTest : public CareTest {
  protected:
    void TearDown() override {
        // The stored lambda often captures locals of the test body by reference, and those are
        // gone by now. It is cleared before the base class tears down, so nothing run from there
        // on can call it.
        testConfiguration() = {};
        CareTest::TearDown();
    }
    CareContext enterWith(std::function<void(const CareContext&)> configure) {
        // Must come before enter(), because the level's configTools reads the slot when it runs;
        // set later, the tools would be wired by an empty configuration.
        testConfiguration() = std::move(configure);
        enter(testLevel(), false);
        step();
        return layer->context();
    }
    int plays(const std::string& path) const { return soundCount(path); }
    // Counts the stops of one playback, not of a sound file. A sound started twice has two
    // handles, so a stop of the second run is not mistaken for a stop of the first.
    int stops(unsigned handle) const {
        int n = 0;
        for (const auto& e : engine::AudioEngine::getInstance().getEvents()) {
            n += e.kind == engine::AudioEvent::Kind::StopEffect && e.handle == handle ? 1 : 0;
        }
        return n;
    }
    // A spot of the mud layer away from the bench, and one far outside it.
    engine::Vec2 onMud() const {
        const engine::Rect r = areaOf(*scratch(level1_tag::scratchMud));
        return {r.getMidX(), r.getMidY()};
    }
    engine::Vec2 offMud() const { return {600, 900}; }
};

TEST_F(RecipesTest, AScratchingToolReportsEveryFiftyMovesAcrossStrokesAndAtEachTouchEnd) {
    std::vector<int> reportedAtMove;
    int moves = 0;
    enterWith([&](const CareContext& ctx) {
        auto t = ctx.tool(3);
        // The counter is added before the scratching so that the current move is already counted
        // when the report reads it. The expected 50, rather than 49, rests on this order.
        t->addTouchMovedAction([&moves](CareTool&, float, float) { ++moves; });
        config_tools::performScratch(
            t, ctx.scratch(level1_tag::scratchMud), true, ctx.brushSolid,
            [&](float) { reportedAtMove.push_back(moves); }, std::nullopt, false, 50);
    });
    pickUp(*tool(3));  // two moves to settle under the finger
    for (int i = 0; i < 118; ++i) {
        // The finger stays in place: a move event counts towards the fifty even when it covers no
        // distance.
        moveFinger(lastFinger);
    }
    letGo(lastFinger);
    // The pick-up's 2 moves and these 118 make 120. Reports come at 50 and 100, and the touch end
    // adds one at 120 although only 20 moves have passed since the last.
    EXPECT_EQ(reportedAtMove, (std::vector<int>{50, 100, 120}));
    pickUp(*tool(3));
    for (int i = 0; i < 28; ++i) {
        moveFinger(lastFinger);
    }
    // The end report does not restart the count of fifty. The first stroke left 20 moves over, and
    // 2 + 28 = 30 more complete the next fifty at move 150.
    EXPECT_EQ(reportedAtMove.back(), 150);
    letGo(lastFinger);
    // The second 150 is the touch end reporting again, with no move since the periodic report. A
    // callback must therefore cope with two reports for the same state.
    EXPECT_EQ(reportedAtMove, (std::vector<int>{50, 100, 120, 150, 150}));
}

TEST_F(RecipesTest, AQuickStrokeClearsAContinuousPathBetweenItsMoveEvents) {
    enterWith([](const CareContext& ctx) {
        config_tools::performScratch(ctx.tool(3), ctx.scratch(level1_tag::scratchMud), true,
                                     ctx.brushSolid, {}, std::nullopt, false, 0);
    });
    auto mud = scratch(level1_tag::scratchMud);
    const float before = mud->getPercentageTransparent();
    const engine::Rect r = areaOf(*mud);
    // Two move events 400 points apart across the middle of the layer.
    dragTool(3, {{r.getMinX() + 20, r.getMidY()}, {r.getMinX() + 420, r.getMidY()}});
    // Every point on the way is erased, not just the two ends.
    const std::vector<std::uint8_t> row = middleRowAlpha(*mud);
    ASSERT_FALSE(row.empty());
    const float scale = layer->model()->getScale();
    int opaque = 0;
    // The row is indexed in texture pixels, so distances on the screen are divided by the model's
    // scale: at a scale of 0.5, 40 to 400 points would be pixels 80 to 800. The stroke runs from
    // 20 to 420, and the 20 points left out at each end keep the brush's rim out of the check.
    for (auto x = static_cast<std::size_t>(40 / scale); x < static_cast<std::size_t>(400 / scale);
         ++x) {
        // An alpha up to 26 of 255, about a tenth, counts as erased, which allows for soft brush
        // edges.
        opaque += row[x] > 26 ? 1 : 0;
    }
    EXPECT_EQ(opaque, 0);
    EXPECT_GT(mud->getPercentageTransparent(), before);
}

TEST_F(RecipesTest, AnAreaSoundLoopsWhileTheToolIsInsideAndItsTaskOpen) {
    enterWith([](const CareContext& ctx) {
        config_tools::playLoopSoundInsideArea(ctx.tool(3),
                                              care::areaOf(ctx.scratch(level1_tag::scratchMud)),
                                              std::nullopt, "sfx/tool/soap.mp3");
    });
    auto t = tool(3);
    dragTool(3, {offMud(), onMud(), onMud()}, false);
    EXPECT_EQ(plays("sfx/tool/soap.mp3"), 1);
    EXPECT_TRUE(t->playingSoundInside);
    // Kept in a local because the next entry starts a new playback and the tool's loopSoundHandle
    // then names that one.
    const unsigned first = t->loopSoundHandle;
    // Each target is sent twice because the tool needs two moves to settle, as at a pick-up. With
    // one, the working point could still be short of the target when the area is tested.
    moveFinger(offMud() - workingOffset);
    moveFinger(offMud() - workingOffset);
    EXPECT_EQ(stops(first), 1);
    moveFinger(onMud() - workingOffset);
    moveFinger(onMud() - workingOffset);
    EXPECT_EQ(plays("sfx/tool/soap.mp3"), 2);
    letGo(lastFinger);
    // The tool's handle still names the stopped playback after the release, so it can be looked up
    // here. This is the second run; the first was stopped on leaving the area.
    EXPECT_EQ(stops(t->loopSoundHandle), 1);
    EXPECT_FALSE(t->playingSoundInside);
    // Once the task is done, entering is silent.
    t->isDone = true;
    dragTool(3, {onMud(), onMud()});
    EXPECT_EQ(plays("sfx/tool/soap.mp3"), 2);
}

TEST_F(RecipesTest, EyesRegisteredTwiceOnOneToolMoveTheSameWay) {
    enterWith([](const CareContext& ctx) {
        config_tools::moveEyes(ctx.tool(3), ctx.modelPart(care_tag::pupilla));
        config_tools::moveEyes(ctx.tool(3), ctx.modelPart(care_tag::pupilla));
    });
    auto pupil = part(care_tag::pupilla);
    const engine::Vec2 rest = pupil->getPosition();
    pickUp(*tool(3));
    const float distance =
        std::hypot(pupil->getPositionX() - rest.x, pupil->getPositionY() - rest.y);
    // Two registrations that each added their own shift would leave the pupil 12 points from rest.
    // Only the length is checked, since the direction depends on where the tool is.
    EXPECT_NEAR(distance, 6.0f, 0.01f);
    letGo(lastFinger);
    EXPECT_EQ(pupil->getPosition(), rest);
}

TEST_F(RecipesTest, ParticlesOnAToolEmitOnlyWhileItIsHeld) {
    std::shared_ptr<engine::Node> node;
    enterWith([&node](const CareContext& ctx) {
        node = config_tools::withParticleAnimation(ctx.tool(2), "particles/showerdown.plist");
    });
    auto particles = std::dynamic_pointer_cast<engine::ParticleSystem>(node);
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getParent(), tool(2).get());
    EXPECT_EQ(particles->getLocalZOrder(), -1);
    // Attaching the particles must not start them; without this check, a system that was already
    // emitting would also pass the check after the pick-up.
    EXPECT_FALSE(particles->isActive());
    pickUp(*tool(2));
    EXPECT_TRUE(particles->isActive());
    letGo(lastFinger);
    EXPECT_FALSE(particles->isActive());
}

TEST_F(RecipesTest, StrokesIntoAnAreaCountOncePerPassThroughTheStages) {
    enterWith([](const CareContext& ctx) {
        auto dust = ctx.modelPart(level1_tag::dust);
        // Each stage applies when the tool's count of passes reaches its `at`. The stage at 3 has
        // the same picture as the one at 2, so the third pass shows only in the count; the stage
        // at 4 hides the dust and completes the task.
        care::countStrokesInArea(ctx, ctx.tool(3), 3, "sfx/tool/soap.mp3", dust, care::areaOf(dust),
                                 {{.at = 2, .image = "model/zebra/spa/mud.png"},
                                  {.at = 3, .image = "model/zebra/spa/mud.png"},
                                  {.at = 4, .hide = true}});
    });
    auto t = tool(3);
    auto dust = part(level1_tag::dust);
    auto picture = [&dust] { return pictureOf(dust); };
    const std::string clean = picture();
    // One long stay inside is one pass.
    dragTool(3, {offMud(), onMud(), onMud(), onMud()});
    // There is no stage at 1, so the first pass counts and sounds but leaves the picture alone.
    EXPECT_EQ(t->availimes, 1);
    EXPECT_EQ(plays("sfx/tool/soap.mp3"), 1);
    EXPECT_EQ(picture(), clean);
    // Leaving and coming back is a new pass: the stage at 2 changes the picture.
    auto pass = [this] {
        moveFinger(offMud() - workingOffset);
        moveFinger(offMud() - workingOffset);
        moveFinger(onMud() - workingOffset);
        moveFinger(onMud() - workingOffset);
    };
    pickUp(*t);
    pass();
    // The count lives on the tool and outlasts the release: 1 from the earlier drag and 1 from
    // this pass.
    EXPECT_EQ(t->availimes, 2);
    EXPECT_TRUE(picture().ends_with("model/zebra/spa/mud.png"));
    pass();
    EXPECT_EQ(t->availimes, 3);
    EXPECT_FALSE(ticked(3));
    EXPECT_TRUE(dust->isVisible());
    // The last stage hides the target and ticks; later passes count nothing more.
    pass();
    letGo(lastFinger);
    EXPECT_EQ(t->availimes, 4);
    EXPECT_TRUE(t->isDone);
    EXPECT_TRUE(ticked(3));
    EXPECT_FALSE(dust->isVisible());
    dragTool(3, {offMud(), onMud(), offMud(), onMud()});
    EXPECT_EQ(t->availimes, 4);
    // Four counted passes gave four sounds. The last drag enters the area twice more and adds
    // neither a count nor a sound.
    EXPECT_EQ(plays("sfx/tool/soap.mp3"), 4);
}

TEST_F(RecipesTest, FaceBindingsRunOnPickUpAndRelease) {
    enterWith([](const CareContext& ctx) {
        care::bindFaceExpressions(ctx, ctx.tool(3), FACE_SURPRISE, FACE_HATE);
        // With no face given for the pick-up, taking this tool leaves the current face alone. The
        // final true holds back the release face until the tool's isDone is set.
        care::bindFaceExpressions(ctx, ctx.tool(4), std::nullopt, FACE_SURPRISE, true);
    });
    auto shown = [this](int tag) { return part(tag)->isVisible(); };
    pickUp(*tool(3));
    EXPECT_TRUE(shown(care_tag::faceExpressionSurprise));
    EXPECT_FALSE(shown(care_tag::faceExpressionLaugh));
    letGo(lastFinger);
    EXPECT_TRUE(shown(care_tag::faceExpressionHate));
    EXPECT_FALSE(shown(care_tag::faceExpressionSurprise));
    // An ended face that waits for the task: nothing until the tool's isDone is set.
    dragTool(4, {offMud()});
    EXPECT_TRUE(shown(care_tag::faceExpressionHate));
    tool(4)->isDone = true;
    dragTool(4, {offMud()});
    EXPECT_TRUE(shown(care_tag::faceExpressionSurprise));
    // A kind outside the four changes nothing.
    care::setFaceExpression(layer->context(), 7);
    EXPECT_TRUE(shown(care_tag::faceExpressionSurprise));
    // FACE_NONE is a valid kind that hides all three faces, unlike the 7 above, which is ignored
    // and leaves the surprise showing.
    care::setFaceExpression(layer->context(), FACE_NONE);
    EXPECT_FALSE(shown(care_tag::faceExpressionSurprise));
    EXPECT_FALSE(shown(care_tag::faceExpressionLaugh));
    EXPECT_FALSE(shown(care_tag::faceExpressionHate));
}

TEST_F(RecipesTest, ABlockedToolOnlyBouncesItsPrerequisite) {
    enterWith([](const CareContext& ctx) {
        // The block is decided at each touch from the prerequisite's isDone, not once when it is
        // wired, so the same binding lets the tool through later in this test.
        config_spa::remindUsingAnotherTool(ctx.tool(3), ctx.tool(1));
    });
    auto blocked = tool(3);
    auto prerequisite = tool(1);
    const engine::Vec2 home = blocked->getPosition();
    const engine::Vec2 prerequisiteHome = prerequisite->getPosition();
    pickUp(*blocked);
    moveFinger(onMud());
    EXPECT_EQ(blocked->getPosition(), home);
    EXPECT_EQ(plays("sfx/Level 1/3 - eww.mp3"), 0);
    EXPECT_EQ(plays("sfx/tool/tool began.mp3"), 0);
    // Long enough to catch the jump in mid-air. The prerequisite refuses touches meanwhile, so it
    // cannot be picked up away from its home position.
    stepSeconds(0.25);
    EXPECT_GT(prerequisite->getPositionY(), prerequisiteHome.y) << "jumping";
    EXPECT_FALSE(prerequisite->isTouchEnabled);
    letGo(lastFinger);
    EXPECT_EQ(prerequisite->getPosition(), prerequisiteHome);
    EXPECT_TRUE(prerequisite->isTouchEnabled);
    // Once the prerequisite is done the tool works.
    prerequisite->isDone = true;
    pickUp(*blocked);
    EXPECT_EQ(plays("sfx/Level 1/3 - eww.mp3"), 1);
    moveFinger(onMud());
    EXPECT_NE(blocked->getPosition(), home);
    letGo(lastFinger);
}

TEST_F(RecipesTest, TheDishCatchesOnlyInsideItsZoneAndStaysWhereItAlreadyStands) {
    std::shared_ptr<engine::Node> dish;
    enterWith([&dish](const CareContext& ctx) {
        care::layOutDish(ctx, "spa/dish.png");
        dish = ctx.background()->getChildByTag(care_tag::dish);
    });
    ASSERT_NE(dish, nullptr);
    EXPECT_FALSE(dish->isVisible());
    EXPECT_EQ(dish->getLocalZOrder(), 21);
    int ended = 0;
    config_spa::moveDish(dish, config_spa::dishOffScreen(*dish, 100),
                         config_spa::dishOnScreen(*dish, 100), false, [&ended] { ++ended; });
    stepSeconds(0.6);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(dish->getPosition(), config_spa::dishOnScreen(*dish, 100));
    // The dish's position is its centre, so half its width is added to find the right edge, which
    // has to meet the screen's.
    EXPECT_FLOAT_EQ(dish->getPositionX() + dish->getContentSize().width / 2, G::canvasSize.width);
    // Sent where it stands: no move, no onEnd.
    config_spa::moveDish(dish, config_spa::dishOffScreen(*dish, 100),
                         config_spa::dishOnScreen(*dish, 100), false, [&ended] { ++ended; });
    stepSeconds(0.6);
    // Callers cannot rely on onEnd for a follow-up step: when the dish already stands at its
    // target, the callback is skipped altogether.
    EXPECT_EQ(ended, 1);

    auto thing = part(level1_tag::hurt);
    auto frame = std::dynamic_pointer_cast<SpriteLayer>(thing)->getSprite()->getSpriteFrame();
    const engine::Size size = dish->getContentSize();
    // The catch takes a point in scene coordinates, while the zone's limits are easier to state
    // from the dish's own lower left corner.
    auto inDish = [&](float x, float y) { return dish->convertToWorldSpace({x, y}); };
    int caught = 0;
    auto tryAt = [&](float x, float y) {
        return config_spa::catchDropThing(
            dish, thing, inDish(x, y), 70, {}, [&caught] { ++caught; }, nullptr, frame);
    };
    EXPECT_FALSE(tryAt(50, 10)) << "the left 50 points are outside";
    // The zone also ends well before the right edge: a point 149 short of it is refused. Above the
    // picture it reaches 30 points, so height + 31 fails and height + 29 is caught.
    EXPECT_FALSE(tryAt(size.width - 149, 10));
    EXPECT_FALSE(tryAt(100, size.height + 31));
    EXPECT_EQ(caught, 0);
    EXPECT_TRUE(tryAt(100, size.height + 29)) << "30 points above the picture are inside";
    EXPECT_EQ(caught, 1);
    // With no thing to drop the call just returns false, so a caller may pass null when the tool
    // holds nothing.
    EXPECT_FALSE(
        config_spa::catchDropThing(dish, nullptr, inDish(100, 10), 70, {}, {}, nullptr, frame));
    // What fell in is emptied when the dish is sent away with hideAtEnd.
    auto picture = std::dynamic_pointer_cast<SpriteLayer>(dish)->getSprite();
    // Only the one successful catch left a picture in the dish; the refused tries added none.
    EXPECT_EQ(picture->getChildrenCount(), 1u);
    config_spa::moveDish(dish, config_spa::dishOnScreen(*dish, 100),
                         config_spa::dishOffScreen(*dish, 100), true, {});
    stepSeconds(0.6);
    EXPECT_EQ(picture->getChildrenCount(), 0u);
    EXPECT_FALSE(dish->isVisible());
}

TEST_F(RecipesTest, TweezersTakeTheInsectsOneAtATimeIntoTheDish) {
    const config_spa::DropThingsSpec insects{
        .baseTag = 90,
        .count = 2,
        .z = 20,
        .xy = {{300, 300}, {420, 500}},
        .animateImages = {care::insectAnimations()[0], care::insectAnimations()[1]},
    };
    enterWith([&insects](const CareContext& ctx) {
        care::layOutDish(ctx, "spa/dish.png");
        care::pickThingsIntoDish(ctx, ctx.tool(3), 3, insects, 150, "LV1/3b.png", "LV1/4b.png");
    });
    auto model = layer->model();
    // These must be the very nodes the recipe works on, because the visibility checks below read
    // what the tweezers did to them.
    auto things = config_spa::getDropThings(insects, model);
    ASSERT_EQ(things.size(), 2u);
    auto t = tool(3);
    auto dish = layer->background()->getChildByTag(care_tag::dish);
    auto centreOf = [](const std::shared_ptr<engine::Node>& n) {
        const engine::Rect r = G::nodeWorldRect(*n);
        return engine::Vec2{r.getMidX(), r.getMidY()};
    };
    // Take the first, pass over the second while holding it: only one is held.
    dragTool(3, {centreOf(things[0]), centreOf(things[1])}, false);
    // hasWorm is what keeps the second insect in place: while it is set, passing over another
    // insect takes nothing.
    EXPECT_TRUE(t->hasWorm);
    EXPECT_FALSE(things[0]->isVisible());
    EXPECT_TRUE(things[1]->isVisible());
    EXPECT_EQ(plays("sfx/sound effect/tweezers_arrow_pick_up.mp3"), 1);
    letGo(lastFinger);
    // Let go: the tweezers stay where they were dropped; the dish is out.
    EXPECT_NE(t->getPosition(), *t->originalPosition);
    EXPECT_TRUE(dish->isVisible());
    // Into the dish, then the second insect; letting go with the last one held completes.
    const engine::Vec2 dishPoint = dish->convertToWorldSpace({120, 40});
    // The tweezers lie where they were dropped, not at home, so they are taken up there by hand
    // with the same began, step and two moves as a usual pick-up.
    lastFinger = worldCentre(*t);
    touch(TouchPhase::Began, lastFinger);
    step();
    moveFinger(lastFinger);
    moveFinger(lastFinger);
    // The offset depends on where the tool was grabbed, so it is measured anew. With the tool
    // point at (210, 340) and the finger at (200, 300) it is (10, 40), and to bring the point to
    // (500, 200) the finger goes to (490, 160).
    workingOffset = t->toolPoint - lastFinger;
    moveFinger(dishPoint - workingOffset);
    moveFinger(dishPoint - workingOffset);
    // Reaching the dish with the tweezers is enough to drop the insect; the touch goes on and the
    // next one can be taken in the same stroke.
    EXPECT_FALSE(t->hasWorm);
    moveFinger(centreOf(things[1]) - workingOffset);
    moveFinger(centreOf(things[1]) - workingOffset);
    EXPECT_TRUE(t->hasWorm);
    // Taking the last insect does not finish the task. The release does, even though this insect
    // was never carried to the dish.
    EXPECT_FALSE(ticked(3));
    letGo(lastFinger);
    stepSeconds(0.6);
    EXPECT_TRUE(ticked(3));
    EXPECT_TRUE(t->isDone);
    // Until the task is done the tweezers stay where they are let go; from here on a release sends
    // them home again.
    EXPECT_TRUE(t->restoreOnTouchEnded);
    EXPECT_FALSE(dish->isVisible());
}

TEST_F(RecipesTest, ClosingTheSelectionBoxPicksTheFirstDesignWhenAsked) {
    enterWith({});
    std::vector<int> picked;
    const config_spa::SelectBoxData box{
        .bgImage = "LV1/bengdai/bg.png",
        .closeBtn = {.image = "menu/close-small.png", .x = 12, .y = 611},
        .data = {{"LV1/bengdai/1.png", 82, 468, 5}, {"LV1/bengdai/2.png", 230, 468, 5}},
    };
    // Both rounds add to the same list, so the single 1 at the end shows that the first close
    // picked design 1 and the second picked nothing.
    for (const bool closePicksFirst : {true, false}) {
        G::showPopup(
            [&](const G::PopupClose& close) {
                return config_spa::createSelectBox(
                    close, [&picked](int i) { picked.push_back(i); }, box, closePicksFirst);
            },
            layer, true);
        auto inner = popup()->getChildByTag(popup_tag::panel);
        ASSERT_NE(inner, nullptr);
        // Choices are tagged from 1, so base + 2 is the second entry of the box's data.
        EXPECT_NE(inner->getChildByTag(popup_tag::selectChoiceBase + 2), nullptr);
        tapAt(worldCentre(*inner->getChildByTag(popup_tag::close)));
        // The popup has to be gone before the next round, or popup() could return the old one.
        stepSeconds(0.5);
        EXPECT_EQ(popup(), nullptr);
    }
    EXPECT_EQ(picked, (std::vector<int>{1}));
}

}  // namespace
}  // namespace care_test
