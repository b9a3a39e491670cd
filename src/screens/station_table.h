#pragma once

// The ten stations of the journey map. What each station opens is not the map's business: the
// app hands the map a scene provider at start-up (its table of levels), and harnesses and tests
// hand it stand-ins. A station without a scene still takes the car there, and only logs that
// its level is not built yet.

#include <array>
#include <functional>
#include <memory>

#include "engine/math.h"

namespace engine {
class Scene;
}

namespace journey {

using SceneFactory = std::function<std::shared_ptr<engine::Scene>()>;

struct StationEntry {
    int number;           // 1 to 10; also the station's endLocation
    engine::Vec2 corner;  // lower-left corner of the station sign, map-layer points
    const char* level;    // what the station opens, for logs
    int pathPoint;        // where the car stops for it
};

// Stations 1 to 10, in order.
const std::array<StationEntry, 10>& mapStations();
const StationEntry& mapStation(int number);

// Station 0 stands for the show scene, which the show area opens once the journey is complete.
using SceneProvider = std::function<SceneFactory(int station)>;
void setSceneProvider(SceneProvider provider);
// The factory the map uses for a station (1 to 10) or the show scene (0); may be empty.
SceneFactory sceneFor(int station);

}  // namespace journey
