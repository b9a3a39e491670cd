/*
 * Describes the sister's level as data and wires up her tools once a scene exists. The record
 * built here holds pictures, positions, layers and sounds, with device-dependent values chosen
 * through pick, and it carries configTools as a plain function, so no scene is touched until that
 * function is called with a CareContext. The five bench tools are then set up in order: the mud
 * and the insects go to shared recipes, the other three to level3_tasks. Tags join the two halves,
 * because the tag given to a row or layer in the record is what the set-up code looks up later.
 */
#include "care/level3/level3_data.h"

#include "care/common/care_checklist.h"
#include "care/common/care_context.h"
#include "care/common/care_recipes.h"
#include "care/common/care_tool.h"
#include "care/common/level_ending.h"
#include "care/common/record_rows.h"
#include "care/level3/level3_tasks.h"
#include "core/value_pickers.h"
#include "toolkit/checklist.h"
#include "toolkit/record_cache.h"

namespace {

using care::benchTool;
using care::modelRow;
using engine::Vec2;
using G::pick;

// The number given to ctx.tool is the tool's place in toolsData.items, counted from 1, and tool n
// also reports task n (3 for the sponge, 5 for the tweezers). Moving an item on the bench
// therefore means changing the numbers here and in level3_tasks.cpp too.
void configTools(const CareContext& ctx) {
    care::layOutDish(ctx, "LV3/16.png");
    care::defineWinkEyes(ctx, care::WinkStyle::BlinkFramesOnly);

    care::eyesFollowTools(ctx);

    care::bindFaceExpressions(ctx, ctx.tool(1), FACE_SURPRISE, FACE_LAUGH);
    level3::configTwigs(ctx);

    care::bindFaceExpressions(ctx, ctx.tool(2), FACE_HATE, FACE_LAUGH);
    level3::configHairDrying(ctx);

    auto sponge = ctx.tool(3);
    care::bindFaceExpressions(ctx, sponge, FACE_SURPRISE, FACE_LAUGH);
    // The mud layer is declared in scratchData with scratchOut true, so rubbing takes it away. The
    // tag has to be the same in both places, or the recipe gets no mud layer to work on.
    care::cleanScratchLayer(ctx, sponge, 3, ctx.scratch(level3_tag::scratchMud),
                            "sfx/tool/soap.mp3", ctx.brushSolid, {});

    care::bindFaceExpressions(ctx, ctx.tool(4), FACE_HATE, FACE_LAUGH);
    level3::configCuts(ctx);

    // Picture numbers and tool numbers cross over here: the tweezers are the fifth item but use
    // LV3/4a.png, while the plaster box is the fourth and uses LV3/5a.png. Go by the item order,
    // not by the file name.
    auto tweezers = ctx.tool(5);
    care::bindFaceExpressions(ctx, tweezers, FACE_HATE, FACE_LAUGH);
    // The count has to agree with the number of positions in xy, four here. LV3/4b-1.png is also
    // named in this tool's benchTool row, so a new picture has to be entered in both places.
    care::pickThingsIntoDish(ctx, tweezers, 5,
                             {.baseTag = level3_tag::insectBase,
                              .count = 4,
                              .z = 16,
                              .xy = {{418, 534}, {326, 585}, {352, 366}, {352, 495}},
                              .animateImages = care::insectAnimations()},
                             200, "LV3/4b-1.png", "LV3/4b-2.png");

    // Without a checklist the tools still work, but nothing is hooked up to end the level.
    if (auto checkList = ctx.checkList()) {
        checkList->allDoneCallBack = care::levelEnding(ctx);
    }
}

// The values in each pick follow the same order of device classes, so read them by column: the
// third class gets LV3/ipad.png at (0, 12), model scale 0.85 and offset (30, -80).
CareRecord build() {
    // In modelData the row of hair/1.png has to stay ahead of the one of 1.png. Both carry
    // level3_tag::hair, and the reverse order would make the dryer change the fringe instead of
    // the hair.
    return {
        .opening = {.music = "sfx/bgs/Level Music.mp3",
                    .storyImage = {"Sketch/3.png"},
                    .storyVoice = "sfx/stories/3.mp3"},
        .bgImage = care::backgroundFor("LV3"),
        .modelProperty = {.isMoveEyes = true,
                          .offset = pick<Vec2>({{-5, -100}, {10, -85}, {30, -80}}),
                          .scale = pick<float>({0.75f, 0.85f, 0.85f})},
        .modelData =
            {
                modelRow("model/sister/projection.png", 240, 64, 0, care_tag::projection),
                modelRow("model/sister/whites.png", 263, 719, 3, care_tag::eyeWhite),
                modelRow("model/sister/pupilla.png", 263, 719, 4, care_tag::pupilla),
                modelRow("model/sister/sister.png", 161, 75, 5, care_tag::body),
                modelRow("model/sister/laugh.png", 265, 650, 6, care_tag::faceExpressionLaugh),
                modelRow("model/sister/surprise.png", 265, 650, 6, care_tag::faceExpressionSurprise,
                         false),
                modelRow("model/sister/doesn't like expression.png", 265, 650, 6,
                         care_tag::faceExpressionHate, false),
                modelRow("model/sister/blink animation/1.png", 263, 719, 7, care_tag::closeEyeHalf,
                         false),
                modelRow("model/sister/blink animation/2.png", 263, 719, 7, care_tag::closeEye,
                         false),
                modelRow("model/sister/hair/1.png", 184, 512, 7, level3_tag::hair),
                modelRow("model/sister/1.png", 235, 459, 8, level3_tag::hair),
                modelRow("model/sister/2.png", 279, 114, 9, level3_tag::pants),
            },
        .toolsData =
            {
                .bgImage = pick<std::string>({"LV3/i4.png", "LV3/i5.png", "LV3/ipad.png"}),
                .bgXY = pick<Vec2>({{0, 0}, {0, 28}, {0, 12}}),
                .items =
                    {
                        benchTool(
                            "LV3/1a.png", "LV3/1b.png", "LV3/1.png",
                            pick<Vec2>({{17, 724}, {19, 808}, {10, 758}}),
                            {.moveOnTouchCenterOffset = {80, -30}, .toolPointLocal = Vec2{50, 50}},
                            /*z=*/2),
                        benchTool("LV3/2a.png", "LV3/2b.png", "LV3/2.png",
                                  pick<Vec2>({{17, 565}, {18, 637}, {10, 584}}),
                                  {.moveOnTouchCenterOffset = {30, -60},
                                   .toolPointLocal = Vec2{33, 125}}),
                        benchTool("LV3/3a.png", "LV3/3b.png", "LV3/3.png",
                                  pick<Vec2>({{17, 385}, {19, 458}, {10, 413}})),
                        benchTool("LV3/5a.png", "LV3/5b.png", "LV3/5.png",
                                  pick<Vec2>({{16, 192}, {18, 246}, {5, 220}}),
                                  {.toolPointLocal = Vec2{36, 33}}),
                        benchTool("LV3/4a.png", "LV3/4b-1.png", "LV3/4.png",
                                  pick<Vec2>({{12, 36}, {14, 80}, {10, 55}}),
                                  {.moveOnTouchCenterOffset = {60, -30},
                                   .toolPointLocal = Vec2{30, 110}}),
                    },
            },
        .checkListData = care::careCheckList("Checklist/girl-2.png", "Checklist/girl.png"),
        .scratchData =
            {
                {.image = "model/sister/spa/mud.png",
                 .scratchOut = true,
                 .x = 268,
                 .y = 180,
                 .z = 10,
                 .tag = level3_tag::scratchMud},
            },
        .clickSounds = {"sfx/Level 3/1 - my hair is so messy.mp3",
                        "sfx/Level 3/3 - time to use the drier.mp3",
                        "sfx/Level 3/5 - that's tickle.mp3", "sfx/Level 3/6 - ouch.mp3",
                        "sfx/Level 3/7 - get off the ugly bugs.mp3"},
        .toolUseDoneSound = {"sfx/Level 1/2 - Great.mp3", "sfx/Level 1/4 - Fantastic.mp3", "",
                             "sfx/Level 1/2 - Great.mp3", "sfx/Level 1/8 - good job.mp3"},
        // The sister's look is not kept: the show scene has no picture of station 3.
        .configTools = configTools,
    };
}

}  // namespace

// The cache is a static local, so it outlives any one scene. Later calls on the same device class
// get the stored record without running build again, so build must not depend on anything that
// changes during play.
const CareRecord& config_treatment_data3() {
    static RecordCache<CareRecord> cache;
    return cache.get(build);
}
