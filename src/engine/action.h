#pragma once

// Action framework. An action is run on one node (Node::runAction) and stepped by the node's
// scheduler entry every frame while the node runs. Interval actions map elapsed time to a
// progress t in 0..1 and apply update(t); composite actions compute their children's progress
// from the absolute elapsed time, so long sequences and repeats do not drift.

#include <memory>

namespace engine {

class Node;

class Action : public std::enable_shared_from_this<Action> {
  public:
    static constexpr int INVALID_TAG = -1;

    Action() = default;
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Binds the action to the target and reads its starting values.
    virtual void startWithTarget(Node* target);
    // Unbinds the action; called when it finishes or is stopped.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t (0..1).
    virtual void update(float t);
    virtual bool isDone() const { return true; }
    // A fresh, unstarted copy.
    virtual std::shared_ptr<Action> clone() const = 0;

    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

  protected:
    // Stops a part of this composite action, if both are still bound. A composite whose node
    // is gone has lost its target; its parts still point at the node and must not be stopped.
    void stopPart(Action& part) const {
        if (_target != nullptr && part._target != nullptr) {
            part.stop();
        }
    }

    Node* _target = nullptr;
    int _tag = INVALID_TAG;

  private:
    friend class Node;
    bool _attached = false;  // held by a node's action list
};

// An action with a known duration (seconds).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    // The action that undoes this one, or null (with a log line) where that makes no sense.
    virtual std::shared_ptr<FiniteTimeAction> reverse() const;
    std::shared_ptr<FiniteTimeAction> cloneFinite() const {
        return std::static_pointer_cast<FiniteTimeAction>(clone());
    }

  protected:
    float _duration = 0.0f;
};

// Interval action: update(t) with t = elapsed / duration.
class ActionInterval : public FiniteTimeAction {
  public:
    // Elapsed times within this of the duration count as finished (float steps add up
    // unevenly).
    static constexpr double kTimeEpsilon = 1e-5;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return _elapsed; }
    double durationD() const { return static_cast<double>(_duration); }
    static float clampProgress(float t);
    std::shared_ptr<ActionInterval> cloneInterval() const {
        return std::static_pointer_cast<ActionInterval>(clone());
    }

  protected:
    double _elapsed = 0.0;
};

// Zero-duration action applied once at its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

  protected:
    bool _done = false;
};

}  // namespace engine
