#pragma once

// How every care level ends: the checklist's allDoneCallBack that a level installs.
//
//   ctx.checkList()->allDoneCallBack = care::levelEnding(ctx);
//
// At once "STEP_INDEX" is raised to the level's station (from the host) (never lowered; flushed). 3
// s later the model is saved into the level's saved-look files and the pass popup shows over the
// root layer; its confirm button leads back to the map through the loading scene with an
// interstitial, its other button only closes it (the level's menu still leads to the map).

#include <functional>

#include "care/common/care_context.h"

namespace care {

inline constexpr float kEndingDelay = 3.0f;

std::function<void()> levelEnding(const CareContext& ctx);

// The pass popup over the root layer, whose confirm button goes back to the map with the
// station's advertisement (the second half of the ending, and the care scene's own default
// ending).
void showPassPopup(const CareContext& ctx);

}  // namespace care
