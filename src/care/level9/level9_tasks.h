#pragma once

// The lion's own tasks: the stump that the axe chops first (tool 2) and that locks the other
// tools until then, the vines the scissors cut one at a time (tool 1) and the mane the comb
// tidies in nine passes (tool 5). The level's configTools sets the stump up first:
//
//   const auto chopping = level9::configStump(ctx);
//   level9::lockUntilChopped(ctx, ctx.tool(1), chopping);
//   level9::configVines(ctx);

#include <memory>

#include "care/common/care_context.h"

namespace level9 {

// The chop area over the stump, in model coordinates.
inline constexpr float kChopX = 200.0f;
inline constexpr float kChopY = 500.0f;
inline constexpr float kChopWidth = 400.0f;
inline constexpr float kChopHeight = 350.0f;
// The whole chop, from the axe's first touch of the area to task 2's tick.
inline constexpr float kChopSeconds = 4.8f;
// A vine's cut, during which the scissors cut nothing else, and the wait after the last one.
inline constexpr float kCutSeconds = 0.4f;
inline constexpr float kLastVineWaitSeconds = 1.0f;
inline constexpr int kVineCount = 5;
// Passes of the comb through the mane.
inline constexpr int kCombPasses = 9;

// Task 2: the axe, dragged into the chop area, chops the stump away. The result is true while
// the chop runs.
std::shared_ptr<const bool> configStump(const CareContext& ctx);
// Until the axe's task is done, touching the tool only bounces the axe (which keeps still while
// it chops).
void lockUntilChopped(const CareContext& ctx, const std::shared_ptr<CareTool>& tool,
                      std::shared_ptr<const bool> chopping);
// Task 1: the scissors cut the five vines, one at a time.
void configVines(const CareContext& ctx);
// Task 5: nine passes of the comb through the mane; at the ninth it is gone.
void configMane(const CareContext& ctx);

}  // namespace level9
