#pragma once

// The road of the journey map: the points where the car stands or turns, the legs between
// neighbouring points, and which point belongs to which station. Coordinates are map-layer
// points (the 768 x 1136 park, y up).

#include <array>
#include <optional>
#include <vector>

#include "engine/math.h"

namespace journey {

inline constexpr int kStationCount = 10;
inline constexpr int kPathPointCount = 17;
// Legs 1-16 run forward (leg k: point k -> k + 1), legs 17-32 backward (leg 16 + j:
// point 18 - j -> 17 - j).
inline constexpr int kLegCount = 32;
// The car travels this many map points per second.
inline constexpr float kCarSpeed = 100.0f;

struct PathPoint {
    engine::Vec2 position;  // where the car's centre is placed
    int variant;            // frames of the car at rest: 1 or 2
};

struct Leg {
    int from;  // path point numbers
    int to;
    int variant;                  // 1: "sister-1-%d.png" / "brother-1-%d.png", 2: "...-2-%d"
    std::optional<int> carLevel;  // drawing level the car takes when the leg starts
};

// Point 1 to 17.
const PathPoint& pathPoint(int point);
// Leg 1 to 32.
const Leg& leg(int number);
// The path point of a station; any value outside 1 to 10 maps to point 1.
int stationPathPoint(int station);
// The legs that lead from point a to point b, in driving order (empty when a == b).
std::vector<int> legsBetween(int fromPoint, int toPoint);
// The straight-line length of a leg and the seconds the car takes for it.
float legLength(int number);
float legDuration(int number);

}  // namespace journey
