/*
 * Keeps a node on the running scene and forwards its touches to a callback. The constructor
 * attaches the node and starts a task that posts itself again and again, calling attach() to
 * follow a change of scene. Tasks and handlers hold the shared state weakly, so they fall idle
 * once the overlay is destroyed.
 */
#include "native/overlay.h"

#include "engine/director.h"
#include "engine/scene.h"

namespace native {

struct Overlay::State {
    std::shared_ptr<engine::Node> node;
    TouchFn onTouch;
    int z = kZOrder;
    // Only compared, never dereferenced.
    const engine::Scene* scene = nullptr;
};

Overlay::Overlay(std::shared_ptr<engine::Node> node, TouchFn onTouch, int zOffset)
    : _state(std::make_shared<State>()) {
    _state->node = std::move(node);
    _state->onTouch = std::move(onTouch);
    _state->z = kZOrder + zOffset;
    attach(_state);
    keepOnTop(_state);
}

Overlay::~Overlay() {
    auto& director = engine::Director::getInstance();
    // The scene and the creator may share the node, so releasing the state alone would not take it
    // off the screen.
    director.getEventDispatcher().removeHandlersForNode(_state->node.get());
    _state->node->removeFromParent();
}

engine::Node& Overlay::node() {
    return *_state->node;
}

bool Overlay::isAttached() const {
    auto scene = engine::Director::getInstance().getRunningScene();
    return scene && _state->node->getParent() == scene.get();
}

void Overlay::attach(const std::shared_ptr<State>& state) {
    auto& director = engine::Director::getInstance();
    auto scene = director.getRunningScene();
    if (!scene || (state->node->getParent() == scene.get() && state->scene == scene.get())) {
        return;
    }
    auto& events = director.getEventDispatcher();
    // The handlers are registered afresh below; keeping the old ones would report each touch
    // twice.
    events.removeHandlersForNode(state->node.get());
    state->node->removeFromParent(false);
    scene->addChild(state->node, state->z);
    state->scene = scene.get();

    std::weak_ptr<State> weak = state;
    auto forward = [weak](engine::TouchPhase phase) {
        return [weak, phase](const engine::Touch& touch) {
            // The locked pointer keeps the callback alive during the call, even when the touch
            // closes the overlay.
            if (auto s = weak.lock(); s && s->onTouch) {
                s->onTouch(phase, touch.getLocation());
            }
        };
    };
    engine::TouchHandler handler;
    handler.onBegan = [weak](const engine::Touch& touch) {
        if (auto s = weak.lock(); s && s->onTouch) {
            s->onTouch(engine::TouchPhase::Began, touch.getLocation());
        }
        return true;  // modal: every touch is ours
    };
    handler.onMoved = forward(engine::TouchPhase::Moved);
    handler.onEnded = forward(engine::TouchPhase::Ended);
    handler.onCancelled = forward(engine::TouchPhase::Cancelled);
    handler.swallowTouches = true;
    events.addTouchHandler(state->node, std::move(handler));
    events.addBackKeyHandler(state->node, [] {});
}

// A strong pointer here would keep the state, and this loop, alive forever.
void Overlay::keepOnTop(const std::weak_ptr<State>& weak) {
    // Once a frame while the overlay lives (also while the game is paused).
    engine::Director::getInstance().postTask([weak] {
        if (auto state = weak.lock()) {
            attach(state);
            keepOnTop(weak);
        }
    });
}

}  // namespace native
