#pragma once

// The hippo's own tasks: the perfume spray with the flies (tool 1), the tooth brushing with the
// cup (tool 2), the tongue scraper (tool 3) and the shower (tool 5); and the yellow teeth that
// come with the laughing face. The level's configTools calls each after binding the tool's
// faces:
//
//   care::bindFaceExpressions(ctx, ctx.tool(1), FACE_LAUGH, FACE_SURPRISE, kEndedWhenDone);
//   level7::configSpray(ctx);

#include "care/common/care_context.h"

namespace level7 {

// The body foam (task 4) is done once less than this share of its layer is clear.
inline constexpr float kBodyFoamThreshold = 0.76f;
// The brushing brings the cup once less than this share of the teeth foam layer is clear.
inline constexpr float kTeethCupThreshold = 0.58f;
// Until then the bar reads (1 - p) / kTeethBarSpan: it stops short of full (about 0.93).
inline constexpr float kTeethBarSpan = 0.45f;

// The yellow teeth show with the laughing face and hide with every other.
void showYellowTeethWhenLaughing(const CareContext& ctx);
// Task 1: the spray reaching the breath cloud blows it away; flies it passes near scatter.
void configSpray(const CareContext& ctx);
// Task 2: brushing foams the teeth; enough foam brings the cup, and the rinse ends the task.
void configTeeth(const CareContext& ctx);
// Task 3: the scraper on the tongue fades the coat away.
void configTongue(const CareContext& ctx);
// Task 5: once the body is foamed (task 4), pressing the shower button rinses it, once.
void configShower(const CareContext& ctx);

}  // namespace level7
