#pragma once

// The map's view of the ten stations: where each sign stands, where the car stops for it, and
// how it is named in logs. The rows, and what each station opens, are the app's station table,
// handed to the map at start-up; harnesses and tests hand the map stand-in scenes. A station
// without a scene still takes the car there, and only logs that its level is not built yet.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {
class Scene;
}

namespace journey {

using SceneFactory = std::function<std::shared_ptr<engine::Scene>()>;

struct StationEntry {
    int number;           // 1 to 10
    engine::Vec2 corner;  // lower-left corner of the station sign, map-layer points
    const char* level;    // what the station opens, for logs
    int pathPoint;        // where the car stops for it
};

// Stations 1 to 10, in order, as the app handed them over.
void setStations(std::vector<StationEntry> stations);
const std::vector<StationEntry>& mapStations();
// The station `number` (clamped to the table); a blank row while no table is installed.
const StationEntry& mapStation(int number);

// Station 0 stands for the show scene, which the show area opens once the journey is complete.
using SceneProvider = std::function<SceneFactory(int station)>;
void setSceneProvider(SceneProvider provider);
// The factory the map uses for a station (1 to 10) or the show scene (0); may be empty.
SceneFactory sceneFor(int station);

}  // namespace journey
