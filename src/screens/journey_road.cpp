/*
 * Answers lookups on the map's road, held as 17 points and 32 one-way legs. The leg table is
 * derived from one row per pair of neighbouring points, which keeps both directions of a stretch
 * together. A caller turns stations into points, asks for the legs between them, then reads each
 * leg's ends, frames, level and duration.
 */
#include "screens/journey_road.h"

#include <algorithm>

#include "screens/station_table.h"

namespace journey {
namespace {

constexpr std::array<PathPoint, kPathPointCount> kPathPoints{{
    {{245, 106}, 1},
    {{192, 169}, 1},
    {{296, 249}, 2},
    {{598, 244}, 2},
    {{614, 373}, 1},
    {{434, 388}, 1},
    {{271, 430}, 1},
    {{317, 529}, 1},
    {{328, 593}, 2},
    {{567, 586}, 2},
    {{597, 683}, 1},
    {{526, 697}, 1},
    {{274, 744}, 1},
    {{261, 815}, 2},
    {{506, 830}, 2},
    {{524, 915}, 1},
    {{431, 942}, 1},
}};

// One row per pair of neighbouring points k and k + 1: the frame variant and car level of the
// forward leg (k -> k + 1) and of the backward leg (k + 1 -> k).
struct RoadPiece {
    int forwardVariant;
    std::optional<int> forwardLevel;
    int backwardVariant;
    std::optional<int> backwardLevel;
};
constexpr std::optional<int> kSame = std::nullopt;
// Row order is the numbering, so moving a row changes which legs it feeds. Row 5-6 gives leg 5 the
// level 6 and leg 28, the same stretch driven back, the level 50.
const std::array<RoadPiece, kPathPointCount - 1> kRoadPieces{{
    /* 1-2   */ {1, kSame, 2, kSame},
    /* 2-3   */ {2, kSame, 1, kSame},
    /* 3-4   */ {2, 11, 1, 11},
    /* 4-5   */ {2, 50, 1, 50},
    /* 5-6   */ {1, 6, 2, 50},
    /* 6-7   */ {1, kSame, 2, 6},
    /* 7-8   */ {1, kSame, 1, kSame},
    /* 8-9   */ {1, 50, 1, kSame},
    /* 9-10  */ {2, kSame, 1, 50},
    /* 10-11 */ {2, kSame, 2, kSame},
    /* 11-12 */ {1, 6, 2, 6},
    /* 12-13 */ {1, 50, 2, 50},
    /* 13-14 */ {1, kSame, 1, kSame},
    /* 14-15 */ {2, kSame, 1, kSame},
    /* 15-16 */ {2, kSame, 2, kSame},
    /* 16-17 */ {1, kSame, 2, kSame},
}};

std::array<Leg, kLegCount> makeLegs() {
    std::array<Leg, kLegCount> legs{};
    for (int k = 1; k < kPathPointCount; ++k) {
        const RoadPiece& piece = kRoadPieces[static_cast<size_t>(k - 1)];
        legs[static_cast<size_t>(k - 1)] = {k, k + 1, piece.forwardVariant, piece.forwardLevel};
        // The backward leg from k + 1 to k is leg 33 - k.
        legs[static_cast<size_t>(32 - k)] = {k + 1, k, piece.backwardVariant, piece.backwardLevel};
    }
    return legs;
}

// Built on the first call and kept, so the references leg() hands out stay valid.
const std::array<Leg, kLegCount>& legs() {
    static const std::array<Leg, kLegCount> table = makeLegs();
    return table;
}

}  // namespace

// Out-of-range numbers are clamped: 0 reads as point 1, 20 as point 17.
const PathPoint& pathPoint(int point) {
    return kPathPoints[static_cast<size_t>(std::clamp(point, 1, kPathPointCount) - 1)];
}

const Leg& leg(int number) {
    return legs()[static_cast<size_t>(std::clamp(number, 1, kLegCount) - 1)];
}

int stationPathPoint(int station) {
    if (station < 1 || station > kStationCount ||
        station > static_cast<int>(mapStations().size())) {
        return 1;
    }
    return mapStations()[static_cast<size_t>(station - 1)].pathPoint;
}

std::vector<int> legsBetween(int fromPoint, int toPoint) {
    std::vector<int> out;
    if (fromPoint < toPoint) {
        for (int k = fromPoint; k < toPoint; ++k) {
            out.push_back(k);
        }
    } else {
        // The backward leg leaving point p is number 34 - p. From 5 to 3 this gives 29 (5 to 4)
        // and 30 (4 to 3); equal points give nothing.
        for (int k = 34 - fromPoint; k <= 33 - toPoint; ++k) {
            out.push_back(k);
        }
    }
    return out;
}

float legLength(int number) {
    const Leg& l = leg(number);
    return pathPoint(l.from).position.distance(pathPoint(l.to).position);
}

// Leg 1 is about 82 points long, so it takes about 0.82 s.
float legDuration(int number) {
    return legLength(number) / kCarSpeed;
}

}  // namespace journey
