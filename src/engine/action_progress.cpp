/*
 * Drives a node's percentage linearly from one value to another over time, with a variant that
 * takes its starting value from the node when it starts.
 */
#include "engine/action_progress.h"

#include "engine/log.h"
#include "engine/node.h"

namespace engine {

std::shared_ptr<ProgressFromTo> ProgressFromTo::create(float duration, float from, float to) {
    auto a = std::make_shared<ProgressFromTo>();
    a->_duration = duration;
    a->_from = from;
    a->_to = to;
    return a;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null when the node's class does not implement ProgressTarget, which turns update() into a
    // no-op.
    _progress = dynamic_cast<ProgressTarget*>(target);
    if (_progress == nullptr) {
        log("progress action on a node without a percentage; nothing to do");
    }
}

void ProgressFromTo::update(float t) {
    if (_progress != nullptr && _target != nullptr) {
        // Going from 20 to 80, t = 0.25 gives 20 + 60 * 0.25 = 35.
        _progress->setPercentage(_from + (_to - _from) * t);
    }
}

std::shared_ptr<Action> ProgressFromTo::clone() const {
    return create(_duration, _from, _to);
}

std::shared_ptr<FiniteTimeAction> ProgressFromTo::reverse() const {
    return create(_duration, _to, _from);
}

std::shared_ptr<ProgressTo> ProgressTo::create(float duration, float to) {
    auto a = std::make_shared<ProgressTo>();
    a->_duration = duration;
    a->_to = to;
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (_progress != nullptr) {
        // Has to follow the base call, which sets _progress. Each start overwrites _from, so
        // clone() passes on only _to.
        _from = _progress->getPercentage();
    }
}

std::shared_ptr<Action> ProgressTo::clone() const {
    return create(_duration, _to);
}

}  // namespace engine
