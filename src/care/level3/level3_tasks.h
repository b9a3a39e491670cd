#pragma once

// The sister's own tasks: the twigs (tool 1), the hair drying (tool 2) and the cuts (tool 4).
// The mud (tool 3) and the insects (tool 5) are shared recipes. The level's configTools calls
// each after binding the tool's faces:
//
//   care::bindFaceExpressions(ctx, ctx.tool(1), FACE_SURPRISE, FACE_LAUGH);
//   level3::configTwigs(ctx);

#include "care/common/care_context.h"

namespace level3 {

// Task 1: the comb knocks the twigs out of the hair; after the last one has fallen a broom
// sweeps them away.
void configTwigs(const CareContext& ctx);
// Task 2: six passes of the hair dryer over the hair dry it.
void configHairDrying(const CareContext& ctx);
// Task 4: the plaster box on a cut opens the choice of designs; the chosen plaster covers it.
void configCuts(const CareContext& ctx);

}  // namespace level3
