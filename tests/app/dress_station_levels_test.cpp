/*
 * Checks that building a station's level from its number gives a scene whose first child is the
 * right layer: a dressing layer for 5 and 10, a show layer for 0. The dressing case reads the host
 * and record of the built layer, so it tests how the level is put together without playing it.
 */
#include <gtest/gtest.h>

#include "app/station_table.h"
#include "dress/dress_harness.h"
#include "engine/scene.h"

namespace dress_test {
namespace {

using StationDressWiringTest = DressTest;

TEST_F(StationDressWiringTest, StationsFiveAndTenDressTheSisterAndTheBrother) {
    for (const auto& [station, saved, next] :
         {std::tuple{5, "model-level5.png", false}, std::tuple{10, "model-level10.png", true}}) {
        const journey::SceneFactory build = app::stationLevel(station);
        ASSERT_TRUE(build) << station;
        auto scene = build();
        ASSERT_NE(scene, nullptr);
        // A child of another type makes the cast null, so the assert below must come before the
        // reads through dress.
        auto dress = std::dynamic_pointer_cast<DressLayer>(scene->getChildren().front());
        ASSERT_NE(dress, nullptr) << station;
        EXPECT_EQ(dress->host().savedLook, saved);
        EXPECT_EQ(dress->host().mapAd, MapAd::interstitial);
        EXPECT_EQ(dress->record().benchData.bgData.showNextButton, next);
        EXPECT_EQ(dress->record().opening.storyImage,
                  std::vector<std::string>{"Sketch/" + std::to_string(station) + ".png"});
    }
}

TEST_F(StationDressWiringTest, TheShowAreaOpensTheShow) {
    const journey::SceneFactory build = app::stationLevel(0);
    ASSERT_TRUE(build);
    auto scene = build();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ShowLayer>(scene->getChildren().front()), nullptr);
}

}  // namespace
}  // namespace dress_test
