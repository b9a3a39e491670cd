#pragma once

// The loading scene's pictures and the place of its progress bar, by studio, orientation and
// device class.

#include <string>

#include "engine/math.h"

struct LoadingArt {
    std::string background;
    std::string barFrame;
    std::string barFill;
};

// The studio codes that have loading art.
bool isKnownLoadingStudio(const std::string& studio);

// Pictures for the studio ("ZEP" or "NOX") and orientation on the current device class.
LoadingArt loadingArtFor(const std::string& studio, bool landscape);

// Lower-left corner of the bar frame for the studio and orientation on the current device class.
engine::Vec2 loadingBarPositionFor(const std::string& studio, bool landscape);
