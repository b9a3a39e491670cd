/*
 * Describes the brother's dress-up level as one data record: story opening, background, the
 * pictures that make up the model, its placement, and the bench with its clothing categories.
 * There is no level logic here; the rule slot of configTools is left empty. Model and bench are
 * tied together by tags: a category names the tag of the model row it dresses, so a garment needs
 * a matching tag in both tables. Callers get the record through a cache that is handed the builder
 * function.
 */
#include <array>
#include <optional>

#include "dress/dress_level.h"
#include "dress/dress_level_parts.h"
#include "toolkit/record_cache.h"

namespace {

using dress_parts::category;
using dress_parts::modelRow;
namespace tag = dress_tag;

// Designated initialisers have to follow the order in which DressLevelRecord declares its fields.
// Some model rows belong together and have to move together: the eye whites, the pupils and both
// blink pictures share 301, 674, and the laughing and surprised faces share 311, 588. Coat and
// pants are the garments whose rows end in true, and their categories are the ones that end in
// false; for jacket, shoes, headwear and glasses it is the other way round. Keep the two tables in
// step when adding a garment.
DressLevelRecord buildBrother() {
    return DressLevelRecord{
        .opening = {.music = "sfx/bgs/Level Music.mp3",
                    .storyImage = {"Sketch/10.png"},
                    .storyVoice = "sfx/stories/10.mp3"},
        .bgImage = dress_parts::background("backgrounds/LV10-%d.png"),
        .modelData =
            {
                modelRow("model/brother/projection.png", 246, 94, 0, tag::projection, true),
                modelRow("model/brother/whites.png", 301, 674, 3, tag::eyeWhite, true),
                modelRow("model/brother/pupilla.png", 301, 674, 4, tag::pupilla, true),
                modelRow("model/brother/brother.png", 161, 101, 5, tag::body, true),
                modelRow("model/brother/laugh.png", 311, 588, 6, tag::faceExpressionLaugh, true),
                modelRow("model/brother/surprise.png", 311, 588, 6, tag::faceExpressionSurprise,
                         false),
                modelRow("model/brother/blink animation/1.png", 301, 674, 7, tag::closeEyeHalf,
                         false),
                modelRow("model/brother/blink animation/2.png", 301, 674, 7, tag::closeEye, false),
                modelRow("model/brother/hair.png", 267, 680, 7, tag::hair, true),
                modelRow("model/brother/dressup/glasses/1.png", 281, 593, 10, tag::glasses, false),
                modelRow("model/brother/dressup/shoes/1.png", 264, 96, 11, tag::shoes, false),
                modelRow("model/brother/dressup/headdress/1.png", 213, 326, 18, tag::headwear,
                         false),
                modelRow("model/brother/4.png", 217, 351, 14, tag::coat, true),
                modelRow("model/brother/04.png", 250, 144, 12, tag::pants, true),
                modelRow("model/brother/3.png", 219, 322, 15, tag::jacket, false),
            },
        .modelProperty =
            // On the tablet class raised to stand on the bench (our shoes start at y 96).
        dress_parts::placement({{-60, 0}, {-60, 50}, {-20, 44}}, {0.75f, 0.85f, 0.85f},
                               {{-80, -20}, {-80, 0}, {-10, 0}}, {0.9f, 1, 1}),
        .benchData =
            {
                .itemIconData =
                    {
                        category("LV10/coat/%d.png", 4, "model/brother/dressup/coat/%s.png",
                                 tag::coat, false),
                        category("LV10/pants/%d.png", 4, "model/brother/dressup/pants/%s.png",
                                 tag::pants, false),
                        category("LV10/jacket/%d.png", 4, "model/brother/dressup/jacket/%d.png",
                                 tag::jacket, true),
                        category("LV10/shoes/%d.png", 4, "model/brother/dressup/shoes/%s.png",
                                 tag::shoes, true),
                        category("LV10/headwear/%d.png", 4,
                                 "model/brother/dressup/headdress/%s.png", tag::headwear, true),
                        category("LV10/glasses/%d.png", 4, "model/brother/dressup/glasses/%s.png",
                                 tag::glasses, true),
                    },
                .itemIconPos = dress_parts::itemIconPositions(),
                .typeIconData = dress_parts::typeIcons("LV10/%d.png", "LV10/%d-1.png"),
                .bgData = {.benchPath = "LV10/",
                           .buttonPath = "",
                           .x = 0,
                           .y = 0,
                           .showNextButton = true},
            },
        .beforeSaveImage = {},
        .configTools = dress_parts::configTools({}),
    };
}

}  // namespace

const DressLevelRecord& config_dress_data10() {
    // Being static, the cache is created on the first call and outlives it, which the returned
    // reference depends on.
    static RecordCache<DressLevelRecord> cache;
    // Passing the function, not a finished record, leaves it to the cache when the record is
    // built.
    return cache.get(buildBrother);
}
