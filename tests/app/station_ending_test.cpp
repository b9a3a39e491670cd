// Every station that ends, opened as the map opens it: a care level ends at its checklist's last
// tick (the stored progress raised to the station at once, never lowered, the station's look
// saved after the ending delay, the pass popup, whose confirm leaves through the loading scene
// with the station's advertisement); a dress-up station counts as completed on entry. The
// minigames' win is played out in tests/minigames/minigame_flow_test.cpp.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/station_table.h"
#include "care/common/care_layer.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "screens/loading_layer.h"
#include "support/flow_fixture.h"
#include "toolkit/checklist.h"
#include "toolkit/game_pass.h"
#include "toolkit/level_layer.h"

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
    auto confirm = panelButton(popupOn(*level), minigame_common::kConfirmTag);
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
