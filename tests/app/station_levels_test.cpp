#include <gtest/gtest.h>

#include "app/station_table.h"
#include "engine/scene.h"
#include "minigames/memorycard/memorycard_layer.h"
#include "minigames/minigame_harness.h"
#include "minigames/whackmole/whackmole_layer.h"

namespace minigame_test {
namespace {

struct WiringCase {
    int station;
    bool memoryCards;
};

class StationWiringTest : public MinigameTest, public ::testing::WithParamInterface<WiringCase> {};

TEST_P(StationWiringTest, TheMapsStationBuildsItsMinigame) {
    const journey::SceneFactory build = app::stationLevel(GetParam().station);
    ASSERT_TRUE(build);
    auto scene = build();
    ASSERT_NE(scene, nullptr);
    auto game = rootOf(scene);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->station(), GetParam().station);
    EXPECT_EQ(std::dynamic_pointer_cast<MemoryCardLayer>(game) != nullptr, GetParam().memoryCards);
    EXPECT_EQ(std::dynamic_pointer_cast<WhackMoleLayer>(game) != nullptr, !GetParam().memoryCards);
    EXPECT_EQ(game->record().opening.storyImage,
              std::vector<std::string>{"Sketch/" + std::to_string(GetParam().station) + ".png"});
}

INSTANTIATE_TEST_SUITE_P(Stations, StationWiringTest,
                         ::testing::Values(WiringCase{2, true}, WiringCase{4, false},
                                           WiringCase{6, true}, WiringCase{8, false}));

}  // namespace
}  // namespace minigame_test
