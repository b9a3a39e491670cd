#pragma once

// The ten stations of the journey map and the level each one opens. A level is wired in by
// giving its station's entry a `nextScene` factory in station_table.cpp; a station without one
// still takes the car there, and only logs that its level is not built yet.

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
    int number;              // 1 to 10; also the station's endLocation
    engine::Vec2 corner;     // lower-left corner of the station sign, map-layer points
    const char* level;       // what the station opens, for logs
    int pathPoint;           // where the car stops for it
    SceneFactory nextScene;  // builds the level's scene; empty until the level exists
};

// Stations 1 to 10, in order.
const std::array<StationEntry, 10>& mapStations();
const StationEntry& mapStation(int number);

// The show scene the show area opens once the journey is complete; empty until it exists.
SceneFactory showSceneFactory();

// Station 0 stands for the show scene. A provider, when set, is asked first (harnesses and
// tests put stand-in levels there); an empty answer falls back to the table.
using SceneProvider = std::function<SceneFactory(int station)>;
void setSceneProvider(SceneProvider provider);
// The factory the map uses for a station (1 to 10) or the show scene (0); may be empty.
SceneFactory sceneFor(int station);

}  // namespace journey
