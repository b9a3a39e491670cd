#pragma once

// Level 3 of the journey: the sister. The record the care scene plays at station 3.
//
//   scene_treatment::create(config_treatment_data3(), host);

#include "care/common/care_record.h"

// The sister's own tags (the shared ones are in care/common/care_tags.h).
namespace level3_tag {
// Two sprites carry it: the hair (found first, the one the dryer changes) and the fringe.
inline constexpr int hair = 56;
inline constexpr int pants = 58;
inline constexpr int scratchMud = 80;
// Twig i, insect i and cut i carry base + i; the plaster of cut i carries plasterBase + i.
inline constexpr int twigBase = 1100;
inline constexpr int insectBase = 1200;
inline constexpr int cutBase = 1300;
inline constexpr int plasterBase = 1400;
}  // namespace level3_tag

// Built once per device class, the first time it is asked for.
const CareRecord& config_treatment_data3();
