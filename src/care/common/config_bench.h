#pragma once

// The care workbench builder: the bench picture on the left of the care scene and the level's
// tools on it, each picked up, dragged onto the character and let go.
//
//   auto bench = config_bench::createSpaBench(record.toolsData, record.clickSounds);
//   bench->getTool(1, 3);   // tool 3 (child tag SpaBench::kToolTagBase + 3), a CareTool
//
// While it builds, the class-wide button touch sound is "sfx/tool/tool began.mp3"; a tool's
// touch plays entry n - 1 of clickSounds (when there is one) and shows its hint, its release
// shrinks the hint and plays "sfx/tool/tool end.mp3". A tool cannot be taken again within 0.5 s
// of being let go.

#include <memory>
#include <string>
#include <vector>

#include "care/common/care_record.h"
#include "toolkit/toolkit_tags.h"

class SpaBench;

namespace config_bench {

inline constexpr const char* kToolBeganSound = "sfx/tool/tool began.mp3";
inline constexpr const char* kToolEndSound = "sfx/tool/tool end.mp3";
inline constexpr float kToolRetouchInterval = 0.5f;
inline constexpr int kBenchPictureTag = toolkit_tag::benchPicture;
inline constexpr int kHintZ = 1000;

std::shared_ptr<SpaBench> createSpaBench(const WorkbenchRecord& toolsData,
                                         const std::vector<std::string>& clickSounds);

}  // namespace config_bench
