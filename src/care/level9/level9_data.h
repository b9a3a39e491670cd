#pragma once

// Level 9 of the journey: the lion. The record the care scene plays at station 9.
//
//   scene_treatment::create(config_treatment_data9(), host);

#include "care/common/care_record.h"

// The lion's own tags (the shared ones are in care/common/care_tags.h).
namespace level9_tag {
inline constexpr int tail = 41;
inline constexpr int fur = 66;
inline constexpr int stump = 67;
inline constexpr int scratchBruise = 80;
// Vine i has tag vineBase + i, insect i insectBase + i, on the model.
inline constexpr int vineBase = 1100;
inline constexpr int insectBase = 1200;
}  // namespace level9_tag

// Built once per device class, the first time it is asked for.
const CareRecord& config_treatment_data9();
