#pragma once

// The sparkles that burst over a cared-for character, a new garment and the show, as the
// particle file of the device class (the tablet's are larger):
//
//   auto sparkles = engine::ParticleSystem::create(sparkleParticles());

#include <string>

#include "core/value_pickers.h"

inline std::string sparkleParticles() {
    return G::iOSValue2<std::string>("particles/dressblink.plist",
                                     "particles/dressblink-ipad.plist");
}
