// Every station of the table, opened as the map opens it: the level frame's opening (music,
// banner, story card, the story voice a second later), the host the table hands the level (its
// number, its advertisement, its saved look), and the leave question's way out.

#include <gtest/gtest.h>

#include <string>

#include "app/station_table.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "screens/loading_layer.h"
#include "support/audio_events.h"
#include "support/flow_fixture.h"
#include "toolkit/level_layer.h"
#include "toolkit/story_panel.h"

namespace {

using test_support::audioEvents;

// The "yes" button of the leave question (inside its panel).
constexpr int kRemindYesTag = 3;

// One row of expectations for a station. An empty savedLook means the table should give the
// level's host no saved look, and the test checks that just as strictly as a file name.
struct StationCase {
    int station;
    MapAd mapAd;
    const char* savedLook;
};

class StationOpeningTest : public flow_test::FlowTest,
                           public ::testing::WithParamInterface<StationCase> {};

TEST_P(StationOpeningTest, OpensWithMusicBannerStoryAndVoiceAndKnowsItsStation) {
    const StationCase& c = GetParam();
    // Checked before it is called, so a station without a level stops the test here instead of
    // failing inside an empty factory.
    const journey::SceneFactory build = app::stationLevel(c.station);
    ASSERT_TRUE(build);
    auto scene = build();
    // The level must be the scene's first child; the cast gives null for any other type of node,
    // and the assertion below ends the test.
    auto level = std::dynamic_pointer_cast<LevelLayer>(scene->getChildren().front());
    ASSERT_NE(level, nullptr);
    engine::Director::getInstance().runWithScene(scene);
    step();

    EXPECT_EQ(level->station(), c.station);
    EXPECT_EQ(level->host().mapAd, c.mapAd);
    EXPECT_EQ(level->host().savedLook, c.savedLook);

    const auto music = audioEvents(engine::AudioEvent::Kind::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].path, "sfx/bgs/Level Music.mp3");
    EXPECT_TRUE(music[0].loop);
    EXPECT_GE(ads->count("showBannerAd"), 1);
    EXPECT_EQ(level->opening().storyImage.front(), "Sketch/" + std::to_string(c.station) + ".png");
    EXPECT_NE(level->getChildByTag(config_spa::kDarkLayerTag), nullptr) << "the story card";

    const std::string voice = "sfx/stories/" + std::to_string(c.station) + ".mp3";
    // 0.9 s and then 0.2 s more bracket the one-second delay: silent just before it, played
    // exactly once at about 1.1 s.
    stepSeconds(0.9);
    EXPECT_EQ(soundCount(voice), 0);
    stepSeconds(0.2);
    EXPECT_EQ(soundCount(voice), 1);
}

TEST_P(StationOpeningTest, TheLeaveQuestionsYesLeavesThroughLoadingWithTheStationsAdvertisement) {
    const StationCase& c = GetParam();
    auto scene = app::stationLevel(c.station)();
    auto level = std::dynamic_pointer_cast<LevelLayer>(scene->getChildren().front());
    ASSERT_NE(level, nullptr);
    engine::Director::getInstance().runWithScene(scene);
    step();
    stepSeconds(8.0);  // the story card closes by itself and slides out

    level->askToLeave();
    auto popup = popupOn(*level);
    ASSERT_NE(popup, nullptr) << "the leave question";
    press(panelButton(popup, kRemindYesTag));
    // Steps the director for up to 2 s of game time until the loading scene is the root, so the
    // exact frame of the change does not matter.
    auto loading = stepUntilRootIs<Loading>(2.0);
    ASSERT_NE(loading, nullptr) << "left through the loading scene";
    // The loading scene must carry the row's own advertisement, so rows 2 and 6 prove that none is
    // passed on as none.
    EXPECT_EQ(loading->adType, adTypeOf(c.mapAd));
}

constexpr MapAd kAd = MapAd::interstitial;
constexpr MapAd kNoAd = MapAd::none;

// Each row runs both tests, so ten stations give twenty. A change to a station's advertisement or
// saved look in the app's table has to be repeated in its row here.
INSTANTIATE_TEST_SUITE_P(
    Stations, StationOpeningTest,
    ::testing::Values(StationCase{1, kAd, "model-level1.png"}, StationCase{2, kNoAd, ""},
                      StationCase{3, kAd, ""}, StationCase{4, kAd, ""},
                      StationCase{5, kAd, "model-level5.png"}, StationCase{6, kNoAd, ""},
                      StationCase{7, kAd, "model-level7.png"}, StationCase{8, kAd, ""},
                      StationCase{9, kAd, "model-level9.png"},
                      StationCase{10, kAd, "model-level10.png"}),
    [](const ::testing::TestParamInfo<StationCase>& row) {
        // Names the row by its station, for example Station10, instead of by its index, which
        // would be one lower.
        return "Station" + std::to_string(row.param.station);
    });

}  // namespace
