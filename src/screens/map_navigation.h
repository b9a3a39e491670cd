#pragma once

// How the journey map leaves for another scene: always through the loading scene.

#include <optional>
#include <string>

#include "screens/station_table.h"

namespace map_navigation {

// Replaces the running scene with a loading scene that builds `next`, asking for the
// advertisement `adType` when given, through a fade of `fadeSeconds` (0: no fade).
void leaveThroughLoading(const journey::SceneFactory& next, std::optional<std::string> adType,
                         float fadeSeconds);

// The home scene's factory.
journey::SceneFactory homeScene();

}  // namespace map_navigation
