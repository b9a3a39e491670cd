// The care scene itself, on the zebra's record: its layers, the story card and narration,
// blinking, eye following, the default ending and what it releases on exit.

#include <gtest/gtest.h>

#include <cmath>

#include "care/common/care_tags.h"
#include "care/level1/level1_data.h"
#include "care_fixture.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "support/audio_events.h"
#include "toolkit/game_pass.h"
#include "toolkit/spa_menu.h"
#include "toolkit/story_panel.h"

namespace care_test {
namespace {

using test_support::audioEvents;

class CareSceneTest : public CareTest {
  protected:
    // Finds the card by its z order among the level's direct children. Null means that no card is
    // up, and the tests use that to check that it has closed or never opened.
    std::shared_ptr<engine::Node> storyCard() const {
        for (const auto& child : layer->getChildren()) {
            if (child->getLocalZOrder() == config_spa::kPanelPriority) {
                return child;
            }
        }
        return nullptr;
    }
    // The position is relative to the model, the pupil's parent. The eye tests compare touch
    // points with it directly, without converting between coordinates.
    engine::Vec2 pupil() const { return part(care_tag::pupilla)->getPosition(); }
};

// A copy of the zebra's record changed by `change`, alive for the rest of the run.
const CareRecord& zebraWith(const std::function<void(CareRecord&)>& change) {
    // Each record has its own heap allocation, so a reference handed out earlier stays valid when
    // the vector grows. The copy's address matches none of the shipped records, so stationOf gives
    // it station 1, the zebra's own.
    static std::vector<std::unique_ptr<CareRecord>> kept;
    kept.push_back(std::make_unique<CareRecord>(config_treatment_data1()));
    change(*kept.back());
    return *kept.back();
}

TEST_F(CareSceneTest, BuildsItsLayersInOrderWithTheirPriorities) {
    // The story card is left open: the layers, the music and the banner are checked one frame
    // after the scene starts.
    auto& scene = enter(config_treatment_data1(), false);
    struct Expected {
        std::shared_ptr<Layer> layer;
        int z;
    };
    // One number serves as both z order and touch priority, so a layer drawn higher also has the
    // higher priority value.
    for (const auto& [child, z] : {Expected{scene.background(), 10}, Expected{scene.menu(), 20},
                                   Expected{scene.bench(), 50}, Expected{scene.checkList(), 100}}) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->getLocalZOrder(), z);
        EXPECT_EQ(child->getTouchPriority(), z);
        EXPECT_EQ(child->getParent(), &scene);
    }
    // The model hangs under the background, not the scene, so its z of 15 orders it among the
    // background's children and is not compared with the menu's 20.
    EXPECT_EQ(scene.model()->getParent(), scene.background().get());
    EXPECT_EQ(scene.model()->getLocalZOrder(), 15);
    EXPECT_FLOAT_EQ(scene.model()->getScale(), 0.8f);
    EXPECT_EQ(scene.model()->getPosition(), (engine::Vec2{315, 380}));
    EXPECT_FALSE(scene.progressFrame()->isVisible());
    auto emitter = scene.finishEmitter();
    ASSERT_NE(emitter, nullptr);
    EXPECT_FALSE(emitter->isActive());
    EXPECT_EQ(emitter->getParent(), scene.model().get());
    // Scratch layers in row order: the foam above the mud.
    ASSERT_EQ(scene.scratchLayers().size(), 2u);
    // The list holds weak pointers, so each is locked before use; the size check above keeps the
    // indexes in range.
    EXPECT_EQ(scene.scratchLayers()[0].lock()->getTag(), level1_tag::scratchMud);
    EXPECT_EQ(scene.scratchLayers()[1].lock()->getTag(), level1_tag::scratchFoam);
    // Music and banner.
    const auto music = audioEvents(engine::AudioEvent::Kind::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].path, "sfx/bgs/Level Music.mp3");
    EXPECT_TRUE(music[0].loop);
    EXPECT_GE(ads->count("showBannerAd"), 1);
}

TEST_F(CareSceneTest, TheStoryCardOpensTheLevelAndItsNarrationStartsASecondLater) {
    enter(config_treatment_data1(), false);
    ASSERT_NE(storyCard(), nullptr);
    EXPECT_NE(layer->getChildByTag(config_spa::kDarkLayerTag), nullptr);
    stepSeconds(0.9);
    EXPECT_EQ(soundCount("sfx/stories/1.mp3"), 0);
    stepSeconds(0.2);
    EXPECT_EQ(soundCount("sfx/stories/1.mp3"), 1);
    // Closed by its button after the narration started: the narration stops.
    stepSeconds(1.0);
    auto close = storyCard()->getChildByTag(config_spa::kStoryCloseTag);
    ASSERT_NE(close, nullptr);
    tapAt(worldCentre(*close));
    stepSeconds(2.0);
    EXPECT_EQ(storyCard(), nullptr);
    const auto voice = audioEvents(engine::AudioEvent::Kind::PlayEffect, "sfx/stories/1.mp3");
    ASSERT_EQ(voice.size(), 1u);
    // A stop counts only if its handle is the narration's; stopping some other sound does not
    // satisfy the test.
    bool stopped = false;
    for (const auto& e : audioEvents(engine::AudioEvent::Kind::StopEffect)) {
        stopped = stopped || e.handle == voice[0].handle;
    }
    EXPECT_TRUE(stopped);
}

TEST_F(CareSceneTest, ClosingTheCardWithinTheFirstSecondLeavesTheNarrationToPlay) {
    enter(config_treatment_data1(), false);
    // Closed at 0.3 s, before the narration has a handle to stop. It must still start at one
    // second, and no later stop may name its handle.
    stepSeconds(0.3);
    tapAt(worldCentre(*storyCard()->getChildByTag(config_spa::kStoryCloseTag)));
    stepSeconds(2.0);
    const auto voice = audioEvents(engine::AudioEvent::Kind::PlayEffect, "sfx/stories/1.mp3");
    ASSERT_EQ(voice.size(), 1u);
    for (const auto& e : audioEvents(engine::AudioEvent::Kind::StopEffect)) {
        EXPECT_NE(e.handle, voice[0].handle) << "stopped at " << e.time;
    }
}

TEST_F(CareSceneTest, ARecordWithoutAStoryOpensWithNoCardAndNoNarration) {
    // Only the picture is cleared, yet the voice must stay silent too. The 2 s wait goes well past
    // the one second at which it would start.
    enter(zebraWith([](CareRecord& r) { r.opening.storyImage.clear(); }), false);
    EXPECT_EQ(storyCard(), nullptr);
    stepSeconds(2.0);
    EXPECT_EQ(soundCount("sfx/stories/1.mp3"), 0);
}

TEST_F(CareSceneTest, TheZebraBlinksEveryThreeAndThreeQuarterSeconds) {
    enter(config_treatment_data1(), false);
    auto open = part(care_tag::openEye);
    auto closed = part(care_tag::closeEye);
    auto half = part(care_tag::closeEyeHalf);
    // Writes the three eye pictures as one word in the order open, closed, half-closed, so a
    // single comparison also catches two showing at once.
    auto eyes = [&] {
        return std::string(open->isVisible() ? "o" : "-") + (closed->isVisible() ? "c" : "-") +
               (half->isVisible() ? "h" : "-");
    };
    // Entered one frame ago: open for 3.5 s, closed 0.1 s, half-closed 0.15 s, open again.
    EXPECT_EQ(eyes(), "o--");
    // The samples fall inside each phase, not on its edge: 3.45 s is open, 3.55 closed (3.5 to
    // 3.6), 3.65 half-closed (3.6 to 3.75) and 3.80 open again.
    stepSeconds(3.45);
    EXPECT_EQ(eyes(), "o--");
    stepSeconds(0.1);
    EXPECT_EQ(eyes(), "-c-");
    stepSeconds(0.1);
    EXPECT_EQ(eyes(), "--h");
    stepSeconds(0.15);
    EXPECT_EQ(eyes(), "o--");
    // Off: eyes closed, the cycle stopped.
    layer->model()->winkEyes(false);
    EXPECT_EQ(eyes(), "-ch");
    // Longer than a full cycle of 3.75 s, so a blink that was still running would have shown the
    // open eye by now.
    stepSeconds(4.0);
    EXPECT_EQ(eyes(), "-ch");
}

TEST_F(CareSceneTest, ATouchOnTheBackgroundTurnsThePupilsTowardsTheFinger) {
    enter(config_treatment_data1());
    const engine::Vec2 rest = pupil();
    // Up and to the right, on the sky.
    const engine::Vec2 finger{rest.x + 300, rest.y + 300};
    touch(TouchPhase::Began, finger);
    step();
    // The pupil moves 6 points towards the finger. At 45 degrees that is 6 / sqrt(2), about 4.24,
    // on each axis.
    const float k = 6.0f / std::sqrt(2.0f);
    EXPECT_NEAR(pupil().x, rest.x + k, 0.01f);
    EXPECT_NEAR(pupil().y, rest.y + k, 0.01f);
    // The direction is taken from the resting place, not from where the last touch left the pupil.
    // Measured from there, 4.24 higher, y would be off by about 0.05, beyond the tolerance of
    // 0.01.
    touch(TouchPhase::Moved, {rest.x - 500, rest.y});
    step();
    EXPECT_NEAR(pupil().x, rest.x - 6, 0.01f);
    EXPECT_NEAR(pupil().y, rest.y, 0.01f);
    touch(TouchPhase::Ended, {rest.x - 500, rest.y});
    step();
    EXPECT_EQ(pupil(), rest);
}

TEST_F(CareSceneTest, TouchesOnTheChecklistOrTheMenuLeaveThePupilsAlone) {
    enter(config_treatment_data1());
    const engine::Vec2 rest = pupil();
    // Both controls are tried in one scene, so each pass has to clear away what its touch opened
    // before the next begins.
    for (const auto& control : {std::shared_ptr<engine::Node>(checkList()->getButton()),
                                layer->menu()->getChildByTag(config_menu::kSpaMapButtonTag)}) {
        ASSERT_NE(control, nullptr);
        touch(TouchPhase::Began, worldCentre(*control));
        step();
        EXPECT_EQ(pupil(), rest);
        touch(TouchPhase::Ended, worldCentre(*control));
        stepSeconds(3.0);
        // The popup is optional here because the loop body is shared: if a control raises none,
        // the answer is skipped.
        if (auto p = popup()) {
            // The menu's confirmation: answer no.
            tapAt(worldCentre(*p->getChildByTag(popup_tag::panel)->getChildByTag(popup_tag::no)));
            stepSeconds(0.5);
        }
        checkList()->hide();
        stepSeconds(2.5);
    }
}

TEST_F(CareSceneTest, AHeldToolTurnsThePupilsByTheSameRule) {
    enter(config_treatment_data1());
    const engine::Vec2 rest = pupil();
    pickUp(*tool(3));
    // Copied after the pick-up, when the finger rests at the tool's original centre. The pupils
    // follow this finger point, not the tool's working point.
    const engine::Vec2 finger = lastFinger;
    const float theta = std::atan2(finger.y - rest.y, finger.x - rest.x);
    EXPECT_NEAR(pupil().x, rest.x + 6 * std::cos(theta), 0.01f);
    EXPECT_NEAR(pupil().y, rest.y + 6 * std::sin(theta), 0.01f);
    letGo(finger);
    EXPECT_EQ(pupil(), rest);
}

TEST_F(CareSceneTest, WithoutALevelEndingTheSceneShowsThePassPopupASecondAfterTheLastTick) {
    // Without the level's tool configuration no level ending runs, which leaves the scene's
    // default one.
    enter(zebraWith([](CareRecord& r) { r.configTools = {}; }));
    engine::LogCapture logs;
    // Ticks the five tasks directly, without playing them; the last tick starts the one-second
    // wait that is bracketed below by 0.9 s and 1.1 s.
    for (int n = 1; n <= 5; ++n) {
        checkList()->done(n);
    }
    EXPECT_TRUE(logs.contains("all done call back"));
    stepSeconds(0.9);
    EXPECT_EQ(popup(), nullptr);
    stepSeconds(0.2);
    auto confirm = panelButton(popup(), popup_tag::confirm);
    ASSERT_NE(confirm, nullptr) << "the pass popup";
    tapAt(worldCentre(*confirm));
    stepSeconds(0.5);
    // The fixture's host records the call instead of opening a map, so this proves that the level
    // left once and asked for the interstitial.
    ASSERT_EQ(mapCalls.size(), 1u);
    EXPECT_EQ(mapCalls[0], std::optional<std::string>("Interstitial"));
    // No level ending ran: the stored progress is untouched.
    EXPECT_EQ(storedStepIndex(), 0);
}

TEST_F(CareSceneTest, LeavingTheSceneReleasesItsScratchLayersAndBrushes) {
    enter(config_treatment_data1());
    // A copy, so its weak pointers can still be asked after the layer is gone. The check below
    // shows that the brush existed, without which the null at the end would prove nothing.
    const CareContext context = layer->context();
    ASSERT_NE(context.brushSolid.lock(), nullptr);
    std::weak_ptr<ScratchLayer> mud = scratch(level1_tag::scratchMud);
    engine::LogCapture logs;
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    step(2);
    // The fixture holds a shared pointer to the layer, which would keep it alive after the scene
    // is replaced. It has to be dropped before the pointers are checked for null.
    layer.reset();
    EXPECT_TRUE(logs.contains("cleanup the scratch layer (tag 80) on exit"));
    EXPECT_TRUE(logs.contains("cleanup the scratch layer (tag 81) on exit"));
    EXPECT_EQ(context.brushSolid.lock(), nullptr);
    EXPECT_EQ(context.brushSolidMedium.lock(), nullptr);
    EXPECT_EQ(mud.lock(), nullptr) << "the scene is freed with nothing left holding it";
}

}  // namespace
}  // namespace care_test
