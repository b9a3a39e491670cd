/*
 * Reshapes the progress of an interval action. A wrapper receives linear progress t in update,
 * sends it through one function of the ease namespace and passes the result to the inner action's
 * update, so the inner action does the real work on the node. Start and stop are forwarded,
 * because the inner action needs its own start state before the first update. The curves run from
 * 0 to 1 (the rate ones for a positive rate), but the elastic and back ones leave that range on
 * the way, so an inner action must cope with progress below 0 or above 1.
 */
#include "engine/action_ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace ease {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves swing out: backIn dips to about -0.1 near t = 0.42 before it rises.
constexpr float kBackOvershoot = 1.70158f;

float sineIn(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
// Mirror image of sineIn, 1 - sineIn(1 - t): sineIn(0.25) is about 0.076 and sineOut(0.75) about
// 0.924. Reversal relies on this pairing.
float sineOut(float t) {
    return std::sin(t * kPi * 0.5f);
}
float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

float elasticIn(float t, float period) {
    // The ends are returned exactly, since the formula leaves a small remainder at t = 0: with
    // period 0.3 it gives about -0.0005. Inside the range the period is a divisor and must not be
    // zero.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // A quarter period of shift puts the sine at its extreme when u = 0, so the curve arrives at 1
    // when t = 1.
    float s = period / 4.0f;
    float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float elasticInOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    float s = period / 4.0f;
    // Maps t to -1..1 so that each half is an elastic curve at half height. Both branches give 0.5
    // at u = 0, so they join without a jump.
    float u = t * 2.0f - 1.0f;
    if (u < 0.0f) {
        return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * kPi / period);
    }
    return std::pow(2.0f, -10.0f * u) * std::sin((u - s) * 2.0f * kPi / period) * 0.5f + 1.0f;
}

float backIn(float t) {
    const float o = kBackOvershoot;
    return t * t * ((o + 1.0f) * t - o);
}

float backOut(float t) {
    const float o = kBackOvershoot;
    float u = t - 1.0f;
    return u * u * ((o + 1.0f) * u + o) + 1.0f;
}

float backInOut(float t) {
    // Each half is scaled to half height, so the overshoot is enlarged to keep the dip at about
    // 0.1.
    const float o = kBackOvershoot * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) {
        return u * u * ((o + 1.0f) * u - o) / 2.0f;
    }
    u -= 2.0f;
    return u * u * ((o + 1.0f) * u + o) / 2.0f + 1.0f;
}

float rateIn(float t, float rate) {
    return std::pow(t, rate);
}
float rateOut(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}
float rateInOut(float t, float rate) {
    float u = t * 2.0f;
    if (u < 1.0f) {
        return 0.5f * std::pow(u, rate);
    }
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

}  // namespace ease

// The duration is read once, here; a later change to the inner action's duration does not reach
// the wrapper. Without an inner action it is 0.
ActionEase::ActionEase(std::shared_ptr<ActionInterval> inner) : _inner(std::move(inner)) {
    _duration = _inner ? _inner->getDuration() : 0.0f;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (_inner) {
        _inner->startWithTarget(target);
    }
}

void ActionEase::stop() {
    if (_inner) {
        stopPart(*_inner);
    }
    ActionInterval::stop();
}

// Gives null when there is no inner action, when its reverse() gives null, or when the reversed
// action is not an ActionInterval. The reverse() methods below pass that null on to their caller.
std::shared_ptr<ActionInterval> ActionEase::reversedInner() const {
    if (!_inner) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<ActionInterval>(_inner->reverse());
}

// Reverse names the class whose curve mirrors fn. Reversing both the inner action and the curve
// retraces the motion, since progress 1 - fn(1 - t) is what the mirrored curve yields. An in-out
// curve is its own mirror and names itself.
#define ENGINE_DEFINE_EASE(Name, fn, Reverse)                                          \
    std::shared_ptr<Name> Name::create(const std::shared_ptr<ActionInterval>& inner) { \
        return std::make_shared<Name>(inner);                                          \
    }                                                                                  \
    void Name::update(float t) {                                                       \
        if (_inner) {                                                                  \
            _inner->update(ease::fn(t));                                               \
        }                                                                              \
    }                                                                                  \
    std::shared_ptr<Action> Name::clone() const {                                      \
        return create(_inner ? _inner->cloneInterval() : nullptr);                     \
    }                                                                                  \
    std::shared_ptr<FiniteTimeAction> Name::reverse() const {                          \
        auto r = reversedInner();                                                      \
        return r ? Reverse::create(r) : nullptr;                                       \
    }

ENGINE_DEFINE_EASE(EaseSineIn, sineIn, EaseSineOut)
ENGINE_DEFINE_EASE(EaseSineOut, sineOut, EaseSineIn)
ENGINE_DEFINE_EASE(EaseSineInOut, sineInOut, EaseSineInOut)
ENGINE_DEFINE_EASE(EaseBackIn, backIn, EaseBackOut)
ENGINE_DEFINE_EASE(EaseBackOut, backOut, EaseBackIn)
ENGINE_DEFINE_EASE(EaseBackInOut, backInOut, EaseBackInOut)
#undef ENGINE_DEFINE_EASE

#define ENGINE_DEFINE_PARAM_EASE(Name, fn, field, Reverse, reverseParam)             \
    std::shared_ptr<Name> Name::create(const std::shared_ptr<ActionInterval>& inner, \
                                       float param) {                                \
        return std::make_shared<Name>(inner, param);                                 \
    }                                                                                \
    void Name::update(float t) {                                                     \
        if (_inner) {                                                                \
            _inner->update(ease::fn(t, field));                                      \
        }                                                                            \
    }                                                                                \
    std::shared_ptr<Action> Name::clone() const {                                    \
        return create(_inner ? _inner->cloneInterval() : nullptr, field);            \
    }                                                                                \
    std::shared_ptr<FiniteTimeAction> Name::reverse() const {                        \
        auto r = reversedInner();                                                    \
        return r ? Reverse::create(r, reverseParam) : nullptr;                       \
    }

ENGINE_DEFINE_PARAM_EASE(EaseElasticIn, elasticIn, _period, EaseElasticOut, _period)
ENGINE_DEFINE_PARAM_EASE(EaseElasticOut, elasticOut, _period, EaseElasticIn, _period)
ENGINE_DEFINE_PARAM_EASE(EaseElasticInOut, elasticInOut, _period, EaseElasticInOut, _period)
ENGINE_DEFINE_PARAM_EASE(EaseIn, rateIn, _rate, EaseIn, 1.0f / _rate)
ENGINE_DEFINE_PARAM_EASE(EaseOut, rateOut, _rate, EaseOut, 1.0f / _rate)
ENGINE_DEFINE_PARAM_EASE(EaseInOut, rateInOut, _rate, EaseInOut, _rate)
#undef ENGINE_DEFINE_PARAM_EASE

}  // namespace engine
