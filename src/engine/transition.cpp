/*
 * Times the hand-over from one scene to another and draws it as a fade through a colour. The calls
 * must come in the order begin, advance for each time step, finish. Drawing depends on the elapsed
 * time only through getProgress, so visiting twice without an advance gives the same progress.
 */
#include "engine/transition.h"

#include "engine/director.h"

namespace engine {

TransitionFade::OverlayFactory TransitionFade::overlayFactory;

// A negative duration becomes 0, which counts as finished from the start.
TransitionScene::TransitionScene(float duration, std::shared_ptr<Scene> inScene)
    : _duration(duration < 0.0f ? 0.0f : duration), _inScene(std::move(inScene)) {}

float TransitionScene::getProgress() const {
    // Keeps a zero duration out of the division below.
    if (_duration <= 0.0f) {
        return 1.0f;
    }
    return clampf(static_cast<float>(_elapsed / static_cast<double>(_duration)), 0.0f, 1.0f);
}

void TransitionScene::begin(std::shared_ptr<Scene> outScene) {
    _outScene = std::move(outScene);
    _elapsed = 0.0;
    onEnter();
    if (_inScene) {
        _inScene->onEnter();
    }
    if (_outScene) {
        _outScene->onExitTransitionDidStart();
    }
}

void TransitionScene::advance(float dt) {
    _elapsed += static_cast<double>(dt);
}

void TransitionScene::finish() {
    if (_inScene) {
        _inScene->onEnterTransitionDidFinish();
    }
    if (_outScene) {
        _outScene->onExit();
        _outScene->cleanup();
        // Only the outgoing scene is released; the incoming one stays available through
        // getInScene.
        _outScene.reset();
    }
    onExit();
    cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentWorld,
                            const DrawState& parentState) {
    drawTransition(renderer, parentWorld, parentState, getProgress());
}

TransitionFade::TransitionFade(float duration, std::shared_ptr<Scene> inScene, const Color3B& color)
    : TransitionScene(duration, std::move(inScene)), _fadeColor(color) {}

std::shared_ptr<TransitionFade> TransitionFade::create(float duration, std::shared_ptr<Scene> scene,
                                                       const Color3B& color) {
    return std::make_shared<TransitionFade>(duration, std::move(scene), color);
}

float TransitionFade::overlayOpacityAt(float p) {
    p = clampf(p, 0.0f, 1.0f);
    // Rises from 0 to 1 and falls back: 0.25 gives 0.5, 0.5 gives 1, 0.75 gives 0.5.
    return p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
}

void TransitionFade::drawTransition(Renderer& renderer, const AffineTransform& parentWorld,
                                    const DrawState& parentState, float p) {
    if (!_overlayMade) {
        // Set before the factory is tried, so it is asked at most once per transition, even when
        // it gives null.
        _overlayMade = true;
        if (overlayFactory) {
            _overlay = overlayFactory(_fadeColor, Director::getInstance().getWinSize());
        }
    }
    // The scenes change places at p = 0.5, just where the cover is full, so the switch is not
    // seen.
    const std::shared_ptr<Scene>& shown = p < 0.5f ? _outScene : _inScene;
    float cover = overlayOpacityAt(p);
    if (_overlay) {
        if (shown) {
            shown->visit(renderer, parentWorld, parentState);
        }
        // Adding 0.5 rounds to the nearest step: a cover of 0.5 gives 127.5 + 0.5 = 128.
        _overlay->setOpacity(static_cast<std::uint8_t>(cover * 255.0f + 0.5f));
        _overlay->visit(renderer, parentWorld, parentState);
    } else if (shown) {
        // A copy, because the parent's state is const; multiplying keeps the opacity inherited
        // from it.
        DrawState faded = parentState;
        faded.opacity *= 1.0f - cover;
        shown->visit(renderer, parentWorld, faded);
    }
}

}  // namespace engine
