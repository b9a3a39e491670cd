/*
 * Holds the fixed layout of the journey map's park as tables of pictures and positions. Each table
 * is a function-local static, built on the first call and handed out by const reference, so
 * callers share one copy and may keep the reference. The array sizes are also part of the return
 * types in the header, so adding a piece means changing both counts.
 */
#include "screens/map_scenery.h"

#include "core/value_pickers.h"

namespace journey {

MapPlacement mapPlacement() {
    // iOSValue2 takes the phone value first, then the tablet's. At 0.9 the map's 768 points of
    // width become 691.2 on a phone.
    return {G::iOSValue2(0.9f, 1.0f),
            G::iOSValue(engine::Vec2{-70, -10}, engine::Vec2{-70, 50}, engine::Vec2{0, 0})};
}

// The scenery keeps clear of the road and the station signs, inside the part of the park
// that every screen class shows.
const std::array<SceneryPiece, 5>& mapAreas() {
    static const std::array<SceneryPiece, 5> areas{{
        {"map/area1.png", {380, 20}},   // pond
        {"map/area2.png", {10, 250}},   // rocks
        {"map/area3.png", {570, 960}},  // flower meadow
        {"map/area4.png", {10, 580}},   // sand and palm
        {"map/area5.png", {590, 40}},   // hut
    }};
    return areas;
}

const std::array<SceneryPiece, 17>& mapTrees() {
    // A corner may lie outside the map: x = -30 leaves the first 30 points of the picture beyond
    // the left edge.
    static const std::array<SceneryPiece, 17> trees{{
        {"map/tree/01.png", {30, 10}},
        {"map/tree/02.png", {440, 980}},
        {"map/tree/03.png", {150, 960}},
        {"map/tree/04.png", {40, 960}},
        {"map/tree/05.png", {680, 440}},
        {"map/tree/06.png", {710, 630}},
        {"map/tree/07.png", {710, 190}},
        {"map/tree/08.png", {-30, 660}},
        {"map/tree/09.png", {-30, 490}},
        {"map/tree/10.png", {110, 480}},
        {"map/tree/11.png", {710, 880}},
        {"map/tree/12.png", {200, 860}},
        {"map/tree2/01.png", {560, 860}},
        {"map/tree2/02.png", {560, 410}},
        {"map/tree2/03.png", {130, 330}},
        {"map/tree2/04.png", {690, 530}},
        {"map/tree2/05.png", {60, 650}},
    }};
    return trees;
}

const std::array<MapAnimal, 6>& mapAnimals() {
    // The delays are 0.3 seconds apart, so the animals, sharing one 3.3-second cycle, do not move
    // in step. The tiger's folder is spelled "tigger", so a path cannot be derived from the name.
    static const std::array<MapAnimal, 6> animals{{
        {"zebra", "map/zebra/%d.png", {455, 432}, 15, 0.4f},
        {"hippo", "map/hippo/%d.png", {430, 50}, 5, 0.7f},  // in the pond
        {"monkey", "map/monkey/%d.png", {40, 380}, 5, 1.0f},
        {"tiger", "map/tigger/%d.png", {50, 130}, 10, 1.3f},
        {"lion", "map/lion/%d.png", {50, 270}, 5, 1.6f},  // on the rocks
        {"giraffe", "map/giraffe/%d.png", {650, 690}, 10, std::nullopt},
    }};
    return animals;
}

const std::array<MapCloud, 8>& mapClouds() {
    static const std::array<MapCloud, 8> clouds{{
        {"map/cloud/01.png", 120, 130},
        {"map/cloud/02.png", 600, 260},
        {"map/cloud/03.png", 300, 390},
        {"map/cloud/04.png", 680, 520},
        {"map/cloud/05.png", 90, 650},
        {"map/cloud/06.png", 480, 780},
        {"map/cloud/07.png", 220, 900},
        {"map/cloud/08.png", 640, 1010},
    }};
    return clouds;
}

}  // namespace journey
