#pragma once

// Level 7 of the journey: the hippo. The record the care scene plays at station 7.
//
//   scene_treatment::create(config_treatment_data7(), host);

#include "care/common/care_record.h"

// The hippo's own tags (the shared ones are in care/common/care_tags.h).
namespace level7_tag {
inline constexpr int ear = 41;
inline constexpr int mud = 68;
inline constexpr int tongueCoat = 69;
inline constexpr int mouthGas = 70;
inline constexpr int scratchBubble = 80;
inline constexpr int yellowTeeth = 82;
inline constexpr int scratchTeethBubble = 83;
// The flies around the head are 141, 142 and 143 on the model.
inline constexpr int fliesBase = 140;
// The particles of the spray and the shower head, on their tool.
inline constexpr int toolParticles = 130;
// The fading copy of the rinsed foam on the model; the shower head on the background layer.
inline constexpr int rinsingFoam = 131;
inline constexpr int showerHead = 132;
}  // namespace level7_tag

// Built once per device class, the first time it is asked for.
const CareRecord& config_treatment_data7();
