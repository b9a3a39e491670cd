#include "screens/station_table.h"

#include <algorithm>
#include <optional>
#include <string>

#include "minigames/common/minigame_host.h"
#include "minigames/memorycard/scene_memorycard.h"
#include "minigames/whackmole/scene_whackmole.h"
#include "screens/config_popup.h"
#include "screens/journey_progress.h"
#include "screens/map_navigation.h"
#include "screens/scene_map.h"
#include "toolkit/layer.h"

namespace journey {

namespace {

constexpr float kLevelLeaveFade = 0.2f;

// What the minigames reach of the screens: progress, the way back to the map and the
// confirmation popup.
const MinigameHost& minigameHost() {
    static const MinigameHost host{
        .raiseProgress = [](int station) { raiseStepIndex(station); },
        .backToMap =
            [](std::optional<std::string> adType) {
                map_navigation::leaveThroughLoading([] { return scene_map::create(); },
                                                    std::move(adType), kLevelLeaveFade);
            },
        .createRemind =
            [](G::PopupClose close, MinigameHost::AnswerCallback answer) {
                return config_popup::createRemind(std::move(close), std::move(answer));
            },
    };
    return host;
}

}  // namespace

const std::array<StationEntry, 10>& mapStations() {
    // Each station's level is wired here by its factory, e.g.
    //   [] { return scene_treatment::create(config_treatment_data1()); }
    static const std::array<StationEntry, 10> stations{{
        {1, {275, 36}, "care level, zebra", 1, {}},
        {2,
         {191, 237},
         "memory-card minigame",
         3,
         [] { return minigame_memorycard::create(2, minigameHost()); }},
        {3, {633, 323}, "care level, sister", 5, {}},
        {4,
         {336, 396},
         "whack-a-mole minigame",
         6,
         [] { return minigame_whackmole::create(4, minigameHost()); }},
        {5, {215, 551}, "dress-up, sister", 9, {}},
        {6,
         {590, 522},
         "memory-card minigame",
         10,
         [] { return minigame_memorycard::create(6, minigameHost()); }},
        {7, {418, 686}, "care level, hippo", 12, {}},
        {8,
         {136, 770},
         "whack-a-mole minigame",
         14,
         [] { return minigame_whackmole::create(8, minigameHost()); }},
        {9, {523, 756}, "care level, lion", 15, {}},
        {10, {314, 904}, "dress-up, brother", 17, {}},
    }};
    return stations;
}

const StationEntry& mapStation(int number) {
    return mapStations()[static_cast<size_t>(std::clamp(number, 1, 10) - 1)];
}

namespace {
SceneProvider& provider() {
    static SceneProvider p;
    return p;
}
}  // namespace

void setSceneProvider(SceneProvider p) {
    provider() = std::move(p);
}

SceneFactory sceneFor(int station) {
    if (provider()) {
        if (SceneFactory f = provider()(station)) {
            return f;
        }
    }
    return station == 0 ? showSceneFactory() : mapStation(station).nextScene;
}

SceneFactory showSceneFactory() {
    // Empty until the show scene exists; then [] { return scene_show::create(); }.
    return {};
}

}  // namespace journey
