/*
 * Adds ready-made behaviours to a tool: pupils that follow it, scratching, area callbacks, sounds
 * and particles. Each function hooks closures into the tool's touch phases: began prepares, moved
 * does the work, ended cleans up or reports. What a behaviour must remember lies either in its
 * closures, as the scratch state does, or in the CareTool's fields, as the sound handles do.
 * Layers, pupils and particles are held weakly, so an action skips its work once its target is
 * gone.
 */
#include "care/common/config_tools.h"

#include <algorithm>
#include <cmath>

#include "care/common/care_tool.h"
#include "core/brush_painter.h"
#include "engine/audio_engine.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "toolkit/scratch_layer.h"

namespace config_tools {

// The sources all become one getter, which scratchBegan calls when it needs a painter. A sprite
// that has been destroyed gives null, and that stroke paints nothing.
BrushSource::BrushSource(std::weak_ptr<engine::Sprite> sprite)
    : get([sprite = std::move(sprite)] { return sprite.lock(); }) {}

// Goes through the weak form on purpose: the source does not keep the sprite alive, so someone
// else must own it.
BrushSource::BrushSource(const std::shared_ptr<engine::Sprite>& sprite)
    : BrushSource(std::weak_ptr<engine::Sprite>(sprite)) {}

BrushSource::BrushSource(std::function<std::shared_ptr<engine::Sprite>()> function)
    : get(std::move(function)) {}

namespace {

constexpr float kEraseOpacity = 0.9f;
constexpr float kPaintOpacity = 1.0f;

// Gives the point at distance kEyeRadius from rest in the direction of (x, y). Only the direction
// counts, not how far away the touch is: a touch straight above rest gives (rest.x, rest.y +
// kEyeRadius).
engine::Vec2 towards(const engine::Vec2& rest, float x, float y) {
    const float theta = std::atan2(y - rest.y, x - rest.x);
    return {rest.x + kEyeRadius * std::cos(theta), rest.y + kEyeRadius * std::sin(theta)};
}

// One scratching behaviour's state: its painter for the current stroke and its move count.
struct ScratchState {
    std::weak_ptr<ScratchLayer> layer;
    BrushSource brush;
    std::function<void(float)> onProgress;
    BrushPainter::Mode mode = BrushPainter::Mode::Eraser;
    float opacity = 1.0f;
    bool keepCanvas = false;
    bool eraseFirst = false;
    int reportEvery = 0;
    // Not reset between strokes: with reportEvery 50, a stroke of 30 moves followed by 20 moves of
    // the next one triggers a report.
    int moves = 0;
    std::shared_ptr<BrushPainter> painter;
    // The previous dab of the current stroke, from which the next one fills the gap.
    std::optional<engine::Vec2> lastDab;
};

std::uint8_t opacityByte(float opacity) {
    // Clamping comes first because a value outside 0 to 255 would not fit the byte: 0.5 becomes
    // 128, 1.7 becomes 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
}

void scratchBegan(ScratchState& state) {
    auto brush = state.brush.get ? state.brush.get() : nullptr;
    // scratchEnded drops the painter, so normally each stroke asks the source again and a function
    // source may supply a different brush each time.
    if (!state.painter && brush) {
        state.painter = BrushPainter::create(brush);
    }
    auto layer = state.layer.lock();
    if (!state.painter || !layer || !layer->renderTexture) {
        return;
    }
    // Forgetting the last dab keeps a new stroke from being joined by a line to the end of the
    // previous one.
    state.lastDab.reset();
    state.painter->getBrush()->setOpacity(opacityByte(state.opacity));
    if (state.keepCanvas) {
        // Saved once per stroke, before its first dab; scratchMoved passes the same flag to
        // setMode.
        state.painter->saveCanvas(*layer->renderTexture);
    }
}

void scratchMoved(ScratchState& state, const engine::Vec2& point) {
    auto layer = state.layer.lock();
    if (!layer) {
        return;
    }
    if (state.painter && layer->renderTexture && layer->scratchSprite) {
        const auto& brush = state.painter->getBrush();
        if (state.eraseFirst) {
            brush->setOpacity(0);
            state.painter->setMode(BrushPainter::Mode::Eraser, state.keepCanvas);
            state.painter->paint(*layer->scratchSprite, *layer->renderTexture, point);
        }
        // Needed after the erase pass, which leaves the brush at opacity 0.
        brush->setOpacity(opacityByte(state.opacity));
        state.painter->setMode(state.mode, state.keepCanvas);
        // The first dab of a stroke has no predecessor and is painted alone. Later ones are drawn
        // as a line: moves at (10, 10) and then (40, 10) also cover the stretch between them.
        if (state.lastDab) {
            state.painter->paintLine(*layer->scratchSprite, *layer->renderTexture, *state.lastDab,
                                     point);
        } else {
            state.painter->paint(*layer->scratchSprite, *layer->renderTexture, point);
        }
        state.lastDab = point;
    }
    // A reportEvery of 0 turns off reports during the stroke. Counting comes after painting, so a
    // report includes the current dab; it goes on even when there is no brush.
    if (state.reportEvery > 0 && ++state.moves >= state.reportEvery) {
        state.moves = 0;
        if (state.onProgress) {
            state.onProgress(layer->getPercentageTransparent());
        }
    }
}

void scratchEnded(ScratchState& state) {
    state.painter.reset();
    state.lastDab.reset();
    auto layer = state.layer.lock();
    // Reports whatever the move count, so a stroke shorter than reportEvery still updates the
    // progress.
    if (layer && state.onProgress) {
        state.onProgress(layer->getPercentageTransparent());
    }
}

}  // namespace

void moveEyes(const std::shared_ptr<CareTool>& tool, const std::shared_ptr<engine::Node>& pupil) {
    if (!tool || !pupil) {
        return;
    }
    // The rest position is read once, here, so call this while the pupil is at rest; a displaced
    // position would become the new centre.
    const engine::Vec2 rest = pupil->getPosition();
    std::weak_ptr<engine::Node> weak = pupil;
    auto follow = [weak, rest](CareTool&, float x, float y) {
        if (auto p = weak.lock()) {
            p->setPosition(towards(rest, x, y));
        }
    };
    tool->addTouchBeganAction(follow);
    tool->addTouchMovedAction(follow);
    tool->addTouchEndedAction([weak, rest](CareTool&, float, float) {
        if (auto p = weak.lock()) {
            p->setPosition(rest);
        }
    });
}

void performScratch(const std::shared_ptr<CareTool>& tool,
                    const std::shared_ptr<ScratchLayer>& scratchLayer, bool erase,
                    BrushSource brush, std::function<void(float)> onProgress,
                    std::optional<float> opacity, bool eraseFirst, int reportEvery) {
    if (!tool || !scratchLayer) {
        return;
    }
    // The three actions share this one state, and each call makes its own, so one tool can work on
    // several layers with separate counts.
    auto state = std::make_shared<ScratchState>();
    state->layer = scratchLayer;
    state->brush = std::move(brush);
    state->onProgress = std::move(onProgress);
    state->mode = erase ? BrushPainter::Mode::Eraser : BrushPainter::Mode::Brush;
    state->opacity = opacity.value_or(erase ? kEraseOpacity : kPaintOpacity);
    // True only for translucent painting: paint at 0.5 keeps the canvas, while paint at the
    // default 1.0 and erasing at any opacity do not.
    state->keepCanvas = !erase && state->opacity < 1.0f;
    state->eraseFirst = eraseFirst;
    state->reportEvery = reportEvery;
    tool->addTouchBeganAction([state](CareTool&, float, float) { scratchBegan(*state); });
    tool->addTouchMovedAction(
        [state](CareTool& t, float, float) { scratchMoved(*state, t.toolPoint); });
    tool->addTouchEndedAction([state](CareTool&, float, float) { scratchEnded(*state); });
}

void actionInsideArea(const std::shared_ptr<CareTool>& tool, const engine::Rect& rect,
                      std::optional<engine::Vec2> fixedPoint, AreaCallback onInside,
                      AreaCallback onOutside, AreaCallback onBegan, AreaCallback onEnded) {
    if (!tool) {
        return;
    }
    if (onInside || onOutside) {
        tool->addTouchMovedAction(
            [rect, fixedPoint, onInside = std::move(onInside), onOutside = std::move(onOutside)](
                CareTool& t, float x, float y) {
                // A fixed point replaces the moving tool point in the test. The callbacks still
                // receive the touch's x and y, not the tested point.
                const engine::Vec2 point = fixedPoint.value_or(t.toolPoint);
                const auto& callback = rect.containsPoint(point) ? onInside : onOutside;
                if (callback) {
                    callback(t, x, y);
                }
            });
    }
    // The began and ended callbacks run wherever the tool is; the rectangle applies to moves only.
    if (onBegan) {
        tool->addTouchBeganAction(std::move(onBegan));
    }
    if (onEnded) {
        tool->addTouchEndedAction(std::move(onEnded));
    }
}

namespace {

void stopAreaSound(CareTool& tool) {
    // The flag makes repeated calls harmless, as this runs on every move outside the area and
    // again at touch end.
    if (tool.playingSoundInside) {
        tool.playingSoundInside = false;
        engine::AudioEngine::getInstance().stopEffect(tool.loopSoundHandle);
    }
}

}  // namespace

void playLoopSoundInsideArea(const std::shared_ptr<CareTool>& tool, const engine::Rect& rect,
                             std::optional<engine::Vec2> fixedPoint, const std::string& sound) {
    actionInsideArea(
        tool, rect, fixedPoint,
        [sound](CareTool& t, float, float) {
            // Runs on every move inside, so the flag lets the loop start only once per entry. A
            // done tool starts no new loop, but one already playing lasts until the tool leaves
            // the area or is let go.
            if (t.playingSoundInside || t.isDone) {
                return;
            }
            t.playingSoundInside = true;
            auto& audio = engine::AudioEngine::getInstance();
            // Stops the loop last started by this tool before its handle is overwritten, since it
            // could not be stopped afterwards.
            if (t.loopSoundHandle != 0) {
                audio.stopEffect(t.loopSoundHandle);
            }
            t.loopSoundHandle = audio.playEffect(sound, true);
        },
        [](CareTool& t, float, float) { stopAreaSound(t); },
        [](CareTool& t, float, float) { t.playingSoundInside = false; },
        [](CareTool& t, float, float) { stopAreaSound(t); });
}

void playSoundOnPickup(const std::shared_ptr<CareTool>& tool, const std::string& sound, bool loop) {
    if (!tool) {
        return;
    }
    tool->addTouchBeganAction([sound, loop](CareTool& t, float, float) {
        // The handle sits in a single field of the tool, which the ended action uses to stop the
        // sound and then sets to 0.
        t.soundOnPickupHandle = engine::AudioEngine::getInstance().playEffect(sound, loop);
    });
    tool->addTouchEndedAction([](CareTool& t, float, float) {
        if (t.soundOnPickupHandle != 0) {
            engine::AudioEngine::getInstance().stopEffect(t.soundOnPickupHandle);
            t.soundOnPickupHandle = 0;
        }
    });
}

std::shared_ptr<engine::Node> withParticleAnimation(
    const std::shared_ptr<CareTool>& tool, const std::string& particleFile,
    std::optional<engine::Vec2> localPoint, int z,
    const std::shared_ptr<engine::Node>& followLayer) {
    if (!tool) {
        return nullptr;
    }
    auto particles = engine::ParticleSystem::create(particleFile);
    if (!particles) {
        return nullptr;
    }
    particles->setPositionType(engine::ParticleSystem::PositionType::Free);
    // Keeps the emitter quiet until the tool is touched.
    particles->stopSystem();
    // The working point is copied now; changing toolPointLocal later does not move the particles.
    const engine::Vec2 local = localPoint.value_or(tool->toolPointLocal);
    std::weak_ptr<engine::ParticleSystem> weak = particles;
    std::weak_ptr<engine::Node> weakFollow = followLayer;
    // With a follow layer the particles lie in that layer, at its z, and place must move them
    // along. As a child of the tool they travel with it and are positioned just once.
    if (followLayer) {
        followLayer->addChild(particles, z);
    } else {
        particles->setPosition(local);
        tool->addChild(particles, z);
    }
    auto place = [weak, weakFollow, local](CareTool& t) {
        auto p = weak.lock();
        auto follow = weakFollow.lock();
        if (p && follow) {
            // Converts from the tool's space to the scene and from there into the follow layer, so
            // the two may have different offsets and scales.
            p->setPosition(follow->convertToNodeSpace(t.convertToWorldSpace(local)));
        }
    };
    tool->addTouchBeganAction([weak, place](CareTool& t, float, float) {
        // Placed before the restart, so the first particles do not appear where the last touch
        // ended.
        place(t);
        if (auto p = weak.lock()) {
            p->resetSystem();
        }
    });
    if (followLayer) {
        tool->addTouchMovedAction([place](CareTool& t, float, float) { place(t); });
    }
    tool->addTouchEndedAction([weak](CareTool&, float, float) {
        if (auto p = weak.lock()) {
            p->stopSystem();
        }
    });
    return particles;
}

}  // namespace config_tools
