#pragma once

// The zebra's own tasks: the rinse (tool 2), the plaster (tool 4) and the carrot (tool 5).
// The level's configTools calls each after binding the tool's faces:
//
//   care::bindFaceExpressions(ctx, ctx.tool(2), FACE_HATE, FACE_SURPRISE);
//   level1::configRinse(ctx);

#include "care/common/care_context.h"

namespace level1 {

// The foam's share of the layer the foaming leaves at most; the rinse counts from it.
inline constexpr float kFoamThreshold = 0.708f;

// Task 2: the shower washes the foam off; it counts only once the foaming (task 1) is done.
void configRinse(const CareContext& ctx);
// Task 4: the plaster box on the bruise opens the choice of designs; the plaster goes on.
void configPlaster(const CareContext& ctx);
// Task 5: the carrot at the mouth is eaten in two bites.
void configCarrot(const CareContext& ctx);

}  // namespace level1
