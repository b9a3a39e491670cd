// Every looped effect of the care levels stops when its scene leaves, also when the touch that
// holds the tool never ends (a touch-up lost as the scene goes): the held shower, dryer and
// spray, and the foam, brushing and scraping loops that play while a tool works on its part.
// The hippo's shower left mid-rinse is in level7_test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "care/level1/level1_data.h"
#include "care/level3/level3_data.h"
#include "care/level7/level7_data.h"
#include "care_fixture.h"
#include "engine/scene.h"
#include "support/audio_events.h"

namespace care_test {
namespace {

struct LoopCase {
    const char* name;
    const CareRecord& (*record)();
    int tool;
    const char* sound;
};

const LoopCase kLoops[] = {
    {"ZebraSponge", config_treatment_data1, 1, "sfx/tool/soap.mp3"},
    {"ZebraShower", config_treatment_data1, 2, "sfx/tool/power.mp3"},
    {"SisterDryer", config_treatment_data3, 2, "sfx/sound effect/hairDryerWorks.mp3"},
    {"SisterSponge", config_treatment_data3, 3, "sfx/tool/soap.mp3"},
    {"HippoSpray", config_treatment_data7, 1, "sfx/tool/perfume.mp3"},
    {"HippoBrush", config_treatment_data7, 2, "sfx/tool/tooth.mp3"},
    {"HippoScraper", config_treatment_data7, 3, "sfx/tool/tooth.mp3"},
    {"HippoSponge", config_treatment_data7, 4, "sfx/tool/soap.mp3"},
};

class LoopedSoundTest : public CareTest, public ::testing::WithParamInterface<LoopCase> {
  protected:
    static std::vector<unsigned> looping() {
        return engine::AudioEngine::getInstance().getLoopingEffects();
    }
};

TEST_P(LoopedSoundTest, StopsWhenTheSceneLeavesWhileTheToolIsHeld) {
    const LoopCase& c = GetParam();
    enter(c.record());
    ASSERT_TRUE(looping().empty());
    auto t = tool(c.tool);
    ASSERT_NE(t, nullptr);
    pickUp(*t);
    // Sweep the held tool over the screen until its loop starts (at once for the held tools,
    // over their part for the others).
    for (float y = 40; y < G::canvasSize.height && looping().empty(); y += 40) {
        for (float x = 40; x < G::canvasSize.width && looping().empty(); x += 40) {
            moveFinger(engine::Vec2{x, y} - workingOffset);
        }
    }
    const auto played = test_support::audioEvents(engine::AudioEvent::Kind::PlayEffect, c.sound);
    ASSERT_FALSE(played.empty()) << c.sound << " never started";
    ASSERT_EQ(looping(), std::vector<unsigned>{played.back().handle});

    // The touch is never ended: the scene goes (the journey's host puts a loading scene there).
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    step();
    EXPECT_TRUE(looping().empty()) << c.sound << " outlives its scene";
    const auto stops = test_support::audioEvents(engine::AudioEvent::Kind::StopEffect);
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back().handle, played.back().handle);
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopedSoundTest, ::testing::ValuesIn(kLoops),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace care_test
