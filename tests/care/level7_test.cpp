// The hippo's own tasks on the fixed-step director: the spray and the flies, the teeth bar and
// the cup, the tongue, the shower that needs the foam and works once; the yellow teeth with the
// laughing face; and the level's ending.

#include <gtest/gtest.h>

#include <filesystem>

#include "care/common/care_tags.h"
#include "care/level7/level7_data.h"
#include "care/level7/level7_tasks.h"
#include "care_fixture.h"
#include "core/canvas.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "support/audio_events.h"
#include "toolkit/game_pass.h"
#include "toolkit/spa_menu.h"

namespace care_test {
namespace {

// Plays the hippo's level by simulated touches and fixed time steps, then reads the live layer,
// the sound counts and the store to judge the result. The fixture class below finds the level's
// parts and wraps each task in a helper, and the tests either run a helper to its end or hold a
// tool halfway and look between two waits. Entering the level comes first, because the lookups go
// through the current layer. The held finger is shared state: picking a tool up sets it, and later
// moves subtract the tool's working offset from their target.
constexpr const char* kDrinking = "sfx/tool/tooth/1 - drinking.mp3";
constexpr const char* kGargling = "sfx/tool/tooth/2 - tooth_gragling.mp3";
constexpr const char* kSpitting = "sfx/tool/tooth/3 - tooth_spiting.mp3";
constexpr const char* kShowerSound = "sfx/tool/power.mp3";

engine::Vec2 centre(const engine::Rect& r) {
    return {r.getMidX(), r.getMidY()};
}

class HippoTest : public CareTest {
  protected:
    CareLayer& enterHippo() { return enter(config_treatment_data7()); }

    std::shared_ptr<SpriteLayer> dish() const {
        return std::dynamic_pointer_cast<SpriteLayer>(
            layer->background()->getChildByTag(care_tag::dish));
    }
    // The cup the dish brings (a child of the dish's picture), or null.
    std::shared_ptr<CareTool> cup() const {
        auto d = dish();
        if (!d || !d->getSprite()) {
            return nullptr;
        }
        for (const auto& child : d->getSprite()->getChildren()) {
            if (auto c = std::dynamic_pointer_cast<CareTool>(child)) {
                return c;
            }
        }
        return nullptr;
    }
    std::shared_ptr<engine::Node> fly(int i) const { return part(level7_tag::fliesBase + i); }
    // The picture of the rinsed foam that fades out on the model, or null.
    std::shared_ptr<engine::Sprite> rinsingFoam() const {
        return std::dynamic_pointer_cast<engine::Sprite>(
            layer->model()->getChildByTag(level7_tag::rinsingFoam));
    }
    bool barShown() const { return layer->progressFrame()->isVisible(); }
    float barPercent() const { return layer->progressBar()->getPercentage(); }
    int fliesSoundCount() const {
        int n = 0;
        for (int d = 1; d <= 7; ++d) {
            n += soundCount("sfx/sound effect/ants_peel-0" + std::to_string(d) + ".mp3");
        }
        return n;
    }
    bool onScreen(const engine::Node& node) const {
        const engine::Vec2 c = worldCentre(node);
        return c.x >= 0 && c.x <= G::canvasSize.width;
    }

    // Brushes the teeth a row a stroke (each stroke reports at its end) until the cup comes;
    // the highest bar reading meanwhile.
    float brushUntilTheCupComes() {
        const engine::Rect area = areaOf(*scratch(level7_tag::scratchTeethBubble));
        float highest = 0.0f;
        for (float y = area.getMinY(); y <= area.getMaxY() + 24.0f && !cup(); y += 6.0f) {
            const float row = std::min(y, area.getMaxY());
            dragTool(2, {{area.getMinX(), row}, {area.getMaxX(), row}});
            if (barShown()) {
                highest = std::max(highest, barPercent());
            }
        }
        return highest;
    }
    // Moves the finger so that the working point of a tool that keeps its grab (no centring)
    // reaches the point.
    void bringWorkingPointTo(const engine::Vec2& point) { moveFinger(point - workingOffset); }
    // Holds the cup at the teeth and lets the hippo drink, spit and the dish leave.
    void rinseWithTheCup() {
        auto c = cup();
        ASSERT_NE(c, nullptr);
        stepSeconds(0.6);  // the dish is in
        pickUp(*c);
        bringWorkingPointTo(centre(areaOf(*part(level7_tag::yellowTeeth))));
        letGo(lastFinger);
        stepSeconds(6.0);
    }
    void sprayTheCloud() {
        dragTool(1, {centre(areaOf(*part(level7_tag::mouthGas)))});
        stepSeconds(2.2);
    }
    void scrapeTheTongue() {
        dragTool(3, {centre(areaOf(*part(level7_tag::tongueCoat)))});
        stepSeconds(2.2);
    }
    void foamTheBody() { dragTool(4, zigZag(areaOf(*scratch(level7_tag::scratchBubble)), 40)); }
    void pressShower() {
        auto button = tool(5);
        touch(TouchPhase::Began, worldCentre(*button));
        step();
        touch(TouchPhase::Ended, worldCentre(*button));
        step();
    }
    void doAllTasks() {
        sprayTheCloud();
        brushUntilTheCupComes();
        rinseWithTheCup();
        scrapeTheTongue();
        foamTheBody();
        pressShower();
        stepSeconds(3.0);
    }
};

TEST_F(HippoTest, TheSprayBlowsTheCloudAwayWhateverTheFliesDo) {
    enterHippo();
    auto cloud = part(level7_tag::mouthGas);
    // Passing false keeps the spray held, so the tick seen below cannot come from letting go. The
    // waits of 1.8 s and then 0.4 s put the end of the 2 s fade between two checks.
    dragTool(1, {centre(areaOf(*cloud))}, false);
    stepSeconds(1.8);
    EXPECT_FALSE(ticked(1)) << "the cloud fades for 2 s first";
    EXPECT_LT(cloud->getOpacity(), 255);
    stepSeconds(0.4);
    EXPECT_TRUE(ticked(1));
    EXPECT_FALSE(cloud->isVisible());
    letGo(lastFinger);

    // The flies loop above the cloud: none was near the spray. Left alone, they keep looping.
    EXPECT_EQ(fliesSoundCount(), 0);
    std::vector<engine::Vec2> before;
    for (int i = 1; i <= 3; ++i) {
        before.push_back(worldCentre(*fly(i)));
    }
    stepSeconds(0.5);
    for (int i = 1; i <= 3; ++i) {
        // Flies count from 1 and the vector from 0, hence i - 1. A difference in x after half a
        // second shows that the fly is still moving.
        EXPECT_NE(worldCentre(*fly(i)).x, before[static_cast<size_t>(i - 1)].x) << i;
    }
    stepSeconds(6.0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(onScreen(*fly(i))) << i;
    }
}

TEST_F(HippoTest, TheSprayScaresOnlyTheFliesItComesNear) {
    enterHippo();
    // The fly nearest to the bench, and the others away from it.
    const engine::Vec2 target = worldCentre(*fly(1));
    // The target is where fly 1 was before the spray was picked up. The fly flies on meanwhile, so
    // the spray has to come near it, not hit it exactly.
    dragTool(1, {target}, false);
    EXPECT_EQ(fliesSoundCount(), 1);
    EXPECT_FALSE(ticked(1)) << "flies do not count towards the task";
    letGo(lastFinger);
    stepSeconds(3.0);
    EXPECT_GT(worldCentre(*fly(1)).x, G::canvasSize.width) << "it left past the right edge";
    EXPECT_TRUE(onScreen(*fly(2)));
    EXPECT_TRUE(onScreen(*fly(3)));
    // A scared fly is gone from the list: coming near where it flies now scares nothing.
    EXPECT_EQ(fliesSoundCount(), 1);
}

TEST_F(HippoTest, TheTeethBarStopsShortOfFullAndTheCupComes) {
    enterHippo();
    const float highest = brushUntilTheCupComes();
    ASSERT_NE(cup(), nullptr) << "the cup comes once the teeth are foamed";
    EXPECT_GT(highest, 50.0f);
    // The limit is what the bar reads at the cup's threshold. If the threshold were 0.4 and the
    // span 0.8, it would be 0.6 / 0.8 * 100 = 75. The added 0.01 absorbs float rounding.
    EXPECT_LE(highest, (1.0f - level7::kTeethCupThreshold) / level7::kTeethBarSpan * 100.0f + 0.01f)
        << "never full";
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(ticked(2)) << "the task ends with the rinse";
    EXPECT_TRUE(dish()->isVisible());

    // More brushing still paints but changes nothing of the task.
    auto teeth = scratch(level7_tag::scratchTeethBubble);
    const float p = teeth->getPercentageTransparent();
    auto bringing = cup();
    dragTool(2, zigZag(areaOf(*teeth), 8));
    // Painting foam lowers the transparent share, and strokes over foam already there leave it
    // equal, so the check allows both.
    EXPECT_LE(teeth->getPercentageTransparent(), p);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(cup(), bringing) << "one cup";
    EXPECT_FALSE(ticked(2));
}

TEST_F(HippoTest, TheCupRoutineRinsesTheTeethAndEndsTheTask) {
    enterHippo();
    brushUntilTheCupComes();
    auto c = cup();
    ASSERT_NE(c, nullptr);
    stepSeconds(0.6);
    // The position is relative to the dish's picture, so it can be compared later to tell that the
    // cup is back in its place.
    const engine::Vec2 inDish = c->getPosition();
    auto yellow = part(level7_tag::yellowTeeth);
    auto teethFoam = scratch(level7_tag::scratchTeethBubble);
    const engine::Vec2 mouth = centre(areaOf(*yellow));

    pickUp(*c);
    bringWorkingPointTo(mouth);
    stepSeconds(0.3);
    EXPECT_NEAR(worldCentre(*c).x, mouth.x, 1.0f) << "the cup is at the mouth";
    EXPECT_EQ(soundCount(kDrinking), 1);
    // The cup no longer follows the finger, and letting go does not take it away.
    moveFinger(mouth - workingOffset + engine::Vec2{-200, -200});
    letGo(lastFinger);
    EXPECT_NEAR(worldCentre(*c).x, mouth.x, 1.0f);
    // Touching it again while the hippo drinks starts nothing more.
    pickUp(*c);
    // A small move follows the new touch, so both a touch and a drag are tried on the cup while it
    // is at the mouth; the drinking sound must stay at one.
    moveFinger(lastFinger + engine::Vec2{2, 2});
    letGo(lastFinger);
    EXPECT_EQ(soundCount(kDrinking), 1);

    stepSeconds(1.2);  // 2.2 s in: the gargle
    EXPECT_EQ(soundCount(kGargling), 1);
    EXPECT_FALSE(teethFoam->isVisible());
    // The rinse clears these teeth through their opacity. Their visibility belongs to the laughing
    // face, which shows them again later.
    EXPECT_EQ(yellow->getOpacity(), 0);
    stepSeconds(0.3);
    EXPECT_EQ(c->getPosition(), inDish) << "back in the dish";
    EXPECT_FALSE(ticked(2));
    stepSeconds(3.2);
    EXPECT_EQ(soundCount(kSpitting), 1);
    EXPECT_TRUE(ticked(2));
    EXPECT_TRUE(tool(2)->isDone);
    EXPECT_EQ(cup(), nullptr) << "the cup is gone";
    // The local pointer keeps the cup alive after its removal, so its missing parent can still be
    // read.
    EXPECT_EQ(c->getParent(), nullptr);
    EXPECT_GT(dish()->getPosition().x, G::canvasSize.width) << "the dish has left";
}

TEST_F(HippoTest, YellowTeethComeWithTheLaughingFaceAndStayClearAfterTheRinse) {
    enterHippo();
    auto yellow = part(level7_tag::yellowTeeth);
    auto laugh = part(care_tag::faceExpressionLaugh);
    EXPECT_TRUE(yellow->isVisible());
    // An empty path picks the tool up without moving it on, which is enough to change the face.
    dragTool(4, {}, false);  // the sponge: the dislike face
    EXPECT_FALSE(laugh->isVisible());
    EXPECT_FALSE(yellow->isVisible());
    letGo(lastFinger);
    EXPECT_FALSE(yellow->isVisible()) << "the ended face waits for the task";

    for (int n : {1, 2}) {  // the spray and the toothbrush: laughing, with the yellow teeth
        dragTool(n, {}, false);
        EXPECT_TRUE(laugh->isVisible()) << n;
        EXPECT_TRUE(yellow->isVisible()) << n;
        EXPECT_EQ(yellow->getOpacity(), 255) << n;
        letGo(lastFinger);
        // Taking the sponge between the turns brings back the dislike face. Without it the
        // toothbrush's turn could pass on the laughing face left by the spray.
        dragTool(4, {}, false);
        letGo(lastFinger);
    }

    brushUntilTheCupComes();
    rinseWithTheCup();
    ASSERT_TRUE(ticked(2));
    dragTool(4, {}, false);
    EXPECT_FALSE(yellow->isVisible());
    letGo(lastFinger);
    dragTool(1, {}, false);
    EXPECT_TRUE(laugh->isVisible());
    EXPECT_TRUE(yellow->isVisible());
    EXPECT_EQ(yellow->getOpacity(), 0) << "shown, but clean";
    letGo(lastFinger);
}

TEST_F(HippoTest, TheScraperShowsTheCoatAndFadesItOnce) {
    enterHippo();
    auto coat = part(level7_tag::tongueCoat);
    EXPECT_FALSE(coat->isVisible());
    // The scraper is held by hand in steps here, because the coat has to be seen appearing before
    // the working point reaches it. The waits of 1.5 s and 0.7 s then enclose the end of the fade.
    dragTool(3, {}, false);
    EXPECT_TRUE(coat->isVisible());
    EXPECT_TRUE(part(care_tag::faceExpressionLaugh)->isVisible());
    moveFinger(centre(areaOf(*coat)) - workingOffset);
    moveFinger(centre(areaOf(*coat)) - workingOffset);
    stepSeconds(1.5);
    EXPECT_FALSE(ticked(3));
    stepSeconds(0.7);
    EXPECT_TRUE(ticked(3));
    EXPECT_FALSE(coat->isVisible());
    letGo(lastFinger);
    dragTool(3, {centre(areaOf(*coat))});
    EXPECT_FALSE(coat->isVisible()) << "a done tongue stays clean";
}

TEST_F(HippoTest, TheShowerWaitsForTheFoamAndWorksOnce) {
    enterHippo();
    auto sponge = tool(4);
    auto foam = scratch(level7_tag::scratchBubble);
    const engine::Vec2 spongeHome = sponge->getPosition();

    // Before the foam: the sponge bounces, nothing else.
    pressShower();
    // A quarter of a second in, the sponge is caught above its place; after 0.75 s in all it must
    // be back exactly where it started.
    stepSeconds(0.25);
    EXPECT_GT(sponge->getPosition().y, spongeHome.y) << "the sponge jumps";
    stepSeconds(0.5);
    EXPECT_EQ(sponge->getPosition(), spongeHome);
    EXPECT_EQ(soundCount(kShowerSound), 0);
    EXPECT_FALSE(tool(5)->isDone);
    EXPECT_FALSE(ticked(5));

    foamTheBody();
    ASSERT_TRUE(ticked(4));
    EXPECT_FALSE(part(level7_tag::mud)->isVisible());
    EXPECT_TRUE(foam->isVisible());

    // Measured before the press, since the layer is hidden by it and the still picture must cover
    // the same area to within 0.01.
    const engine::Rect foamArea = areaOf(*foam);
    pressShower();
    stepSeconds(0.5);
    EXPECT_EQ(soundCount(kShowerSound), 1);
    EXPECT_FALSE(foam->isVisible()) << "the foam is rinsed";
    EXPECT_FALSE(ticked(5));
    // In its place a still picture of it fades out.
    auto rinsing = rinsingFoam();
    ASSERT_NE(rinsing, nullptr);
    const engine::Rect at = areaOf(*rinsing);
    EXPECT_NEAR(at.origin.x, foamArea.origin.x, 0.01f);
    EXPECT_NEAR(at.origin.y, foamArea.origin.y, 0.01f);
    EXPECT_NEAR(at.size.width, foamArea.size.width, 0.01f);
    EXPECT_NEAR(at.size.height, foamArea.size.height, 0.01f);
    // Now 1.5 s after the press the picture is half gone, neither solid nor clear. One second
    // later it has been removed and the task is ticked.
    stepSeconds(1.0);
    EXPECT_GT(rinsing->getOpacity(), 0);
    EXPECT_LT(rinsing->getOpacity(), 255);
    stepSeconds(1.0);
    EXPECT_EQ(rinsingFoam(), nullptr);
    EXPECT_TRUE(ticked(5));
    EXPECT_TRUE(part(care_tag::faceExpressionLaugh)->isVisible());

    // Pressed again: nothing.
    stepSeconds(1.0);
    pressShower();
    // A second run would take about 2.5 s, so 3 s is long enough for one to show in the sound
    // count.
    stepSeconds(3.0);
    EXPECT_EQ(soundCount(kShowerSound), 1);
}

// Left through the care menu while the shower rinses, the hippo's scene takes the water's
// loop with it: the step of the rinse that stops it is dropped with the scene.
TEST_F(HippoTest, LeavingDuringTheRinseStopsTheShowersWater) {
    enterHippo();
    foamTheBody();
    pressShower();
    stepSeconds(1.0);  // the head is in and the water runs
    const auto water =
        test_support::audioEvents(engine::AudioEvent::Kind::PlayEffect, kShowerSound);
    ASSERT_EQ(water.size(), 1u);
    ASSERT_EQ(engine::AudioEngine::getInstance().getLoopingEffects(),
              std::vector<unsigned>{water[0].handle});

    tapAt(worldCentre(*layer->menu()->getChildByTag(config_menu::kSpaMapButtonTag)));
    stepSeconds(0.3);
    auto remind = popup();
    ASSERT_NE(remind, nullptr);
    tapAt(worldCentre(*remind->getChildByTag(popup_tag::panel)->getChildByTag(popup_tag::yes)));
    stepSeconds(0.5);
    ASSERT_EQ(mapCalls.size(), 1u);
    // The journey's host replaces the scene by a loading scene; any scene stands for it here.
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    step();
    EXPECT_TRUE(engine::AudioEngine::getInstance().getLoopingEffects().empty());
    const auto stops = test_support::audioEvents(engine::AudioEvent::Kind::StopEffect);
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back().handle, water[0].handle);
}

struct ShowerCase {
    const DeviceProfile* device;
    float in;  // how far the head comes onto the screen
};

class HippoShowerHead : public HippoTest, public ::testing::WithParamInterface<ShowerCase> {
  protected:
    std::shared_ptr<engine::Node> head() const {
        return layer->background()->getChildByTag(level7_tag::showerHead);
    }
};

TEST_P(HippoShowerHead, ComesOnByTheClasssDistanceAndGoesBackBeyondTheEdge) {
    // The device is chosen before the level is entered, so the head is built and measured against
    // that class's canvas.
    useDevice(*GetParam().device);
    enterHippo();
    auto shower = head();
    ASSERT_NE(shower, nullptr);
    const float width = shower->getContentSize().width;
    // Half a width past the edge puts the head's left side exactly on it. With a canvas 1000 wide
    // and a head 200 wide it starts at 1100, and coming in by 350 it stops at 750.
    EXPECT_FLOAT_EQ(shower->getPosition().x, G::canvasSize.width + width / 2.0f);
    EXPECT_FALSE(onScreen(*shower));
    foamTheBody();
    ASSERT_TRUE(ticked(4));
    pressShower();
    stepSeconds(0.3);
    EXPECT_NEAR(shower->getPosition().x, G::canvasSize.width + width / 2.0f - GetParam().in, 0.5f);
    stepSeconds(2.5);
    EXPECT_TRUE(ticked(5));
    EXPECT_GE(shower->getPosition().x - width / 2.0f, G::canvasSize.width) << "gone again";
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, HippoShowerHead,
                         ::testing::Values(ShowerCase{&flow_test::kIphone4, 350},
                                           ShowerCase{&flow_test::kIphone5, 350},
                                           ShowerCase{&flow_test::kIpad, 400}));

class HippoShelf : public HippoTest,
                   public ::testing::WithParamInterface<const flow_test::DeviceProfile*> {};

TEST_P(HippoShelf, TheToolsLieOnTheShelfWithoutOverlapping) {
    useDevice(*GetParam());
    enterHippo();
    for (int a = 1; a <= 5; ++a) {
        for (int b = a + 1; b <= 5; ++b) {
            ASSERT_TRUE(tool(a) && tool(b));
            const engine::Rect ra = areaOf(*tool(a));
            const engine::Rect rb = areaOf(*tool(b));
            // Heights alone decide, and touching edges pass. Tools spanning 100 to 180 and 180 to
            // 250 are fine; with the second starting at 170 the message reports an overlap of 180
            // - 170 = 10.
            EXPECT_TRUE(ra.getMaxY() <= rb.getMinY() || rb.getMaxY() <= ra.getMinY())
                << "tools " << a << " and " << b << " overlap by "
                << std::min(ra.getMaxY(), rb.getMaxY()) - std::max(ra.getMinY(), rb.getMinY());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, HippoShelf,
                         ::testing::Values(&flow_test::kIphone4, &flow_test::kIphone5,
                                           &flow_test::kIpad),
                         [](const auto& param) { return std::string(param.param->name); });

// What every ending raises, saves and leaves with is checked over all stations in
// tests/app/station_ending_test.cpp; here, that playing the hippo's tasks ends the level.
TEST_F(HippoTest, PlayingEveryTaskTicksAllFiveAndOpensThePassPopup) {
    enterHippo();
    doAllTasks();
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(ticked(n)) << n;
    }
    EXPECT_EQ(storedStepIndex(), 7);
    stepUntil([this] { return popup() != nullptr; }, 5.0);
    EXPECT_NE(panelButton(popup(), popup_tag::confirm), nullptr) << "the pass popup";
}

}  // namespace
}  // namespace care_test
