#pragma once

// Resources preloaded at start-up, by group: images, sound effects and music, in that order.
//
//   const auto& home = config_preload::home();
//   G::loadResources(home.images, home.sounds, home.musics);
//
// Device-dependent entries are chosen on first use, so call these after the device globals are
// loaded.

#include <string>
#include <vector>

struct PreloadGroup {
    std::vector<std::string> images;
    std::vector<std::string> sounds;
    std::vector<std::string> musics;
};

namespace config_preload {

// The common sounds.
const PreloadGroup& global();
// The home screen.
const PreloadGroup& home();

}  // namespace config_preload
