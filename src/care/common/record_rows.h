#pragma once

// Builders for the rows every care level record repeats: a sprite of the character and a tool
// of the workbench.
//
//   .modelData = {care::modelRow("model/lion/lion.png", 145, 82, 5, care_tag::body), ...},
//   .items = {care::benchTool("LV9/1a.png", "LV9/1b-1.png", "LV9/1.png", corner,
//                             {.toolPointLocal = engine::Vec2{50, 205}}),
//              care::benchStand("LV1/1a-1.png", spongeCorner), ...},

#include "care/common/care_record.h"
#include "toolkit/model_row.h"

namespace care {

// A sprite of the character (toolkit/model_row.h).
using ::modelRow;

// A bench tool as the care levels have them: shown, touchable, picked up and centred under the
// finger (plus the given options), at z 3 unless given another.
inline ToolRecord benchTool(const char* image, const char* pickup, const char* tip,
                            engine::Vec2 corner, ToolOptions options = {}, int z = 3) {
    options.moveOnTouchAutoCenter = true;
    return {.image = image,
            .pickupStateImage = pickup,
            .tip = tip,
            .x = corner.x,
            .y = corner.y,
            .z = z,
            .visible = true,
            .touchEnable = true,
            .toolOptions = options};
}

// The stand a bench tool rests on: shown at the tool's corner just under it (z 2), neither
// touchable nor carried.
inline ToolRecord benchStand(const char* image, engine::Vec2 corner) {
    return {.image = image,
            .x = corner.x,
            .y = corner.y,
            .z = 2,
            .visible = true,
            .touchEnable = false,
            .toolOptions = {.canPickUp = false}};
}

}  // namespace care
