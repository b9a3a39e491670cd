#pragma once

// What each station of the journey map opens: the app's table of levels, the one place where
// every level is visible. Start-up hands it to the map.
//
//   app::installStationLevels();            // the map's stations now build their levels
//   auto build = app::stationLevel(2);      // the memory-card game of station 2

#include "screens/station_table.h"

namespace app {

// The factory of the level of `station` (1 to 10), or of the show scene for 0; empty while
// that level is not built.
journey::SceneFactory stationLevel(int station);

// Makes the journey map open the levels of this table.
void installStationLevels();

}  // namespace app
