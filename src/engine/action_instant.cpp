/*
 * Actions that take effect in a single update and ignore its progress argument. Each create stores
 * its parameters in a new object, clone builds a fresh action from the same parameters, and update
 * applies them to _target. Those that act on the node do nothing while _target is null, whereas
 * CallFunc needs no target at all.
 */
#include "engine/action_instant.h"

#include "engine/node.h"

namespace engine {

std::shared_ptr<Show> Show::create() {
    return std::make_shared<Show>();
}
void Show::update(float) {
    if (_target != nullptr) {
        _target->setVisible(true);
    }
}
std::shared_ptr<Action> Show::clone() const {
    return create();
}
std::shared_ptr<FiniteTimeAction> Show::reverse() const {
    return Hide::create();
}

std::shared_ptr<Hide> Hide::create() {
    return std::make_shared<Hide>();
}
void Hide::update(float) {
    if (_target != nullptr) {
        _target->setVisible(false);
    }
}
std::shared_ptr<Action> Hide::clone() const {
    return create();
}
std::shared_ptr<FiniteTimeAction> Hide::reverse() const {
    return Show::create();
}

std::shared_ptr<ToggleVisibility> ToggleVisibility::create() {
    return std::make_shared<ToggleVisibility>();
}
void ToggleVisibility::update(float) {
    if (_target != nullptr) {
        _target->setVisible(!_target->isVisible());
    }
}
std::shared_ptr<Action> ToggleVisibility::clone() const {
    return create();
}
// Toggling a second time restores the visibility, so the action is its own reverse.
std::shared_ptr<FiniteTimeAction> ToggleVisibility::reverse() const {
    return create();
}

std::shared_ptr<Place> Place::create(const Vec2& position) {
    auto a = std::make_shared<Place>();
    a->_position = position;
    return a;
}
void Place::update(float) {
    if (_target != nullptr) {
        _target->setPosition(_position);
    }
}
std::shared_ptr<Action> Place::clone() const {
    return create(_position);
}

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = std::make_shared<CallFunc>();
    a->_fn = std::move(fn);
    return a;
}
void CallFunc::update(float) {
    // Calling an empty std::function throws std::bad_function_call, so an empty one is skipped.
    if (_fn) {
        _fn();
    }
}
// The function object is copied: what it captured by value is duplicated, what it captured by
// pointer or reference stays shared with the original.
std::shared_ptr<Action> CallFunc::clone() const {
    return create(_fn);
}
// The reverse calls the same function again; it cannot undo what the function did.
std::shared_ptr<FiniteTimeAction> CallFunc::reverse() const {
    return create(_fn);
}

std::shared_ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    auto a = std::make_shared<CallFuncN>();
    a->_fn = std::move(fn);
    return a;
}
void CallFuncN::update(float) {
    if (_fn && _target != nullptr) {
        _fn(_target);
    }
}
std::shared_ptr<Action> CallFuncN::clone() const {
    return create(_fn);
}
std::shared_ptr<FiniteTimeAction> CallFuncN::reverse() const {
    return create(_fn);
}

std::shared_ptr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    auto a = std::make_shared<RemoveSelf>();
    a->_cleanup = cleanup;
    return a;
}
void RemoveSelf::update(float) {
    if (_target != nullptr) {
        // Keep this as the last step, so that nothing here relies on the node after its removal.
        _target->removeFromParent(_cleanup);
    }
}
std::shared_ptr<Action> RemoveSelf::clone() const {
    return create(_cleanup);
}

}  // namespace engine
