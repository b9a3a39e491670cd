#pragma once

// Where the journey map's scenery stands: the park layer on each screen class, the areas, the
// trees, the animals and the clouds. Positions are lower-left corners in map-layer points.

#include <array>
#include <optional>

#include "engine/math.h"

namespace journey {

inline constexpr float kMapWidth = 768.0f;
inline constexpr float kMapHeight = 1136.0f;

// The park layer on the running screen class: its scale and its lower-left corner.
struct MapPlacement {
    float scale;
    engine::Vec2 corner;
};
MapPlacement mapPlacement();

struct SceneryPiece {
    const char* image;
    engine::Vec2 corner;
};

// Areas 1 to 5 (the show area, area 6, is a button of its own).
const std::array<SceneryPiece, 5>& mapAreas();
inline constexpr const char* kShowAreaImage = "map/area6.png";
// (30, 786) moved 6 points right, the tent drawn 6 points further left in its picture: the tent
// stands where it did, and its box (the touch area) stays on the phones' screens.
inline constexpr engine::Vec2 kShowAreaCorner{36, 786};

// Twelve trees "map/tree/NN.png" and five "map/tree2/NN.png".
const std::array<SceneryPiece, 17>& mapTrees();

struct MapAnimal {
    const char* name;
    const char* frameFormat;  // "%d" is the frame number, 1 to 3
    engine::Vec2 corner;
    int level;                       // drawing level in the park layer
    std::optional<float> idleDelay;  // seconds after entering; none: frame 1 only
};
const std::array<MapAnimal, 6>& mapAnimals();
// The idle animation: frame 1, 2 and 3 for these many seconds, for ever.
inline constexpr std::array<float, 3> kIdleFrameSeconds{3.0f, 0.1f, 0.2f};

// Clouds: a picture, its fixed height (centre y) and its first x.
struct MapCloud {
    const char* image;
    float x;
    float y;
};
const std::array<MapCloud, 8>& mapClouds();
inline constexpr float kCloudSpeed = 10.0f;  // points per second
inline constexpr float kCloudPause = 0.5f;   // seconds between two drifts
inline constexpr int kCloudMinX = 1;
inline constexpr int kCloudMaxX = static_cast<int>(kMapWidth);

}  // namespace journey
