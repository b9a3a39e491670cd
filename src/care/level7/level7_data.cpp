/*
 * Describes the hippo's level as data and connects its tools to their tasks when the scene is
 * ready. The record lists the model's layers, the bench, two foam layers that start unpainted, and
 * the sounds, and it keeps configTools as a function to be called later with a CareContext. That
 * function prepares the eyes, ear and teeth first, then goes through the tools in order, handing
 * the body foam to a shared painting recipe and the rest to level7_tasks. The foam and mud belong
 * together: they share one position, and the mud is hidden by the foaming step.
 */
#include "care/level7/level7_data.h"

#include "care/common/care_checklist.h"
#include "care/common/care_context.h"
#include "care/common/care_recipes.h"
#include "care/common/care_tool.h"
#include "care/common/level_ending.h"
#include "care/common/model_layer.h"
#include "care/common/record_rows.h"
#include "care/level7/level7_tasks.h"
#include "core/value_pickers.h"
#include "toolkit/checklist.h"
#include "toolkit/record_cache.h"

namespace {

using engine::Vec2;
using G::pick;

// Tools are numbered by their place in toolsData.items, starting at 1, and the number passed to a
// recipe is that of the task, as with 4 for the sponge. Reordering the bench means renumbering the
// calls here.
void configTools(const CareContext& ctx) {
    care::layOutDish(ctx, "LV3/16.png");
    care::defineWinkEyes(ctx, care::WinkStyle::BlinkFramesOnly);
    care::eyesFollowTools(ctx);
    care::startIdleAnimation(ctx, "model/hippo/ear Animation/%d.png", 3, 0.4f, {375, 825},
                             level7_tag::ear);
    // This concerns the yellow teeth row of the model, which lies at z 8, in front of the faces at
    // 6. A face drawn without an open mouth would otherwise have the teeth showing on top of it.
    level7::showYellowTeethWhenLaughing(ctx);

    // The faces of this level: the ended one only once the tool's task is done.
    constexpr bool kEndedWhenDone = true;
    care::bindFaceExpressions(ctx, ctx.tool(1), FACE_LAUGH, FACE_SURPRISE, kEndedWhenDone);
    level7::configSpray(ctx);

    care::bindFaceExpressions(ctx, ctx.tool(2), FACE_LAUGH, FACE_SURPRISE, kEndedWhenDone);
    level7::configTeeth(ctx);

    // Unlike the other four tools, the third gets no faces bound here.
    level7::configTongue(ctx);

    auto sponge = ctx.tool(4);
    care::bindFaceExpressions(ctx, sponge, FACE_HATE, FACE_LAUGH, kEndedWhenDone);
    // The foam layer has scratchOut false, so rubbing adds to it instead of taking it away, the
    // reverse of the sister's mud. The threshold comes from level7_tasks.h, where the other tasks
    // of the level can use the same value.
    care::paintScratchLayer(ctx, sponge, 4, ctx.scratch(level7_tag::scratchBubble),
                            level7::kBodyFoamThreshold, "sfx/tool/soap.mp3", ctx.brushSolidMedium,
                            [ctx] {
                                // The mud picture sits at (222, 147), just where the foam layer
                                // does. Hiding it from the foaming step means that taking the foam
                                // away later does not bring the mud back into view.
                                if (auto mud = ctx.modelPart(level7_tag::mud)) {
                                    mud->setVisible(false);
                                }
                            });

    care::bindFaceExpressions(ctx, ctx.tool(5), FACE_SURPRISE, FACE_LAUGH, kEndedWhenDone);
    level7::configShower(ctx);

    // The ending hangs on the checklist alone; if the context has none, the tools are still set up
    // but no ending is hooked in.
    if (auto checkList = ctx.checkList()) {
        checkList->allDoneCallBack = care::levelEnding(ctx);
    }
}

// Each pick lists its values in one order of device classes. The third class, for example,
// combines LV7/ipad.png with scale 1.0 and offset (30, -40), so a changed value has to go in the
// matching column.
CareRecord build() {
    // Chosen once for both the sponge and its stand, so the two cannot drift apart: on the third
    // class both go to (11, 211). The stand comes sixth in the items, after the five tools, which
    // leaves their numbers and the order of their sounds alone.
    const Vec2 spongeCorner = pick<Vec2>({{10, 202}, {8, 276}, {11, 211}});
    // The z values decide what covers what around the mouth: yellow teeth at 8, their foam at 10
    // on the same spot (303, 557), the tongue's coat at 12 and the mouth gas at 13. The shower
    // button picks x and y separately, so its columns must also match: (6, 26), (4, 100) and (8,
    // 41).
    return {
        .opening = {.music = "sfx/bgs/Level Music.mp3",
                    .storyImage = {"Sketch/7.png"},
                    .storyVoice = "sfx/stories/7.mp3"},
        .bgImage = care::backgroundFor("LV7"),
        .modelProperty = {.isMoveEyes = true,
                          .offset = pick<Vec2>({{-5, -100}, {-5, -85}, {30, -40}}),
                          .scale = pick<float>({0.8f, 0.85f, 1.0f})},
        .modelData =
            {
                care::modelRow("model/hippo/projection.png", 241, 68, 0, care_tag::projection),
                care::modelRow("model/hippo/whites.png", 375, 746, 3, care_tag::eyeWhite),
                care::modelRow("model/hippo/pupilla.png", 375, 746, 4, care_tag::pupilla),
                care::modelRow("model/hippo/hippo.png", 185, 82, 5, care_tag::body),
                care::modelRow("model/hippo/laugh.png", 271, 510, 6, care_tag::faceExpressionLaugh),
                care::modelRow("model/hippo/surprise.png", 271, 510, 6,
                               care_tag::faceExpressionSurprise, false),
                care::modelRow("model/hippo/do not like.png", 271, 510, 6,
                               care_tag::faceExpressionHate, false),
                care::modelRow("model/hippo/blink animation/2.png", 375, 746, 5,
                               care_tag::closeEyeHalf, false),
                care::modelRow("model/hippo/blink animation/3.png", 375, 746, 5, care_tag::closeEye,
                               false),
                care::modelRow("model/hippo/spa/tongue.png", 303, 557, 12, level7_tag::tongueCoat,
                               false),
                care::modelRow("model/hippo/spa/mud.png", 222, 147, 10, level7_tag::mud),
                care::modelRow("model/hippo/spa/tone.png", 219, 452, 13, level7_tag::mouthGas),
                care::modelRow("model/hippo/spa/yellow teeth.png", 303, 557, 8,
                               level7_tag::yellowTeeth),
            },
        .toolsData =
            {
                .bgImage = pick<std::string>({"LV7/i4.png", "LV7/i5.png", "LV7/ipad.png"}),
                .bgXY = {0, 0},
                .items =
                    {
                        care::benchTool("LV7/1a.png", "LV7/1b-2.png", "LV7/1.png",
                                        pick<Vec2>({{9, 700}, {11, 812}, {10, 714}}),
                                        {.moveOnTouchCenterOffset = {0, -90},
                                         .toolPointLocal = Vec2{133, 210}}),
                        care::benchTool("LV7/2a.png", "LV7/2b.png", "LV7/2.png",
                                        pick<Vec2>({{18, 530}, {18, 610}, {17, 552}}),
                                        {.moveOnTouchCenterOffset = {40, -45},
                                         .toolPointLocal = Vec2{50, 196}}),
                        care::benchTool("LV7/3a.png", "LV7/3b.png", "LV7/3.png",
                                        pick<Vec2>({{12, 356}, {12, 446}, {7, 382}}),
                                        {.moveOnTouchCenterOffset = {55, -45},
                                         .toolPointLocal = Vec2{50, 126}}),
                        care::benchTool("LV7/4a-2.png", "LV7/4b.png", "LV7/4.png", spongeCorner,
                                        {.toolPointLocal = Vec2{117, 122}}),
                        // The shower button is pressed, not carried.
                        {.image = "LV7/5a.png",
                         .tip = "LV7/5.png",
                         .x = pick<float>({6, 4, 8}),
                         .y = pick<float>({26, 100, 41}),
                         .z = 3,
                         .visible = true,
                         .touchEnable = true,
                         .toolOptions = {.canPickUp = false}},
                        // The stand under the sponge.
                        care::benchStand("LV7/4a-1.png", spongeCorner),
                    },
            },
        .checkListData = care::careCheckList("Checklist/hippo-2.png", "Checklist/hippo.png"),
        .scratchData =
            {
                {.image = "model/hippo/spa/yellow teeth foam.png",
                 .scratchOut = false,
                 .x = 303,
                 .y = 557,
                 .z = 10,
                 .tag = level7_tag::scratchTeethBubble},
                {.image = "model/hippo/spa/foam dust.png",
                 .scratchOut = false,
                 .x = 222,
                 .y = 147,
                 .z = 10,
                 .tag = level7_tag::scratchBubble},
            },
        .clickSounds = {"sfx/Level 7/1 - smells awful.mp3",
                        "sfx/Level 7/2 - time to brush the yellow teeth.mp3",
                        "sfx/Level 7/4 - clean up the fur.mp3", "sfx/Level 7/6 - eww.mp3", ""},
        .toolUseDoneSound = {"sfx/Level 7/3 - wow, the flies are gone.mp3",
                             "sfx/Level 7/7 - cool.mp3", "", "", "sfx/Level 7/7 - cool.mp3"},
        .configTools = configTools,
    };
}

}  // namespace

// The record is handed out by const reference from a static cache, so callers share one copy per
// device class. Anything that varies during play belongs in configTools, which gets the live
// context, and not in build.
const CareRecord& config_treatment_data7() {
    static RecordCache<CareRecord> cache;
    return cache.get(build);
}
