/*
 * Declares easing curves and the interval actions that apply them to another interval action.
 * ActionEase holds the inner action and handles its start and stop, while the classes generated by
 * the macros add update, clone and reverse for one curve. The usual path is create with an inner
 * action, then startWithTarget, then update calls, which reach the inner action with altered
 * progress.
 */
#pragma once

// Easing wrappers: the inner interval action receives an eased progress.

#include <memory>

#include "engine/action.h"

namespace engine {

namespace ease {
// Quarter and half waves of a cosine; their results stay within 0..1 for t in that range.
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// The swing grows towards the end in elasticIn, dies away after the start in elasticOut, and is
// strongest around the middle in elasticInOut. For t outside 0..1 the result is held at 0 or 1.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
// These pull back below 0 at the start, shoot past 1 near the end, or do both in backInOut.
float backIn(float t);
float backOut(float t);
float backInOut(float t);
// A rate of 1 leaves progress unchanged in all three. With rate 2, rateInOut gives 0.125 at t =
// 0.25 and 0.875 at t = 0.75.
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
}  // namespace ease

// Common part of the wrappers. It does not apply a curve itself: a derived class must forward
// eased progress to _inner in update, or the inner action is started but never advanced from here.
class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    // Refers to the member itself, so the reference must not be kept longer than the wrapper. The
    // pointer may be null.
    const std::shared_ptr<ActionInterval>& getInnerAction() const { return _inner; }

  protected:
    explicit ActionEase(std::shared_ptr<ActionInterval> inner);
    // Callers must check for null before they wrap the result, as not every action can be reversed
    // into an interval.
    std::shared_ptr<ActionInterval> reversedInner() const;
    // Shared with whoever passed it in, not cloned. An action holds the state of one run, so the
    // same object should not be driven by two wrappers at once.
    std::shared_ptr<ActionInterval> _inner;
};

// The constructor is public because std::make_shared, used in create, has to reach it.
#define ENGINE_DECLARE_EASE(Name)                                                              \
    class Name : public ActionEase {                                                           \
      public:                                                                                  \
        explicit Name(std::shared_ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {} \
        static std::shared_ptr<Name> create(const std::shared_ptr<ActionInterval>& inner);     \
        void update(float t) override;                                                         \
        std::shared_ptr<Action> clone() const override;                                        \
        std::shared_ptr<FiniteTimeAction> reverse() const override;                            \
    };

// Each name here needs a matching ENGINE_DEFINE_EASE line in the source file, or its methods stay
// undefined at link time.
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
#undef ENGINE_DECLARE_EASE

// Elastic easing; `period` is the length of one oscillation in units of the duration.
#define ENGINE_DECLARE_ELASTIC(Name)                                                      \
    class Name : public ActionEase {                                                      \
      public:                                                                             \
        Name(std::shared_ptr<ActionInterval> inner, float period)                         \
            : ActionEase(std::move(inner)), _period(period) {}                            \
        static std::shared_ptr<Name> create(const std::shared_ptr<ActionInterval>& inner, \
                                            float period = 0.3f);                         \
        void update(float t) override;                                                    \
        std::shared_ptr<Action> clone() const override;                                   \
        std::shared_ptr<FiniteTimeAction> reverse() const override;                       \
        float getPeriod() const { return _period; }                                       \
                                                                                          \
      private:                                                                            \
        float _period;                                                                    \
    };

ENGINE_DECLARE_ELASTIC(EaseElasticIn)
ENGINE_DECLARE_ELASTIC(EaseElasticOut)
ENGINE_DECLARE_ELASTIC(EaseElasticInOut)
#undef ENGINE_DECLARE_ELASTIC

// Polynomial easing t^rate.
#define ENGINE_DECLARE_RATE(Name)                                                         \
    class Name : public ActionEase {                                                      \
      public:                                                                             \
        Name(std::shared_ptr<ActionInterval> inner, float rate)                           \
            : ActionEase(std::move(inner)), _rate(rate) {}                                \
        static std::shared_ptr<Name> create(const std::shared_ptr<ActionInterval>& inner, \
                                            float rate);                                  \
        void update(float t) override;                                                    \
        std::shared_ptr<Action> clone() const override;                                   \
        std::shared_ptr<FiniteTimeAction> reverse() const override;                       \
                                                                                          \
      private:                                                                            \
        float _rate;                                                                      \
    };

ENGINE_DECLARE_RATE(EaseIn)
ENGINE_DECLARE_RATE(EaseOut)
ENGINE_DECLARE_RATE(EaseInOut)
#undef ENGINE_DECLARE_RATE

}  // namespace engine
