/*
 * Describes the zebra level as a record and wires its behaviour. build gathers pictures, places,
 * sounds and scratch layers for the device class in use, and passes configTools along inside the
 * record. The two halves meet through numbers and tags: ctx.tool(1) to ctx.tool(5) are the bench
 * items in their order, and model parts and scratch layers are found by level1_tag. Tools 2, 4 and
 * 5 get their special behaviour from the level1 functions.
 */
#include "care/level1/level1_data.h"

#include "care/common/care_checklist.h"
#include "care/common/care_context.h"
#include "care/common/care_recipes.h"
#include "care/common/care_tool.h"
#include "care/common/level_ending.h"
#include "care/common/record_rows.h"
#include "care/level1/level1_tasks.h"
#include "core/value_pickers.h"
#include "toolkit/checklist.h"
#include "toolkit/record_cache.h"

namespace {

using care::benchStand;
using care::benchTool;
using care::modelRow;
using engine::Vec2;
using G::pick;

// Shared by the two sponges, tools 1 and 3.
constexpr const char* kSoapLoop = "sfx/tool/soap.mp3";

// Looks everything up through ctx and keeps no state between calls, so it can be run again on a
// fresh set of nodes. The tasks are linked: tool 1 lays the foam that tool 2 rinses off.
void configTools(const CareContext& ctx) {
    care::layOutDish(ctx, "spa/dish.png");
    care::defineWinkEyes(ctx, care::WinkStyle::OpenEyeSprite);
    care::startIdleAnimation(ctx, "model/zebra/tail animation/%d.png", 4, 0.2f, {521, 261},
                             level1_tag::tail);

    care::eyesFollowTools(ctx);

    auto sponge = ctx.tool(1);
    care::bindFaceExpressions(ctx, sponge, FACE_HATE, FACE_LAUGH);
    care::paintScratchLayer(ctx, sponge, 1, ctx.scratch(level1_tag::scratchFoam),
                            level1::kFoamThreshold, kSoapLoop, ctx.brushSolidMedium, [ctx] {
                                // The dust (z 8) is hidden beneath the foam (z 10), so rinsing the
                                // foam off later uncovers a zebra without dust.
                                if (auto dust = ctx.modelPart(level1_tag::dust)) {
                                    dust->setVisible(false);
                                }
                            });

    care::bindFaceExpressions(ctx, ctx.tool(2), FACE_HATE, FACE_SURPRISE);
    level1::configRinse(ctx);

    auto mudSponge = ctx.tool(3);
    care::bindFaceExpressions(ctx, mudSponge, FACE_SURPRISE, FACE_LAUGH);
    // No extra step is passed for the end: the mud is the scratch layer itself, so rubbing it away
    // leaves no separate picture to hide, unlike the dust.
    care::cleanScratchLayer(ctx, mudSponge, 3, ctx.scratch(level1_tag::scratchMud), kSoapLoop,
                            ctx.brushSolid, {});

    level1::configPlaster(ctx);
    level1::configCarrot(ctx);

    if (auto checkList = ctx.checkList()) {
        // The ending hangs on the checklist; without one, this level would have none.
        checkList->allDoneCallBack = care::levelEnding(ctx);
    }
}

// Each pick lists one value per device class, so the class must be settled before this runs. For
// the second class the sponge corner is (11, 812), the model offset (10, -85) and its scale 0.9.
CareRecord build() {
    // Sponge (z 3) and stand (z 2) share this corner, so they stay together when it changes. The
    // stand is the last of the items: placed earlier, it would shift the tool numbers that
    // configTools uses.
    const Vec2 spongeCorner = pick<Vec2>({{9, 700}, {11, 812}, {10, 714}});
    // In the model, z decides what covers what: eye white 3, pupil 4, body 5, faces 6, mouth 7,
    // dust 8, bruise 9, mud and foam 10. The faces and the mouth share the corner (134, 471), so
    // they replace one another by being shown and hidden, without moving.
    return {
        .opening = {.music = "sfx/bgs/Level Music.mp3",
                    .storyImage = {"Sketch/1.png"},
                    .storyVoice = "sfx/stories/1.mp3"},
        .bgImage = care::backgroundFor("LV1"),
        .modelProperty = {.isMoveEyes = true,
                          .offset = pick<Vec2>({{-5, -100}, {10, -85}, {30, -50}}),
                          .scale = pick<float>({0.8f, 0.9f, 1.0f})},
        .modelData =
            {
                modelRow("model/zebra/projection.png", 185, 165, 0, care_tag::projection),
                modelRow("model/zebra/whites.png", 188, 687, 3, care_tag::eyeWhite),
                modelRow("model/zebra/pupilla.png", 188, 687, 4, care_tag::pupilla),
                modelRow("model/zebra/zebra.png", 125, 188, 5, care_tag::body),
                modelRow("model/zebra/laugh.png", 134, 471, 6, care_tag::faceExpressionLaugh),
                modelRow("model/zebra/surprise.png", 134, 471, 6, care_tag::faceExpressionSurprise,
                         false),
                modelRow("model/zebra/do not like.png", 134, 471, 6, care_tag::faceExpressionHate,
                         false),
                modelRow("model/zebra/mouth animation/1.png", 134, 471, 7, level1_tag::mouth,
                         false),
                modelRow("model/zebra/blink animation/1.png", 188, 687, 5, care_tag::openEye),
                modelRow("model/zebra/blink animation/2.png", 188, 687, 5, care_tag::closeEyeHalf,
                         false),
                modelRow("model/zebra/blink animation/3.png", 188, 687, 5, care_tag::closeEye,
                         false),
                modelRow("model/zebra/spa/dust.png", 139, 198, 8, level1_tag::dust),
                modelRow("model/zebra/spa/bruise.png", 465, 288, 9, level1_tag::hurt),
            },
        .toolsData =
            {
                .bgImage = pick<std::string>({"LV1/i4.png", "LV1/i5.png", "LV1/ipad.png"}),
                .bgXY = {0, 0},
                .items =
                    {
                        benchTool("LV1/1a-2.png", "LV1/1b.png", "LV1/1.png", spongeCorner),
                        // No drag bounds: the held shower (240 x 2000) is taller than the
                        // bounds the data gave it (1700 / 1900 / 2000 high), which would pin
                        // it in place; it may be dragged anywhere and glides back.
                        benchTool("LV1/2a.png", "LV1/2b.png", "LV1/2.png",
                                  pick<Vec2>({{18, 530}, {18, 610}, {17, 552}}),
                                  {.moveOnTouchCenterOffset = {25, 250},
                                   .toolPointLocal = Vec2{144, 1016}}),
                        benchTool("LV1/3a.png", "LV1/3b.png", "LV1/3.png",
                                  pick<Vec2>({{12, 356}, {12, 446}, {7, 382}}),
                                  {.toolPointLocal = Vec2{100, 120}}),
                        benchTool("LV1/4a.png", "LV1/4b.png", "LV1/4.png",
                                  pick<Vec2>({{10, 202}, {8, 276}, {11, 211}}),
                                  {.toolPointLocal = Vec2{36, 33}}),
                        benchTool("LV1/5a.png", "LV1/5b-1.png", "LV1/5.png",
                                  pick<Vec2>({{6, 26}, {4, 100}, {8, 41}}),
                                  {.toolPointLocal = Vec2{137, 206}}),
                        // The stand under the soap sponge.
                        benchStand("LV1/1a-1.png", spongeCorner),
                    },
            },
        .checkListData =
            care::careCheckList("Checklist/zebra-2.png", "Checklist/zebra.png", {1, 2, 3, 5, 4}),
        .scratchData =
            {
                {.image = "model/zebra/spa/mud.png",
                 .scratchOut = true,
                 .x = 139,
                 .y = 198,
                 .z = 10,
                 .tag = level1_tag::scratchMud},
                {.image = "model/zebra/spa/foam dust.png",
                 .scratchOut = false,
                 .x = 139,
                 .y = 198,
                 .z = 10,
                 .tag = level1_tag::scratchFoam},
            },
        .clickSounds = {"sfx/Level 1/1 - Wow bubbles.mp3", "", "sfx/Level 1/3 - eww.mp3", "",
                        "sfx/Level 1/5 - looks hurt"},
        .toolUseDoneSound = {"sfx/Level 1/2 - good job.mp3", "sfx/Level 1/8 - nice.mp3",
                             "sfx/Level 1/4 - Fantastic.mp3", "sfx/Level 1/6 - awesome.mp3",
                             "sfx/Level 1/8 - nice.mp3"},
        .configTools = configTools,
    };
}

}  // namespace

const CareRecord& config_treatment_data1() {
    // A function-local static lasts for the rest of the run, so the reference outlives the scene,
    // as scene_treatment::create requires.
    static RecordCache<CareRecord> cache;
    return cache.get(build);
}
