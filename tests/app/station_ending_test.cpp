// Every station that ends, opened as the map opens it: a care level ends at its checklist's last
// tick (the stored progress raised to the station at once, never lowered, the station's look
// saved after the ending delay, the pass popup, whose confirm leaves through the loading scene
// with the station's advertisement); a minigame ends at its win (the progress raised at once,
// the pass popup, whose confirm leaves through the loading scene without an advertisement); a
// dress-up station counts as completed on entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/station_table.h"
#include "care/common/care_layer.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "minigames/memorycard/memorycard_layer.h"
#include "minigames/whackmole/whackmole_layer.h"
#include "screens/loading_layer.h"
#include "support/flow_fixture.h"
#include "toolkit/checklist.h"
#include "toolkit/game_pass.h"
#include "toolkit/level_layer.h"
#include "toolkit/toolkit_tags.h"

namespace {

struct EndingCase {
    int station;
    int storedBefore;  // -1: no stored progress
    int storedAfter;
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << "station " << c.station << ", stored " << c.storedBefore << " -> " << c.storedAfter;
}

std::string endingName(const ::testing::TestParamInfo<EndingCase>& row) {
    const int before = row.param.storedBefore;
    return "Station" + std::to_string(row.param.station) + "_" +
           (before < 0 ? std::string("Absent") : "Stored" + std::to_string(before));
}

class StationEndingTest : public flow_test::FlowTest,
                          public ::testing::WithParamInterface<EndingCase> {
  protected:
    std::shared_ptr<LevelLayer> enter() {
        if (GetParam().storedBefore >= 0) {
            storeStepIndex(GetParam().storedBefore);
        }
        auto scene = app::stationLevel(GetParam().station)();
        auto level = std::dynamic_pointer_cast<LevelLayer>(scene->getChildren().front());
        engine::Director::getInstance().runWithScene(scene);
        step();
        return level;
    }

    bool anyPictureSaved() const {
        for (const auto& entry : std::filesystem::directory_iterator(writable)) {
            if (entry.path().extension() == ".png") {
                return true;
            }
        }
        return false;
    }
};

using CareStationEndingTest = StationEndingTest;

TEST_P(CareStationEndingTest, TheLastTickRaisesTheStationSavesTheLookAndThePassLeavesWithAnAd) {
    const EndingCase& c = GetParam();
    auto level = std::dynamic_pointer_cast<CareLayer>(enter());
    ASSERT_NE(level, nullptr);
    stepSeconds(8.0);  // the story card closes by itself and slides out
    engine::LogCapture logs;
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(storedStepIndex(), c.storedBefore < 0 ? 0 : c.storedBefore) << "before tick 5";
        level->checkList()->done(n);
    }
    EXPECT_EQ(storedStepIndex(), c.storedAfter);
    EXPECT_EQ(stepIndexOnDisk(), c.storedAfter) << "a raise is flushed at once";
    EXPECT_EQ(popupOn(*level), nullptr) << "the pass waits for the ending delay";
    EXPECT_FALSE(anyPictureSaved()) << "the look is saved after the ending delay";

    stepSeconds(3.5);
    const std::string look = level->host().savedLook;
    if (look.empty()) {
        EXPECT_FALSE(anyPictureSaved());
    } else {
        EXPECT_TRUE(std::filesystem::exists(writable / look));
        EXPECT_TRUE(logs.contains("--------------save " + look + " Succeed!-----------"));
    }
    auto confirm = panelButton(popupOn(*level), popup_tag::confirm);
    ASSERT_NE(confirm, nullptr) << "the pass popup";

    press(confirm);
    auto loading = stepUntilRootIs<Loading>(2.0);
    ASSERT_NE(loading, nullptr) << "left through the loading scene";
    EXPECT_EQ(loading->adType, std::optional<std::string>("Interstitial"));
}

INSTANTIATE_TEST_SUITE_P(CareStations, CareStationEndingTest,
                         ::testing::Values(EndingCase{1, -1, 1}, EndingCase{1, 0, 1},
                                           EndingCase{1, 5, 5}, EndingCase{3, -1, 3},
                                           EndingCase{3, 2, 3}, EndingCase{3, 5, 5},
                                           EndingCase{7, 6, 7}, EndingCase{7, 9, 9},
                                           EndingCase{9, -1, 9}, EndingCase{9, 8, 9},
                                           EndingCase{9, 10, 10}),
                         endingName);

class MinigameStationEndingTest : public StationEndingTest {
  protected:
    // The whack-a-mole's spots follow the time of day.
    void SetUp() override {
        StationEndingTest::SetUp();
        engine::setWallClockSource([] { return 1766442520.0; });
    }
    void TearDown() override {
        engine::setWallClockSource({});
        StationEndingTest::TearDown();
    }

    // Turns every pair; returns the log line of the win.
    std::string winMemoryCards(const MemoryCardLayer& game) {
        std::vector<int> types;
        for (const auto& card : game.cards()) {
            if (std::find(types.begin(), types.end(), card->index) == types.end()) {
                types.push_back(card->index);
            }
        }
        for (const int type : types) {
            for (const auto& card : game.cards()) {
                if (card->index == type) {
                    tapAt(worldCentre(*card));
                }
            }
            stepSeconds(0.1);
        }
        return "######## has finish all ########";
    }
    // Hits the animal as often as the station asks and lets the clock run out.
    std::string winWhackMole(const WhackMoleLayer& game) {
        while (game.isRunning() && game.hits() < game.target()) {
            stepUntil([&game] { return game.animal()->isVisible(); }, 3.0);
            tapAt(worldCentre(*game.animal()));
        }
        stepUntil([&game] { return !game.isRunning(); }, 25.0);
        return "######## had finish level:" + std::to_string(game.levelRow()) + " ########";
    }
};

TEST_P(MinigameStationEndingTest, TheWinRaisesTheStationAndThePassLeavesWithoutAnAd) {
    const EndingCase& c = GetParam();
    auto game = std::dynamic_pointer_cast<MinigameLayer>(enter());
    ASSERT_NE(game, nullptr);
    stepUntil([&game] { return game->isRunning(); }, 20.0);
    ASSERT_TRUE(game->isRunning()) << "the story card and the count-down are over";
    engine::LogCapture logs;
    std::string winLine;
    if (auto cards = std::dynamic_pointer_cast<MemoryCardLayer>(game)) {
        winLine = winMemoryCards(*cards);
    } else if (auto field = std::dynamic_pointer_cast<WhackMoleLayer>(game)) {
        winLine = winWhackMole(*field);
    }
    ASSERT_FALSE(winLine.empty()) << "a minigame of its own kind";
    EXPECT_TRUE(logs.contains(winLine)) << winLine;
    EXPECT_FALSE(game->isClockRunning());
    EXPECT_EQ(storedStepIndex(), c.storedAfter);
    EXPECT_EQ(stepIndexOnDisk(), c.storedAfter) << "a raise is flushed at once";

    stepSeconds(0.8);
    EXPECT_EQ(soundCount("sfx/minigames/Congratulation.mp3"), 1);
    auto confirm = panelButton(popupOn(*game), popup_tag::confirm);
    ASSERT_NE(confirm, nullptr) << "the pass popup";
    press(confirm);
    auto loading = stepUntilRootIs<Loading>(2.0);
    ASSERT_NE(loading, nullptr) << "left through the loading scene";
    EXPECT_EQ(loading->adType, std::nullopt) << "no advertisement after a win";
}

INSTANTIATE_TEST_SUITE_P(MinigameStations, MinigameStationEndingTest,
                         ::testing::Values(EndingCase{2, 0, 2}, EndingCase{2, 1, 2},
                                           EndingCase{2, 2, 2}, EndingCase{2, 5, 5},
                                           EndingCase{2, 10, 10}, EndingCase{6, 5, 6},
                                           EndingCase{4, 3, 4}, EndingCase{4, 9, 9},
                                           EndingCase{8, -1, 8}, EndingCase{8, 7, 8}),
                         endingName);

using DressStationEndingTest = StationEndingTest;

TEST_P(DressStationEndingTest, EnteringRaisesTheStationAtOnce) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_EQ(storedStepIndex(), GetParam().storedAfter);
    EXPECT_EQ(stepIndexOnDisk(), GetParam().storedAfter);
}

INSTANTIATE_TEST_SUITE_P(DressStations, DressStationEndingTest,
                         ::testing::Values(EndingCase{5, -1, 5}, EndingCase{5, 4, 5},
                                           EndingCase{5, 7, 7}, EndingCase{10, 9, 10},
                                           EndingCase{10, 10, 10}),
                         endingName);

}  // namespace
