/*
 * Implements the timing base of the actions: binding to a node, turning elapsed seconds into
 * progress, and reporting the end. Starting resets the elapsed time or done flag, so an action can
 * be run again.
 */
#include "engine/action.h"

#include <typeinfo>

#include "engine/log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

void Action::update(float) {}

std::shared_ptr<FiniteTimeAction> FiniteTimeAction::reverse() const {
    log("reverse: this action has no reverse");
    return nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    _elapsed += static_cast<double>(dt);
    float t = 1.0f;
    // This is the exact opposite of isDone, so the step that finishes the action also applies t =
    // 1. With a duration of 2, an elapsed 0.5 gives 0.25.
    if (_duration > 0.0f && _elapsed + kTimeEpsilon < durationD()) {
        t = clampProgress(static_cast<float>(_elapsed / durationD()));
    }
    update(t);
}

float ActionInterval::clampProgress(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

bool ActionInterval::isDone() const {
    return _elapsed + kTimeEpsilon >= durationD();
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1.0f);
}

}  // namespace engine
