/*
 * Sets up the three zebra tools with behaviour of their own: the shower that rinses the foam, the
 * plaster box that opens the design popup, and the carrot that is eaten in a timed sequence. Each
 * set-up function returns without effect when its tool is absent, and otherwise leaves handlers
 * that mark the tool done and tick its task. The shower also depends on the sponge's isDone.
 */
#include "care/level1/level1_tasks.h"

#include <memory>

#include "care/common/care_recipes.h"
#include "care/common/care_tool.h"
#include "care/common/model_layer.h"
#include "care/level1/level1_data.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "toolkit/numbered_name.h"
#include "toolkit/sprite_layer.h"

namespace level1 {
namespace {

constexpr const char* kEatSound = "sfx/sound effect/bunny_eat.mp3";
// Frame 2 shows at a bite, frame 1 in the pause before each one.
constexpr const char* kMouthFrame1 = "model/zebra/mouth animation/1.png";
constexpr const char* kMouthFrame2 = "model/zebra/mouth animation/2.png";

const config_spa::SelectBoxData& plasterBox() {
    // The position in the list is the design number: the third entry makes putDesign load
    // bandage/3.png, so reordering the entries changes which plaster a picture gives. The grid has
    // columns at x 82, 230 and 378.
    static const config_spa::SelectBoxData box{
        .bgImage = "LV1/bengdai/bg.png",
        .closeBtn = {.image = "menu/close-small.png", .x = 12, .y = 611},
        .data = {{"LV1/bengdai/1.png", 82, 468, 5},
                 {"LV1/bengdai/2.png", 230, 468, 5},
                 {"LV1/bengdai/3.png", 378, 468, 5},
                 {"LV1/bengdai/4.png", 82, 284, 5},
                 {"LV1/bengdai/5.png", 230, 284, 5},
                 {"LV1/bengdai/6.png", 378, 284, 5},
                 {"LV1/bengdai/7.png", 82, 100, 5},
                 {"LV1/bengdai/8.png", 230, 100, 5}},
    };
    return box;
}

// Puts the chosen design on the bruise.
void putDesign(const CareContext& ctx, int design) {
    // Hidden so that the bruise does not show around the plaster laid over it.
    if (auto bruise = ctx.modelPart(level1_tag::hurt)) {
        bruise->setVisible(false);
    }
    care::putPlaster(ctx, numberedName("model/zebra/spa/bandage/%d.png", design), {468, 288}, 10,
                     level1_tag::bandage);
}

void showMouth(const CareContext& ctx, const char* frame) {
    if (auto mouth = std::dynamic_pointer_cast<SpriteLayer>(ctx.modelPart(level1_tag::mouth))) {
        mouth->setSprite(frame);
        mouth->setVisible(true);
    }
}

// The carrot stops following the finger and keeps its picture (off), or is a tool again (on).
void setCarrotFree(CareTool& carrot, bool on) {
    // The three flags change together: off when the meal starts, on in its last step. In between,
    // the sequence alone moves the carrot and chooses its picture.
    carrot.moveOnTouch = on;
    carrot.isTouchEnabled = on;
    carrot.enableAutoState = on;
}

}  // namespace

void configRinse(const CareContext& ctx) {
    auto shower = ctx.tool(2);
    auto foam = ctx.scratch(level1_tag::scratchFoam);
    if (!shower || !foam) {
        return;
    }
    config_tools::playSoundOnPickup(shower, "sfx/tool/power.mp3", true);
    config_tools::withParticleAnimation(shower, "particles/showerdown.plist");
    std::weak_ptr<CareTool> weakShower = shower;
    std::weak_ptr<CareTool> weakSponge = ctx.tool(1);
    config_tools::performScratch(
        shower, foam, true, ctx.brushSolid,
        [ctx, weakShower, weakSponge](float p) {
            // Rinsing before the sponge is done shows no progress and ticks nothing. The shower's
            // own isDone keeps later reports from ticking the task again.
            auto self = weakShower.lock();
            auto sponge = weakSponge.lock();
            if (!self || self->isDone || !sponge || !sponge->isDone) {
                return;
            }
            // The bar covers the stretch from kFoamThreshold to 1: with a threshold of 0.4, p =
            // 0.7 would show 0.3 / 0.6 = 0.5. The finish below is judged on p itself, not on the
            // bar's value.
            ctx.showProgressBar(true, (p - kFoamThreshold) / (1.0f - kFoamThreshold));
            if (p > care::kCleanThreshold) {
                ctx.showProgressBar(false, 0.0f);
                care::tickTask(ctx, 2);
                self->isDone = true;
            }
        },
        std::nullopt, false, care::kReportEvery);
}

void configPlaster(const CareContext& ctx) {
    auto box = ctx.tool(4);
    if (!box) {
        return;
    }
    config_tools::actionInsideArea(
        box, care::areaOf(ctx.modelPart(level1_tag::hurt)), std::nullopt,
        [ctx](CareTool& t, float, float) {
            if (t.isDone) {
                return;
            }
            // Set before the popup opens, so more moves over the bruise cannot open a second one.
            // The task is ticked before a design is chosen; the close button picks design 1, so
            // leaving that way still puts on a plaster.
            t.isDone = true;
            care::setFaceExpression(ctx, FACE_LAUGH);
            care::tickTask(ctx, 4);
            G::showPopup(
                [ctx](const G::PopupClose& close) {
                    return config_spa::createSelectBox(
                        close, [ctx](int design) { putDesign(ctx, design); }, plasterBox(), true);
                },
                ctx.root(), true);
        });
}

void configCarrot(const CareContext& ctx) {
    auto carrot = ctx.tool(5);
    auto model = ctx.model();
    if (!carrot || !model) {
        return;
    }
    // The mouth is a point in the model, turned into world coordinates once; moving or rescaling
    // the model later would leave the area behind. With c = (500, 900) it spans x 440 to 560 and y
    // 875 to 925.
    const engine::Vec2 c = model->convertToWorldSpace({220, 580});
    const engine::Rect mouthArea{c.x - 60.0f, c.y - 25.0f, 120.0f, 50.0f};
    // One eating at a time: a move back into the mouth while it runs does not start another.
    auto eating = std::make_shared<bool>(false);
    std::weak_ptr<CareTool> weakCarrot = carrot;

    config_tools::actionInsideArea(
        carrot, mouthArea, std::nullopt,
        [ctx, c, eating, weakCarrot](CareTool& t, float, float) {
            // touchMouth stays set until the second handler clears it, so staying in the mouth
            // does not start another meal. isDone is not asked, so the carrot can be fed again.
            if (t.touchMouth || *eating) {
                return;
            }
            t.touchMouth = true;
            *eating = true;
            setCarrotFree(t, false);
            auto* parent = t.getParent();
            // MoveTo works in the parent's coordinates, while c is in world ones. This is called
            // just while the sequence is built, so the raw parent pointer is not kept.
            auto at = [parent](engine::Vec2 scenePoint) {
                return parent ? parent->convertToNodeSpace(scenePoint) : scenePoint;
            };
            auto call = [](std::function<void()> fn) {
                return engine::CallFunc::create(std::move(fn));
            };
            auto bite = [ctx, weakCarrot](const char* carrotPicture) {
                return [ctx, weakCarrot, carrotPicture] {
                    showMouth(ctx, kMouthFrame2);
                    if (auto self = weakCarrot.lock()) {
                        self->setPickUpPicture(carrotPicture);
                    }
                    engine::AudioEngine::getInstance().playEffect(kEatSound);
                };
            };
            const engine::Vec2 home = t.originalPosition.value_or(t.getPosition());
            // The bites fall at 0.6 s and 1.7 s, and the meal lasts 2.4 s. The face is cleared as
            // the mouth appears, because both sit at the same corner.
            t.runAction(engine::Sequence::create(
                engine::MoveTo::create(0.1f, at({c.x - 30.0f, c.y - 100.0f})), call([ctx] {
                    care::setFaceExpression(ctx, FACE_NONE);
                    showMouth(ctx, kMouthFrame1);
                }),
                engine::DelayTime::create(0.5f), call(bite("LV1/5b-2.png")),
                engine::DelayTime::create(0.5f),
                engine::MoveTo::create(0.1f, at({c.x - 10.0f, c.y - 90.0f})),
                call([ctx] { showMouth(ctx, kMouthFrame1); }), engine::DelayTime::create(0.5f),
                call(bite("LV1/5b-3.png")), engine::DelayTime::create(0.5f),
                engine::MoveTo::create(0.2f, home), call([ctx, eating, weakCarrot] {
                    *eating = false;
                    auto self = weakCarrot.lock();
                    if (!self) {
                        return;
                    }
                    // Undoes the meal for another go: whole carrot, mouth hidden before the laugh
                    // returns, tool free again. Ticking the task here makes a meal count when it
                    // ends, not when it starts.
                    self->setPickUpPicture("LV1/5b-1.png");
                    if (auto mouth = ctx.modelPart(level1_tag::mouth)) {
                        mouth->setVisible(false);
                    }
                    care::setFaceExpression(ctx, FACE_LAUGH);
                    setCarrotFree(*self, true);
                    self->setState("normal");
                    self->isDone = true;
                    care::tickTask(ctx, 5);
                })));
        },
        [](CareTool& t, float, float) { t.touchMouth = false; });
}

}  // namespace level1
