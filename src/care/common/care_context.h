#pragma once

// What a care level's configuration (`configTools`) receives when its scene is entered: the
// scene's layers and brushes, and the callbacks that drive the progress bar and the journey.
// The pointers do not own the scene's nodes, so closures may keep the context as long as they
// like; the accessors give null once the scene is gone.
//
//   record.configTools = [](const CareContext& ctx) {
//       auto tool = ctx.tool(1);
//       auto foam = ctx.scratch(level1_tag::scratchFoam);
//       care::paintScratchLayer(ctx, tool, 1, foam, 0.708f, "sfx/tool/soap.mp3",
//                               ctx.brushSolidMedium, [ctx] { ... });
//   };

#include <functional>
#include <memory>

#include "toolkit/level_host.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

class CareTool;
class CheckList;
class Layer;
class ModelLayer;
class ScratchLayer;
class SpaBench;

struct CareContext {
    // The scene's root layer: popups (selection box, pass popup) are shown over it.
    std::weak_ptr<Layer> layerRoot;
    // Background picture, progress bar, model, dish and loose tools. Touch-through-
    // transparent: loose tools (plasters) join its responders with priority 1.
    std::weak_ptr<Layer> layerBackground;
    // The character with its scratch layers; its parts are found by tag.
    std::weak_ptr<ModelLayer> layerModel;
    // The workbench; tool n is ctx.tool(n).
    std::weak_ptr<SpaBench> layerBench;
    // Dot brushes "dot-large.png", "dot-medium.png", "dot-small.png", held by the scene from
    // its entry to its exit.
    std::weak_ptr<engine::Sprite> brushSolid;
    std::weak_ptr<engine::Sprite> brushSolidMedium;
    std::weak_ptr<engine::Sprite> brushSolidSmall;
    // The checklist: the level ticks task n with care::tickTask (done(n) and the burst).
    std::weak_ptr<CheckList> layerCheckList;
    // The sparkle burst on the model, stopped at start.
    std::weak_ptr<engine::ParticleSystem> finishEmitter;
    // (visible, fraction): shows or hides the progress bar; shown, it reads fraction x 100 %.
    std::function<void(bool visible, float fraction)> showProgressBar;
    // Progress and the way back to the map (the level ending uses it).
    LevelHost host;

    // --- Accessors (null when the node is gone or missing) ---
    std::shared_ptr<Layer> root() const;
    std::shared_ptr<Layer> background() const;
    std::shared_ptr<ModelLayer> model() const;
    std::shared_ptr<SpaBench> bench() const;
    std::shared_ptr<CheckList> checkList() const;
    std::shared_ptr<engine::ParticleSystem> emitter() const;
    // Bench tool n (getTool(1, n)).
    std::shared_ptr<CareTool> tool(int n) const;
    // The model's child with the tag.
    std::shared_ptr<engine::Node> modelPart(int tag) const;
    // The model's scratch layer with the tag.
    std::shared_ptr<ScratchLayer> scratch(int tag) const;
};
