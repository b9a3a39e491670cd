#pragma once

// Level 1 of the journey: the zebra. The record the care scene plays at station 1.
//
//   scene_treatment::create(config_treatment_data1(), host);

#include "care/common/care_record.h"

// The zebra's own tags (the shared ones are in care/common/care_tags.h).
namespace level1_tag {
inline constexpr int tail = 41;
inline constexpr int dust = 65;
inline constexpr int hurt = 66;
inline constexpr int bandage = 67;
inline constexpr int mouth = 68;
inline constexpr int scratchMud = 80;
inline constexpr int scratchFoam = 81;
}  // namespace level1_tag

// Built once per device class, the first time it is asked for.
const CareRecord& config_treatment_data1();
