#pragma once

// Reusable tool behaviours. Each attaches closures to a tool's touch-action lists; a level
// composes several on one tool (eye following, a face binding, a looping sound inside an area,
// scratch painting). Behaviours share only the tool's fields. Points and rectangles are in scene
// coordinates.
//
//   config_tools::moveEyes(tool, pupil);
//   config_tools::playLoopSoundInsideArea(tool, G::nodeWorldRect(*mud), std::nullopt,
//                                         "sfx/tool/soap.mp3");
//   config_tools::performScratch(tool, mud, true, ctx.brushSolid,
//                                [](float p) { ... }, {}, false, 50);

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class CareTool;
class ScratchLayer;

namespace config_tools {

// A brush: a sprite (held weakly) or a function that gives one, asked at every touch began.
struct BrushSource {
    std::function<std::shared_ptr<engine::Sprite>()> get;

    BrushSource() = default;
    BrushSource(std::weak_ptr<engine::Sprite> sprite);                       // NOLINT
    BrushSource(const std::shared_ptr<engine::Sprite>& sprite);              // NOLINT
    BrushSource(std::function<std::shared_ptr<engine::Sprite>()> function);  // NOLINT
};

// The radius, in points, by which a pupil follows the finger.
inline constexpr float kEyeRadius = 6.0f;

// Pupil at its rest position r (its position now) plus 6 points towards the touch while the
// tool is touched and moved; back to r when it is let go.
void moveEyes(const std::shared_ptr<CareTool>& tool, const std::shared_ptr<engine::Node>& pupil);

// Paints on the scratch layer at the tool point, one dab per touch move (the painter fills the
// gap from the previous dab). erase: eraser mode (default opacity 0.9), else brush mode
// (default opacity 1; below 1 the stroke keeps the canvas). eraseFirst: an eraser dab at
// opacity 0 before each dab. With reportEvery set, onProgress gets the layer's transparent
// fraction every reportEvery moves (the count runs on across touches) and at each touch end.
void performScratch(const std::shared_ptr<CareTool>& tool,
                    const std::shared_ptr<ScratchLayer>& scratchLayer, bool erase,
                    BrushSource brush, std::function<void(float)> onProgress,
                    std::optional<float> opacity = std::nullopt, bool eraseFirst = false,
                    int reportEvery = 0);

using AreaCallback = std::function<void(CareTool&, float x, float y)>;

// On every touch move: onInside when rect holds the test point (fixedPoint, else the tool
// point), onOutside otherwise. onBegan and onEnded join the tool's began and ended actions.
void actionInsideArea(const std::shared_ptr<CareTool>& tool, const engine::Rect& rect,
                      std::optional<engine::Vec2> fixedPoint, AreaCallback onInside,
                      AreaCallback onOutside = {}, AreaCallback onBegan = {},
                      AreaCallback onEnded = {});

// The sound loops while the tool is inside rect and its task is open; it stops when the tool
// leaves or is let go.
void playLoopSoundInsideArea(const std::shared_ptr<CareTool>& tool, const engine::Rect& rect,
                             std::optional<engine::Vec2> fixedPoint, const std::string& sound);

// The sound plays (looped when loop) from the touch began until the touch ends.
void playSoundOnPickup(const std::shared_ptr<CareTool>& tool, const std::string& sound, bool loop);

// Particles (free positioning) that emit while the tool is held. Without followLayer they are a
// child of the tool at localPoint (default: the working point), z (default -1); with it they
// are a child of followLayer, placed at the tool's localPoint at every began and move.
// Returns the particle system (null when the file cannot be read).
std::shared_ptr<engine::Node> withParticleAnimation(
    const std::shared_ptr<CareTool>& tool, const std::string& particleFile,
    std::optional<engine::Vec2> localPoint = std::nullopt, int z = -1,
    const std::shared_ptr<engine::Node>& followLayer = nullptr);

}  // namespace config_tools
