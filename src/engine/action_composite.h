#pragma once

// Composition: Sequence, Spawn, Repeat, RepeatForever.

#include <memory>
#include <vector>

#include "engine/action.h"

namespace engine {

// Runs its actions one after another.
class Sequence : public ActionInterval {
  public:
    static std::shared_ptr<Sequence> create(std::vector<std::shared_ptr<FiniteTimeAction>> actions);
    template <typename... Ts>
    static std::shared_ptr<Sequence> create(const std::shared_ptr<Ts>&... actions) {
        return create(std::vector<std::shared_ptr<FiniteTimeAction>>{actions...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

  private:
    std::vector<std::shared_ptr<FiniteTimeAction>> _actions;
    std::vector<float> _starts;
    std::ptrdiff_t _current = -1;  // index of the running child, -1 before the first
    bool _currentFinished = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static std::shared_ptr<Spawn> create(std::vector<std::shared_ptr<FiniteTimeAction>> actions);
    template <typename... Ts>
    static std::shared_ptr<Spawn> create(const std::shared_ptr<Ts>&... actions) {
        return create(std::vector<std::shared_ptr<FiniteTimeAction>>{actions...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

  private:
    std::vector<std::shared_ptr<FiniteTimeAction>> _actions;
    std::vector<char> _finished;
};

// Runs an action `times` times back to back.
class Repeat : public ActionInterval {
  public:
    static std::shared_ptr<Repeat> create(const std::shared_ptr<FiniteTimeAction>& action,
                                          unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

  private:
    std::shared_ptr<FiniteTimeAction> _inner;
    unsigned _times = 1;
    unsigned _completed = 0;
    bool _innerRunning = false;
};

// Repeats an interval action until stopped; the time past the end of one round carries into
// the next.
class RepeatForever : public Action {
  public:
    static std::shared_ptr<RepeatForever> create(const std::shared_ptr<ActionInterval>& action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    std::shared_ptr<Action> clone() const override;
    const std::shared_ptr<ActionInterval>& getInnerAction() const { return _inner; }

  private:
    std::shared_ptr<ActionInterval> _inner;
};

}  // namespace engine
