#pragma once

// Progress actions for progress bars: they drive any node that implements ProgressTarget.

#include <memory>

#include "engine/action.h"

namespace engine {

// Implemented by nodes with a percentage (0..100), such as the progress-bar node.
class ProgressTarget {
  public:
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

class ProgressFromTo : public ActionInterval {
  public:
    static std::shared_ptr<ProgressFromTo> create(float duration, float from, float to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

  protected:
    float _from = 0.0f;
    float _to = 100.0f;
    ProgressTarget* _progress = nullptr;
};

// From the target's current percentage.
class ProgressTo : public ProgressFromTo {
  public:
    static std::shared_ptr<ProgressTo> create(float duration, float to);
    void startWithTarget(Node* target) override;
    std::shared_ptr<Action> clone() const override;
};

}  // namespace engine
