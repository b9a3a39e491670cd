#pragma once

// Builders for the rows every care level record repeats: a sprite of the character and a tool
// of the workbench.
//
//   .modelData = {care::modelRow("model/lion/lion.png", 145, 82, 5, care_tag::body), ...},
//   .items = {care::benchTool("LV9/1a.png", "LV9/1b-1.png", "LV9/1.png", corner,
//                             {.toolPointLocal = engine::Vec2{50, 205}}), ...},

#include "care/common/care_record.h"
#include "toolkit/sprite_layer.h"

namespace care {

// A sprite of the character (not touchable), lower-left corner (x, y) in model coordinates.
inline LayoutRecord modelRow(const char* image, float x, float y, int z, int tag,
                             bool visible = true) {
    return {.cls = layoutClass<SpriteLayer>,
            .image = image,
            .x = x,
            .y = y,
            .z = z,
            .tag = tag,
            .touch = -1,
            .visible = visible};
}

// A bench tool as the care levels have them: shown, touchable, z 3, picked up and centred under
// the finger (plus the given options).
inline ToolRecord benchTool(const char* image, const char* pickup, const char* tip,
                            engine::Vec2 corner, ToolOptions options = {}) {
    options.moveOnTouchAutoCenter = true;
    return {.image = image,
            .pickupStateImage = pickup,
            .tip = tip,
            .x = corner.x,
            .y = corner.y,
            .z = 3,
            .visible = true,
            .touchEnable = true,
            .toolOptions = options};
}

}  // namespace care
