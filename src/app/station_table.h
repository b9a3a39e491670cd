#pragma once

// The station table: one row per station of the journey, the one place where every level is
// visible. A row gives the sign's corner on the map, the path point where the car stops, what
// the station opens, the advertisement its ways back to the map ask for, and the file its saved
// look is drawn into. A new station is one row. Start-up hands the table to the map.
//
//   app::installStationTable();            // the map's stations, and the levels they open
//   auto build = app::stationLevel(2);     // the memory-card game of station 2

#include <memory>
#include <vector>

#include "engine/math.h"
#include "screens/station_table.h"
#include "toolkit/level_host.h"

namespace engine {
class Scene;
}

namespace app {

struct StationRow {
    int number;         // 1 to 10, the order of the journey
    engine::Vec2 sign;  // lower-left corner of the station sign, map-layer points
    int pathPoint;      // where the car stops for it
    const char* opens;  // what the station opens, for logs
    std::shared_ptr<engine::Scene> (*open)(const LevelHost& host);
    MapAd mapAd;            // asked for on the ways back to the map
    const char* savedLook;  // the saved look's file in the writable directory; "" for none
};

// Stations 1 to 10, in order.
const std::vector<StationRow>& stationRows();

// The host the level of `station` is built with (0: the show scene's).
LevelHost stationHost(int station);

// The factory of the level of `station` (1 to 10), or of the show scene for 0; empty for any
// other number.
journey::SceneFactory stationLevel(int station);

// Hands the map its stations and the levels they open.
void installStationTable();

}  // namespace app
