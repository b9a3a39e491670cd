#pragma once

// The care scene, on which all four care levels are played:
//
//   auto scene = scene_treatment::create(config_treatment_data1(), host);
//
// Background with progress bar, the character with its scratch layers, the workbench, the care
// menu and the checklist, all from the record; the record's configTools wires the level's own
// behaviour each time the scene is entered. The host gives progress and the way to the map.

#include <memory>

#include "care/common/care_record.h"
#include "toolkit/level_host.h"

namespace engine {
class Scene;
}

namespace scene_treatment {

// The record must outlive the scene (level records are built once and never freed).
std::shared_ptr<engine::Scene> create(const CareRecord& record, const LevelHost& host);

}  // namespace scene_treatment
