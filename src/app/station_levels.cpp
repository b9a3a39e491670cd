#include "app/station_levels.h"

#include <array>
#include <optional>
#include <string>

#include "minigames/memorycard/scene_memorycard.h"
#include "minigames/whackmole/scene_whackmole.h"
#include "screens/journey_progress.h"
#include "screens/map_navigation.h"
#include "screens/scene_map.h"
#include "toolkit/level_host.h"

namespace app {

namespace {

constexpr float kLevelLeaveFade = 0.2f;

// What the levels reach of the journey: progress and the way back to the map.
const LevelHost& levelHost() {
    static const LevelHost host{
        .raiseProgress = [](int station) { journey::raiseStepIndex(station); },
        .backToMap =
            [](std::optional<std::string> adType) {
                map_navigation::leaveThroughLoading([] { return scene_map::create(); },
                                                    std::move(adType), kLevelLeaveFade);
            },
    };
    return host;
}

// Index 0 is the show scene, 1 to 10 the stations.
const std::array<journey::SceneFactory, 11>& levelTable() {
    static const std::array<journey::SceneFactory, 11> table{{
        /* show */ {},
        /* 1 */ {},
        /* 2 */ [] { return minigame_memorycard::create(2, levelHost()); },
        /* 3 */ {},
        /* 4 */ [] { return minigame_whackmole::create(4, levelHost()); },
        /* 5 */ {},
        /* 6 */ [] { return minigame_memorycard::create(6, levelHost()); },
        /* 7 */ {},
        /* 8 */ [] { return minigame_whackmole::create(8, levelHost()); },
        /* 9 */ {},
        /* 10 */ {},
    }};
    return table;
}

}  // namespace

journey::SceneFactory stationLevel(int station) {
    if (station < 0 || station >= static_cast<int>(levelTable().size())) {
        return {};
    }
    return levelTable()[static_cast<size_t>(station)];
}

void installStationLevels() {
    journey::setSceneProvider(stationLevel);
}

}  // namespace app
