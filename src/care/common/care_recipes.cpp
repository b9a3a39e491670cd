/*
 * Supplies the pieces from which a care level wires its tools to the model: the dish, faces,
 * blinking, idle frames, and the cleaning, painting and stroke-counting tasks. A recipe runs at
 * set-up and leaves closures behind on the tool or the model; these carry a copy of the context
 * and hold nodes weakly, so they look them up again on each call. A task ends by setting the
 * tool's isDone and calling tickTask, and isDone then turns later reports away.
 */
#include "care/common/care_recipes.h"

#include <algorithm>

#include "care/common/care_tool.h"
#include "care/common/model_layer.h"
#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/audio_engine.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "toolkit/checklist.h"
#include "toolkit/numbered_name.h"
#include "toolkit/scene_services.h"
#include "toolkit/scratch_layer.h"
#include "toolkit/sprite_layer.h"

namespace care {
namespace {

constexpr int kDishZ = 21;
constexpr int kIdleAnimationZ = 2;
constexpr float kBlinkOpenSeconds = 3.5f;
constexpr float kBlinkClosedSeconds = 0.1f;
constexpr float kBlinkHalfSeconds = 0.15f;

// Accepts null, so callers can pass a part the model lacks or a weak pointer that has expired.
void setVisible(const std::shared_ptr<engine::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void tickTask(const CareContext& ctx, int n) {
    if (auto checkList = ctx.checkList()) {
        checkList->done(n);
    }
    if (auto emitter = ctx.emitter()) {
        emitter->resetSystem();
    }
}

// A null node gives a default rectangle, so the result can be passed on without a test.
engine::Rect areaOf(const std::shared_ptr<engine::Node>& node) {
    return node ? G::nodeWorldRect(*node) : engine::Rect{};
}

void layOutDish(const CareContext& ctx, const std::string& image) {
    if (auto background = ctx.background()) {
        // The dish starts hidden; code that needs it finds it by care_tag::dish and shows it.
        background->layout({{.cls = layoutClass<SpriteLayer>,
                             .image = image,
                             .x = 0,
                             .y = 0,
                             .z = kDishZ,
                             .tag = care_tag::dish,
                             .touch = -1,
                             .visible = false}});
    }
}

void setFaceExpression(const CareContext& ctx, int kind) {
    // FACE_NONE passes this check and matches none of the three comparisons below, so it hides
    // every face.
    if (kind < FACE_LAUGH || kind > FACE_NONE) {
        return;
    }
    setVisible(ctx.modelPart(care_tag::faceExpressionLaugh), kind == FACE_LAUGH);
    setVisible(ctx.modelPart(care_tag::faceExpressionHate), kind == FACE_HATE);
    setVisible(ctx.modelPart(care_tag::faceExpressionSurprise), kind == FACE_SURPRISE);
    // The hook runs after the three parts are set, so whatever it changes on the model has the
    // last word.
    if (auto model = ctx.model(); model && model->onFaceExpression) {
        model->onFaceExpression(kind);
    }
}

void bindFaceExpressions(const CareContext& ctx, const std::shared_ptr<CareTool>& tool,
                         std::optional<int> beganKind, std::optional<int> endedKind,
                         bool endedOnlyWhenDone) {
    if (!tool) {
        return;
    }
    if (beganKind) {
        tool->addTouchBeganAction(
            [ctx, kind = *beganKind](CareTool&, float, float) { setFaceExpression(ctx, kind); });
    }
    if (endedKind) {
        tool->addTouchEndedAction(
            [ctx, kind = *endedKind, endedOnlyWhenDone](CareTool& t, float, float) {
                // isDone is read when the touch ends, not when the action is bound, so the face
                // changes only if the task is finished by then.
                if (!endedOnlyWhenDone || t.isDone) {
                    setFaceExpression(ctx, kind);
                }
            });
    }
}

void eyesFollowTools(const CareContext& ctx) {
    // Looked up once, so the model's parts must exist before this is called.
    auto pupil = ctx.modelPart(care_tag::pupilla);
    for (int n = 1; n <= 5; ++n) {
        config_tools::moveEyes(ctx.tool(n), pupil);
    }
}

void defineWinkEyes(const CareContext& ctx, WinkStyle style) {
    auto model = ctx.model();
    if (!model) {
        return;
    }
    const bool openEyeSprite = style == WinkStyle::OpenEyeSprite;
    // For the other style this pointer stays empty: showing the open eye then does nothing, and
    // the eyes look open simply because both lid frames are hidden.
    std::weak_ptr<engine::Node> open =
        openEyeSprite ? ctx.modelPart(care_tag::openEye) : std::shared_ptr<engine::Node>();
    std::weak_ptr<engine::Node> closed = ctx.modelPart(care_tag::closeEye);
    std::weak_ptr<engine::Node> half = ctx.modelPart(care_tag::closeEyeHalf);
    std::weak_ptr<ModelLayer> weakModel = model;
    // Shows the open eye, the closed frame and the half-closed frame as asked.
    auto eyes = [open, closed, half](bool openShown, bool closedShown, bool halfShown) {
        setVisible(open.lock(), openShown);
        setVisible(closed.lock(), closedShown);
        setVisible(half.lock(), halfShown);
    };
    // The closure is stored on the model, so it holds the model weakly; a shared pointer would
    // make the model own itself and never be freed.
    model->winkEyes = [weakModel, half, eyes](bool on) {
        auto m = weakModel.lock();
        auto halfFrame = half.lock();
        if (!m || !halfFrame) {
            return;
        }
        // Stops the running loop first. Without this, switching winking on twice would leave two
        // loops changing the same frames, and only the newer could still be stopped.
        if (m->winkingAction) {
            halfFrame->stopAction(m->winkingAction);
            m->winkingAction.reset();
        }
        if (!on) {
            // Switching winking off leaves the eyes shut: both lid frames are shown together and
            // the open eye is hidden.
            eyes(false, true, true);
            return;
        }
        eyes(true, false, false);
        // The loop runs on the half-closed frame, even while that frame is hidden, which is why
        // the function returns early without it. One round shows open for 3.5, closed for 0.1 and
        // half-closed for 0.15 seconds, 3.75 in all.
        m->winkingAction = halfFrame->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::CallFunc::create([eyes] { eyes(true, false, false); }),
                                     engine::DelayTime::create(kBlinkOpenSeconds),
                                     engine::CallFunc::create([eyes] { eyes(false, true, false); }),
                                     engine::DelayTime::create(kBlinkClosedSeconds),
                                     engine::CallFunc::create([eyes] { eyes(false, false, true); }),
                                     engine::DelayTime::create(kBlinkHalfSeconds))));
    };
}

void startIdleAnimation(const CareContext& ctx, const std::string& frameFormat, int count,
                        float frameSeconds, engine::Vec2 lowerLeft, int tag) {
    auto model = ctx.model();
    // A count below 1 would leave the frame list empty, and front() below must not be called on an
    // empty vector.
    if (!model || count < 1) {
        return;
    }
    std::vector<std::shared_ptr<engine::SpriteFrame>> frames;
    for (int i = 1; i <= count; ++i) {
        auto texture = engine::TextureCache::getInstance().addImage(numberedName(frameFormat, i));
        frames.push_back(engine::SpriteFrame::createWithTexture(texture));
    }
    auto sprite = engine::Sprite::createWithSpriteFrame(frames.front());
    const engine::Size size = sprite->getContentSize();
    // The position is that of the sprite's middle, while lowerLeft is its corner, so half the size
    // is added: a 100 by 60 frame at 10, 20 is placed at 60, 50. The first frame's size decides.
    sprite->setPosition({lowerLeft.x + size.width / 2.0f, lowerLeft.y + size.height / 2.0f});
    model->addChild(sprite, kIdleAnimationZ, tag);
    auto animation = engine::Animation::create(frames, frameSeconds, true);
    auto forward = engine::Animate::create(animation);
    // Playing forward and then in reverse avoids a jump from the last frame to the first: frames 1
    // 2 3 run as 1 2 3 3 2 1.
    sprite->runAction(
        engine::RepeatForever::create(engine::Sequence::create(forward, forward->reverse())));
}

void cleanScratchLayer(const CareContext& ctx, const std::shared_ptr<CareTool>& tool, int task,
                       const std::shared_ptr<ScratchLayer>& layer, const std::string& loopSound,
                       config_tools::BrushSource brush, std::function<void()> onDone) {
    if (!tool || !layer) {
        return;
    }
    if (!loopSound.empty()) {
        // The area is measured here, once, so the layer must already stand in its place.
        config_tools::playLoopSoundInsideArea(tool, areaOf(layer), std::nullopt, loopSound);
    }
    // Share of the layer that is transparent before any cleaning. It is read once at set-up and
    // serves as the zero point of the progress bar, so the layer needs its starting picture by
    // now.
    const float p0 = layer->getPercentageTransparent();
    std::weak_ptr<CareTool> weakTool = tool;
    config_tools::performScratch(
        tool, layer, true, std::move(brush),
        [ctx, task, p0, weakTool, onDone = std::move(onDone)](float p) {
            auto t = weakTool.lock();
            // Drops reports that arrive after the tool is gone or its task is done, so the task is
            // ticked only once.
            if (!t || t->isDone) {
                return;
            }
            if (p > kCleanThreshold) {
                ctx.showProgressBar(false, 0.0f);
                tickTask(ctx, task);
                // Set before onDone runs, so the caller's code already sees the tool as done and
                // the task ticked.
                t->isDone = true;
                if (onDone) {
                    onDone();
                }
            } else {
                // Progress counts from p0, not from zero: with p0 at 0.2, a reading of 0.6 gives
                // 0.4 / 0.8, or half the bar. A p0 of 1 would divide by zero, so the bar is shown
                // full instead. The task ends as soon as kCleanThreshold is passed, whatever the
                // bar reads.
                ctx.showProgressBar(true, p0 < 1.0f ? clamp01((p - p0) / (1.0f - p0)) : 1.0f);
            }
        },
        std::nullopt, false, kReportEvery);
}

void paintScratchLayer(const CareContext& ctx, const std::shared_ptr<CareTool>& tool, int task,
                       const std::shared_ptr<ScratchLayer>& layer, float threshold,
                       const std::string& loopSound, config_tools::BrushSource brush,
                       std::function<void()> onDone) {
    if (!tool || !layer) {
        return;
    }
    if (!loopSound.empty()) {
        config_tools::playLoopSoundInsideArea(tool, areaOf(layer), std::nullopt, loopSound);
    }
    std::weak_ptr<CareTool> weakTool = tool;
    config_tools::performScratch(
        tool, layer, false, std::move(brush),
        [ctx, task, threshold, weakTool, onDone = std::move(onDone)](float p) {
            auto t = weakTool.lock();
            if (!t || t->isDone) {
                return;
            }
            // Painting lowers the transparent share, so the bar runs from p = 1 down to the
            // threshold: with a threshold of 0.6, a reading of 0.8 gives 0.2 / 0.4, or half. The
            // threshold must be below 1 to keep the divisor above zero. At exactly 0.6 the bar is
            // full, but the task waits for a lower reading.
            ctx.showProgressBar(true, clamp01((1.0f - p) / (1.0f - threshold)));
            if (p < threshold) {
                ctx.showProgressBar(false, 0.0f);
                tickTask(ctx, task);
                t->isDone = true;
                if (onDone) {
                    onDone();
                }
            }
        },
        std::nullopt, false, kReportEvery);
}

void countStrokesInArea(const CareContext& ctx, const std::shared_ptr<CareTool>& tool, int task,
                        const std::string& sound, const std::shared_ptr<engine::Node>& target,
                        const engine::Rect& area, const std::vector<StrokeStage>& stages) {
    if (!tool) {
        return;
    }
    // Binding puts the tool back to zero strokes and not done, so the stage numbers count from
    // here.
    tool->availimes = 0;
    tool->isDone = false;
    // Tells whether the tool is already in the area. Entering counts one stroke, and the tool must
    // leave before the next can count. The flag is a shared pointer because both closures below
    // need the same one after this function has returned.
    auto inside = std::make_shared<bool>(false);
    std::weak_ptr<engine::Node> weakTarget = target;
    config_tools::actionInsideArea(
        tool, area, std::nullopt,
        [ctx, task, sound, weakTarget, stages, inside](CareTool& t, float, float) {
            if (!*inside && !t.isDone) {
                if (!sound.empty()) {
                    engine::AudioEngine::getInstance().playEffect(sound);
                }
                ++t.availimes;
                for (std::size_t i = 0; i < stages.size(); ++i) {
                    const StrokeStage& stage = stages[i];
                    // A stage without a positive number takes its place in the list: stages with
                    // 0, 0 and 5 act on strokes 1, 2 and 5. The loop goes on after a match, so
                    // several stages can share a stroke.
                    const int at = stage.at > 0 ? stage.at : static_cast<int>(i) + 1;
                    if (at != t.availimes) {
                        continue;
                    }
                    auto targetNode = weakTarget.lock();
                    // Only a SpriteLayer can change its picture; hiding works on any node, so the
                    // plain pointer is kept for that.
                    auto picture = std::dynamic_pointer_cast<SpriteLayer>(targetNode);
                    if (!stage.image.empty() && picture) {
                        picture->setSprite(stage.image);
                    }
                    if (stage.hide) {
                        setVisible(targetNode, false);
                    }
                    // The last stage in the list ends the task, whatever its stroke number, so it
                    // should carry the highest: with 3 listed before 2, the task ends on stroke 2
                    // and the stage for 3 never acts. With an empty list, strokes are counted but
                    // the task never ends.
                    if (i + 1 == stages.size()) {
                        t.isDone = true;
                        tickTask(ctx, task);
                    }
                }
            }
            *inside = true;
        },
        [inside](CareTool&, float, float) { *inside = false; });
}

}  // namespace care
