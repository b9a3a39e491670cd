#include "screens/station_table.h"

#include <algorithm>

namespace journey {

const std::array<StationEntry, 10>& mapStations() {
    // Each level's issue wires its factory here, e.g.
    //   [] { return scene_treatment::create(config_treatment_data1()); }
    static const std::array<StationEntry, 10> stations{{
        {1, {275, 36}, "care level, zebra", 1, {}},
        {2, {191, 237}, "memory-card minigame", 3, {}},
        {3, {633, 323}, "care level, sister", 5, {}},
        {4, {336, 396}, "whack-a-mole minigame", 6, {}},
        {5, {215, 551}, "dress-up, sister", 9, {}},
        {6, {590, 522}, "memory-card minigame", 10, {}},
        {7, {418, 686}, "care level, hippo", 12, {}},
        {8, {136, 770}, "whack-a-mole minigame", 14, {}},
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
    // The show scene's issue returns [] { return scene_show::create(); } here.
    return {};
}

}  // namespace journey
