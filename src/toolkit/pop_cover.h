#pragma once

// The pop-up cover: a full-screen picture made once at start-up and kept for the whole run
// (the resume cover shows it while it waits for an interstitial).

#include <memory>

class SpriteLayer;

namespace G {

inline std::shared_ptr<SpriteLayer> popBG;

}  // namespace G
