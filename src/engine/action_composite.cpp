/*
 * Runs actions one after another, side by side, or repeatedly. Sequence, Spawn and Repeat turn
 * their own progress back into absolute seconds and call update on their parts directly, so the
 * parts' own elapsed time is not advanced; RepeatForever has no end to measure against and steps
 * its inner action instead. A part may stop the whole composite from inside its update, which is
 * why the target is remembered at the start and compared again afterwards. Parts are held by
 * shared pointer and carry running state, so clones copy them too.
 */
#include "engine/action_composite.h"

#include <algorithm>

#include "engine/action_interval.h"
#include "engine/log.h"

namespace engine {

namespace {
// The composites dereference their parts without checking, so nulls are removed before anything is
// stored.
std::vector<std::shared_ptr<FiniteTimeAction>> withoutNulls(
    std::vector<std::shared_ptr<FiniteTimeAction>> actions, const char* what) {
    auto before = actions.size();
    std::erase_if(actions, [](const auto& a) { return !a; });
    if (actions.size() != before) {
        log("%s: null actions left out", what);
    }
    return actions;
}

// Expects a list without nulls, as the create functions leave it.
std::vector<std::shared_ptr<FiniteTimeAction>> clones(
    const std::vector<std::shared_ptr<FiniteTimeAction>>& actions) {
    std::vector<std::shared_ptr<FiniteTimeAction>> out;
    out.reserve(actions.size());
    for (const auto& a : actions) {
        out.push_back(a->cloneFinite());
    }
    return out;
}
}  // namespace

// ---------------------------------------------------------------- Sequence

std::shared_ptr<Sequence> Sequence::create(std::vector<std::shared_ptr<FiniteTimeAction>> actions) {
    auto s = std::make_shared<Sequence>();
    s->_actions = withoutNulls(std::move(actions), "Sequence");
    s->_starts.reserve(s->_actions.size());
    double total = 0.0;
    // Records when each part begins. Durations 0.5, 0 and 1 give starts 0, 0.5 and 0.5 and a total
    // of 1.5; a negative duration counts as 0.
    for (const auto& a : s->_actions) {
        s->_starts.push_back(static_cast<float>(total));
        total += static_cast<double>(std::max(0.0f, a->getDuration()));
    }
    s->_duration = static_cast<float>(total);
    return s;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No part is started here. The finished mark at index -1 makes the first update start part 0,
    // and later parts start when their turn comes, so they read the values their predecessors left
    // behind.
    _current = -1;
    _currentFinished = true;
}

void Sequence::stop() {
    // At most one part is bound at a time. It has to be stopped before the base class clears the
    // target, because stopPart does nothing without one.
    if (_current >= 0 && !_currentFinished) {
        stopPart(*_actions[static_cast<std::size_t>(_current)]);
        _currentFinished = true;
    }
    ActionInterval::stop();
}

// One call may finish several parts and enter the next. With durations 0.5, 0 and 1 and t = 2/3,
// now is 1.0: the first two parts are completed in order and the third gets (1.0 - 0.5) / 1 = 0.5.
void Sequence::update(float t) {
    Node* target = _target;
    if (target == nullptr) {
        return;
    }
    const auto n = static_cast<std::ptrdiff_t>(_actions.size());
    double now = t >= 1.0f ? durationD() : static_cast<double>(t) * durationD();
    while (_target == target) {
        if (_currentFinished) {
            if (_current + 1 >= n) {
                return;
            }
            ++_current;
            _currentFinished = false;
            _actions[static_cast<std::size_t>(_current)]->startWithTarget(target);
        }
        auto index = static_cast<std::size_t>(_current);
        FiniteTimeAction& child = *_actions[index];
        double start = static_cast<double>(_starts[index]);
        double dur = static_cast<double>(std::max(0.0f, child.getDuration()));
        // At t = 1 the remaining parts are all completed whatever the rounding of their start
        // times, so none is skipped by a long frame.
        if (t >= 1.0f || now + kTimeEpsilon >= start + dur) {
            child.update(1.0f);
            if (_target != target) {
                return;  // stopped from inside the child
            }
            child.stop();
            _currentFinished = true;
            continue;
        }
        float local = dur > 0.0 ? static_cast<float>((now - start) / dur) : 1.0f;
        child.update(clampProgress(local));
        return;
    }
}

std::shared_ptr<Action> Sequence::clone() const {
    return create(clones(_actions));
}

// Reverses the parts and their order. One part without a reverse makes the whole result null.
std::shared_ptr<FiniteTimeAction> Sequence::reverse() const {
    std::vector<std::shared_ptr<FiniteTimeAction>> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        auto r = (*it)->reverse();
        if (!r) {
            return nullptr;
        }
        reversed.push_back(std::move(r));
    }
    return create(std::move(reversed));
}

// ---------------------------------------------------------------- Spawn

std::shared_ptr<Spawn> Spawn::create(std::vector<std::shared_ptr<FiniteTimeAction>> actions) {
    auto s = std::make_shared<Spawn>();
    s->_actions = withoutNulls(std::move(actions), "Spawn");
    s->_finished.assign(s->_actions.size(), 0);
    float d = 0.0f;
    for (const auto& a : s->_actions) {
        // The longest part sets the duration; an empty list gives 0.
        d = std::max(d, a->getDuration());
    }
    s->_duration = d;
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        _finished[i] = 0;
        // All parts start together, so each reads its starting values before another has changed
        // the node.
        _actions[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        // Finished parts were already stopped in update and must not be stopped twice.
        if (!_finished[i]) {
            stopPart(*_actions[i]);
        }
        _finished[i] = 1;
    }
    ActionInterval::stop();
}

// Each part gets progress by its own duration. With parts of 1 and 2 seconds and t = 0.5, now is
// 1: the first is completed and stopped, the second gets 0.5. Finished parts are skipped from then
// on.
void Spawn::update(float t) {
    Node* target = _target;
    if (target == nullptr) {
        return;
    }
    double now = static_cast<double>(t) * durationD();
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) {
            continue;
        }
        FiniteTimeAction& child = *_actions[i];
        double dur = static_cast<double>(std::max(0.0f, child.getDuration()));
        if (t >= 1.0f || now + kTimeEpsilon >= dur) {
            child.update(1.0f);
            if (_target != target) {
                return;
            }
            child.stop();
            _finished[i] = 1;
        } else {
            child.update(clampProgress(static_cast<float>(now / dur)));
            if (_target != target) {
                return;
            }
        }
    }
}

std::shared_ptr<Action> Spawn::clone() const {
    return create(clones(_actions));
}

std::shared_ptr<FiniteTimeAction> Spawn::reverse() const {
    // Each part reversed and delayed so that all of them end together, as they started.
    std::vector<std::shared_ptr<FiniteTimeAction>> reversed;
    for (const auto& a : _actions) {
        auto r = a->reverse();
        if (!r) {
            return nullptr;
        }
        // With parts of 1 and 3 seconds, the reverse of the first waits 2 seconds before it runs.
        float pad = _duration - a->getDuration();
        if (pad > 0.0f) {
            r = Sequence::create(DelayTime::create(pad), r);
        }
        reversed.push_back(std::move(r));
    }
    return create(std::move(reversed));
}

// ---------------------------------------------------------------- Repeat

std::shared_ptr<Repeat> Repeat::create(const std::shared_ptr<FiniteTimeAction>& action,
                                       unsigned times) {
    auto r = std::make_shared<Repeat>();
    if (!action) {
        log("Repeat: null action");
        // The placeholder keeps _inner non-null, since update, clone and reverse use it unchecked.
        // With zero rounds it is not started.
        r->_inner = DelayTime::create(0.0f);
        r->_times = 0;
        return r;
    }
    r->_inner = action;
    r->_times = times;
    r->_duration = std::max(0.0f, action->getDuration()) * static_cast<float>(times);
    return r;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
    if (_times > 0) {
        _inner->startWithTarget(target);
        _innerRunning = true;
    }
}

void Repeat::stop() {
    if (_innerRunning) {
        stopPart(*_inner);
    }
    _innerRunning = false;
    ActionInterval::stop();
}

// Finishes the rounds that lie behind now, then applies progress within the current one. With an
// inner duration of 2, three rounds and t = 0.5, now is 3: round one ends at 2, and round two gets
// (3 - 2) / 2 = 0.5. An inner action of zero duration runs all its rounds in one call.
void Repeat::update(float t) {
    Node* target = _target;
    if (target == nullptr) {
        return;
    }
    double innerDur = static_cast<double>(std::max(0.0f, _inner->getDuration()));
    double now = t >= 1.0f ? durationD() : static_cast<double>(t) * durationD();
    while (_completed < _times && _target == target) {
        double end = (_completed + 1.0) * innerDur;
        if (t >= 1.0f || now + kTimeEpsilon >= end) {
            _inner->update(1.0f);
            if (_target != target) {
                return;
            }
            _inner->stop();
            _innerRunning = false;
            ++_completed;
            // After the last round the inner action stays stopped, so stop() has nothing left to
            // unbind.
            if (_completed < _times) {
                _inner->startWithTarget(target);
                _innerRunning = true;
            }
            continue;
        }
        float local =
            innerDur > 0.0 ? static_cast<float>((now - _completed * innerDur) / innerDur) : 1.0f;
        _inner->update(clampProgress(local));
        return;
    }
}

std::shared_ptr<Action> Repeat::clone() const {
    return create(_inner->cloneFinite(), _times);
}

std::shared_ptr<FiniteTimeAction> Repeat::reverse() const {
    auto r = _inner->reverse();
    return r ? create(r, _times) : nullptr;
}

// ---------------------------------------------------------------- RepeatForever

std::shared_ptr<RepeatForever> RepeatForever::create(
    const std::shared_ptr<ActionInterval>& action) {
    auto r = std::make_shared<RepeatForever>();
    // A null action becomes a zero-length delay, so the other methods can use _inner unchecked.
    r->_inner = action ? action : DelayTime::create(0.0f);
    if (!action) {
        log("RepeatForever: null action");
    }
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    // The inner action goes first, while this action's target is still set for stopPart to check.
    stopPart(*_inner);
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = _target;
    if (target == nullptr) {
        return;
    }
    _inner->step(dt);
    // Finish rounds and start the next with the time left over, so rounds do not drift.
    for (int guard = 0; guard < 1000 && _target == target && _inner->isDone(); ++guard) {
        // Must be read before the restart resets the elapsed time. With a 1 second round at 0.9
        // and a dt of 0.25, the surplus of 0.15 goes into the next round. It can be slightly
        // negative, as isDone accepts a time just short of the duration, hence the max with 0.
        double surplus = _inner->getElapsed() - _inner->durationD();
        _inner->stop();
        _inner->startWithTarget(target);
        if (_inner->getDuration() <= 0.0f) {
            break;  // an empty round runs once per frame
        }
        _inner->step(static_cast<float>(std::max(0.0, surplus)));
    }
}

std::shared_ptr<Action> RepeatForever::clone() const {
    return create(_inner->cloneInterval());
}

}  // namespace engine
