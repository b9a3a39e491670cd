#pragma once

// The layout row of one still sprite of a level's character (the "model"): a SpriteLayer of
// the picture at its lower-left corner (x, y) in model coordinates, not touchable. The care
// and dress-up records list their characters with it:
//
//   .modelData = {modelRow("model/lion/lion.png", 145, 82, 5, care_tag::body),
//                 modelRow("model/lion/laugh.png", 278, 495, 6, care_tag::faceExpressionLaugh),
//                 modelRow("model/lion/surprise.png", 278, 495, 6, surprise, false), ...},

#include "toolkit/layout_record.h"
#include "toolkit/sprite_layer.h"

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
