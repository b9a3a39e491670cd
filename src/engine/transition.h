#pragma once

// Scene transitions. A transition is handed to Director::replaceScene in place of the scene
// itself. While it runs, both scenes are running (their actions and timers go on), no touches
// are delivered, and the Director's running scene is already the incoming one.
//
// Life cycle: incoming onEnter, outgoing onExitTransitionDidStart, the transition runs, then
// incoming onEnterTransitionDidFinish, outgoing onExit and cleanup.

#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/scene.h"

namespace engine {

class TransitionScene : public Scene {
  public:
    TransitionScene(float duration, std::shared_ptr<Scene> inScene);

    const std::shared_ptr<Scene>& getInScene() const { return _inScene; }
    const std::shared_ptr<Scene>& getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    // 0..1 through the transition.
    float getProgress() const;
    bool isFinished() const { return _elapsed >= static_cast<double>(_duration); }

    // Called by the Director.
    void begin(std::shared_ptr<Scene> outScene);
    void advance(float dt);
    void finish();

    void visit(Renderer& renderer, const AffineTransform& parentWorld,
               const DrawState& parentState) override;

  protected:
    // Draws the transition at progress p.
    virtual void drawTransition(Renderer& renderer, const AffineTransform& parentWorld,
                                const DrawState& parentState, float p) = 0;

    float _duration;
    double _elapsed = 0.0;
    std::shared_ptr<Scene> _inScene;
    std::shared_ptr<Scene> _outScene;
};

// Fades the outgoing scene to a colour during the first half, then the incoming one in from
// it during the second half.
class TransitionFade : public TransitionScene {
  public:
    // Makes the full-screen colour node drawn over the scenes (the media part of the engine
    // installs its colour layer here). Without one the scenes themselves are drawn with falling
    // and rising opacity over the renderer's clear colour.
    using OverlayFactory = std::function<std::shared_ptr<Node>(const Color3B&, const Size&)>;
    static OverlayFactory overlayFactory;

    TransitionFade(float duration, std::shared_ptr<Scene> inScene, const Color3B& color);
    static std::shared_ptr<TransitionFade> create(float duration, std::shared_ptr<Scene> scene,
                                                  const Color3B& color = Color3B::BLACK);

    const Color3B& getColor() const { return _fadeColor; }
    // Opacity (0..1) of the colour over the scenes at progress p.
    static float overlayOpacityAt(float p);

  protected:
    void drawTransition(Renderer& renderer, const AffineTransform& parentWorld,
                        const DrawState& parentState, float p) override;

  private:
    Color3B _fadeColor;
    std::shared_ptr<Node> _overlay;
    bool _overlayMade = false;
};

}  // namespace engine
