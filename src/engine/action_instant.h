/*
 * Declares actions without a course over time, for use alone or as steps between interval actions.
 * Their effect sits in update, and their parameters are set by create and not changed afterwards,
 * so clone can be called at any point of a run.
 */
#pragma once

// Instant actions: visibility, placement, callbacks, removal.

#include <functional>
#include <memory>

#include "engine/action.h"
#include "engine/math.h"

namespace engine {

// Paired with Hide through reverse(). The reverse sets the opposite state and does not bring back
// the visibility the node had before.
class Show : public ActionInstant {
  public:
    static std::shared_ptr<Show> create();
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;
};

class Hide : public ActionInstant {
  public:
    static std::shared_ptr<Hide> create();
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;
};

// Depends on the visibility at the moment it runs, so running it twice, unlike Show or Hide,
// cancels out.
class ToggleVisibility : public ActionInstant {
  public:
    static std::shared_ptr<ToggleVisibility> create();
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;
};

// Sets the position outright. The former position is not recorded, and reverse() is not
// overridden.
class Place : public ActionInstant {
  public:
    static std::shared_ptr<Place> create(const Vec2& position);
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;

  private:
    Vec2 _position;
};

// Calls a function. The function may capture the target node: it cannot outlive it.
class CallFunc : public ActionInstant {
  public:
    // Takes the function by value and moves it into the action. An empty function is accepted and
    // makes the action do nothing.
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

  private:
    std::function<void()> _fn;
};

// Calls a function with the target node.
class CallFuncN : public ActionInstant {
  public:
    // The node is handed over at call time, so one function can serve clones that run on different
    // nodes.
    static std::shared_ptr<CallFuncN> create(std::function<void(Node*)> fn);
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

  private:
    std::function<void(Node*)> _fn;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
  public:
    static std::shared_ptr<RemoveSelf> create(bool cleanup = true);
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;

  private:
    bool _cleanup = true;
};

}  // namespace engine
