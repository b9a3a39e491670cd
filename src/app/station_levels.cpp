/*
 * Maps a station number to a function that builds its scene, with 0 standing for the show scene.
 * The map receives stationLevel through installStationLevels and asks it for a factory; calling
 * that factory creates a LevelHost and passes it to the scene. The host's callbacks lead back out,
 * to the map or to another scene, by way of leaveLevel.
 */
#include "app/station_levels.h"

#include <array>
#include <optional>
#include <string>

#include "care/common/scene_treatment.h"
#include "care/level1/level1_data.h"
#include "care/level3/level3_data.h"
#include "care/level7/level7_data.h"
#include "care/level9/level9_data.h"
#include "dress/dress_level.h"
#include "dress/scene_dress.h"
#include "dress/scene_show.h"
#include "minigames/memorycard/scene_memorycard.h"
#include "minigames/whackmole/scene_whackmole.h"
#include "screens/journey_progress.h"
#include "screens/map_navigation.h"
#include "screens/scene_map.h"
#include "toolkit/level_host.h"

namespace app {

namespace {

constexpr float kLevelLeaveFade = 0.2f;

// Every way out of a level goes through the loading scene.
void leaveLevel(LevelHost::SceneFactory next, std::optional<std::string> adType) {
    map_navigation::leaveThroughLoading(next, std::move(adType), kLevelLeaveFade);
}

// What the level of `station` reaches of the journey: its station and advertisement, progress,
// and the ways back to the map and on.
LevelHost levelHost(int station, MapAd mapAd) {
    // Each call fills a new host. Its callbacks capture nothing, so a level can keep them without
    // holding on to another scene.
    return LevelHost{
        .raiseProgress = [](int number) { journey::raiseStepIndex(number); },
        .backToMap =
            [](std::optional<std::string> adType) {
                leaveLevel([] { return scene_map::create(); }, std::move(adType));
            },
        .leaveFor = leaveLevel,
        .station = station,
        .mapAd = mapAd,
    };
}

constexpr MapAd kAd = MapAd::interstitial;
constexpr MapAd kNoAd = MapAd::none;

// Index 0 is the show scene, 1 to 10 the stations.
const std::array<journey::SceneFactory, 11>& levelTable() {
    // The position in the array is the station number, so the order of the rows matters. The
    // static is filled on the first call, but a level is built only when its lambda runs.
    static const std::array<journey::SceneFactory, 11> table{{
        /* show */ [] { return scene_show::create(levelHost(0, kNoAd)); },
        /* 1 */ [] { return scene_treatment::create(config_treatment_data1(), levelHost(1, kAd)); },
        /* 2 */ [] { return minigame_memorycard::create(levelHost(2, kNoAd)); },
        /* 3 */ [] { return scene_treatment::create(config_treatment_data3(), levelHost(3, kAd)); },
        /* 4 */ [] { return minigame_whackmole::create(levelHost(4, kAd)); },
        /* 5 */ [] { return scene_dress::create(config_dress_data5(), levelHost(5, kAd)); },
        /* 6 */ [] { return minigame_memorycard::create(levelHost(6, kNoAd)); },
        /* 7 */ [] { return scene_treatment::create(config_treatment_data7(), levelHost(7, kAd)); },
        /* 8 */ [] { return minigame_whackmole::create(levelHost(8, kAd)); },
        /* 9 */ [] { return scene_treatment::create(config_treatment_data9(), levelHost(9, kAd)); },
        /* 10 */ [] { return scene_dress::create(config_dress_data10(), levelHost(10, kAd)); },
    }};
    return table;
}

}  // namespace

journey::SceneFactory stationLevel(int station) {
    // Both ends are tested before the number is used as an index: 10 is the last valid one, while
    // -1 and 11 give an empty factory.
    if (station < 0 || station >= static_cast<int>(levelTable().size())) {
        return {};
    }
    return levelTable()[static_cast<size_t>(station)];
}

void installStationLevels() {
    journey::setSceneProvider(stationLevel);
}

}  // namespace app
