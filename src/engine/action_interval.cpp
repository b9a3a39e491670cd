/*
 * Actions that change a node's position, scale, rotation or opacity over a duration.
 * startWithTarget records the node's current state and derives the change still to be made; update
 * then computes the value for progress t from that start, not from the previous step, so rounding
 * does not build up in scale, rotation or opacity. Position actions go through moveStacked and so
 * add up with other movers, while the rest overwrite what others set. The "To" variants learn
 * their change only at start, which is why clone passes on the end value and reverse cannot be
 * derived from it.
 */
#include "engine/action_interval.h"

#include <cmath>

#include "engine/node.h"

namespace engine {

namespace {
// Places the target at start + offset. A change of its position made by someone else since
// the previous step is taken over first, so concurrent movers stack.
void moveStacked(Node& target, Vec2& start, Vec2& previous, const Vec2& offset) {
    // Example: this action last put the node at x = 10 with start 0, and another mover has shifted
    // it to 15. Start becomes 5, and an offset of 20 now places the node at 25.
    start += target.getPosition() - previous;
    // The position written here must be remembered; otherwise the next step would take this
    // action's own movement for someone else's and add it again.
    previous = start + offset;
    target.setPosition(previous);
}
}  // namespace

// ---------------------------------------------------------------- MoveBy / MoveTo

std::shared_ptr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
    auto a = std::make_shared<MoveBy>();
    a->_duration = duration;
    a->_delta = delta;
    return a;
}

// The target must not be null here, although update tolerates a null one.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    // Equal to the start, so the first step sees only movement made after this point.
    _previous = _start;
}

void MoveBy::update(float t) {
    if (_target != nullptr) {
        moveStacked(*_target, _start, _previous, _delta * t);
    }
}

std::shared_ptr<Action> MoveBy::clone() const {
    return create(_duration, _delta);
}

std::shared_ptr<FiniteTimeAction> MoveBy::reverse() const {
    return create(_duration, -_delta);
}

std::shared_ptr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    auto a = std::make_shared<MoveTo>();
    a->_duration = duration;
    a->_end = position;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the position at start: from (40, 0) to an end of (100, 0) the delta is (60, 0). If
    // another mover shifts the node meanwhile, it ends at _end plus that shift.
    _delta = _end - target->getPosition();
}

std::shared_ptr<Action> MoveTo::clone() const {
    return create(_duration, _end);
}

// Goes past MoveBy's version, which would negate a _delta that is not known until the action has
// started.
std::shared_ptr<FiniteTimeAction> MoveTo::reverse() const {
    return FiniteTimeAction::reverse();
}

// ---------------------------------------------------------------- ScaleTo / ScaleBy

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    auto a = std::make_shared<ScaleTo>();
    a->_duration = duration;
    a->_endX = sx;
    a->_endY = sy;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

// Writes the scale outright, so a change made by someone else during the run is lost at the next
// update.
void ScaleTo::update(float t) {
    if (_target != nullptr) {
        _target->setScale(_startX + _deltaX * t, _startY + _deltaY * t);
    }
}

std::shared_ptr<Action> ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    auto a = std::make_shared<ScaleBy>();
    a->_duration = duration;
    a->_endX = sx;
    a->_endY = sy;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    // Here _endX is a factor, not a final scale: from scale 2 with factor 3 the delta is 4, which
    // ends at 6.
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

std::shared_ptr<Action> ScaleBy::clone() const {
    return create(_duration, _endX, _endY);
}

std::shared_ptr<FiniteTimeAction> ScaleBy::reverse() const {
    // A factor of 0 has no inverse, so this case is left to the base class. Otherwise a factor of
    // 4 is undone by 0.25.
    if (_endX == 0.0f || _endY == 0.0f) {
        return FiniteTimeAction::reverse();
    }
    return create(_duration, 1.0f / _endX, 1.0f / _endY);
}

// ---------------------------------------------------------------- RotateTo / RotateBy

std::shared_ptr<RotateTo> RotateTo::create(float duration, float angle) {
    auto a = std::make_shared<RotateTo>();
    a->_duration = duration;
    a->_end = angle;
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops full turns, so 725 becomes 5. The first update then writes the reduced angle, which
    // looks the same on the node.
    _start = std::fmod(target->getRotation(), 360.0f);
    // Chooses the shorter way round. fmod keeps the sign, so the difference may lie anywhere
    // between -360 and 360 and needs a correction on both sides. From 350 to 10 it is -340, which
    // becomes 20, and the node turns on to 370 rather than back. A difference of exactly 180 or
    // -180 keeps its direction.
    float diff = std::fmod(_end - _start, 360.0f);
    if (diff > 180.0f) {
        diff -= 360.0f;
    } else if (diff < -180.0f) {
        diff += 360.0f;
    }
    _diff = diff;
}

void RotateTo::update(float t) {
    if (_target != nullptr) {
        _target->setRotation(_start + _diff * t);
    }
}

std::shared_ptr<Action> RotateTo::clone() const {
    return create(_duration, _end);
}

std::shared_ptr<RotateBy> RotateBy::create(float duration, float deltaAngle) {
    auto a = std::make_shared<RotateBy>();
    a->_duration = duration;
    a->_delta = deltaAngle;
    return a;
}

// The angle is not reduced here, so a delta of 720 really makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target != nullptr) {
        _target->setRotation(_start + _delta * t);
    }
}

std::shared_ptr<Action> RotateBy::clone() const {
    return create(_duration, _delta);
}

std::shared_ptr<FiniteTimeAction> RotateBy::reverse() const {
    return create(_duration, -_delta);
}

// ---------------------------------------------------------------- fades

std::shared_ptr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    auto a = std::make_shared<FadeTo>();
    a->_duration = duration;
    a->_to = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target == nullptr) {
        return;
    }
    float v = static_cast<float>(_from) + (static_cast<float>(_to) - static_cast<float>(_from)) * t;
    // Eased progress can leave 0..1, and converting a float outside the byte range to an integer
    // type is undefined, hence the clamp before the cast. From 0 to 255, t = 0.5 gives 127.5,
    // stored as 128, and t = -0.1 gives 0.
    _target->setOpacity(static_cast<std::uint8_t>(clampf(std::round(v), 0.0f, 255.0f)));
}

std::shared_ptr<Action> FadeTo::clone() const {
    return create(_duration, _to);
}

std::shared_ptr<FadeIn> FadeIn::create(float duration) {
    auto a = std::make_shared<FadeIn>();
    a->_duration = duration;
    a->_to = 255;
    return a;
}

std::shared_ptr<Action> FadeIn::clone() const {
    return create(_duration);
}

// Fades to 0, not back to the opacity the node had before the fade in.
std::shared_ptr<FiniteTimeAction> FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

std::shared_ptr<FadeOut> FadeOut::create(float duration) {
    auto a = std::make_shared<FadeOut>();
    a->_duration = duration;
    a->_to = 0;
    return a;
}

std::shared_ptr<Action> FadeOut::clone() const {
    return create(_duration);
}

std::shared_ptr<FiniteTimeAction> FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

// ---------------------------------------------------------------- jumps

std::shared_ptr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto a = std::make_shared<JumpBy>();
    a->_duration = duration;
    a->_delta = delta;
    a->_height = height;
    // With 0 jumps the arc in update would vanish, so at least one is enforced.
    a->_jumps = jumps < 1 ? 1 : jumps;
    return a;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _previous = _start;
}

void JumpBy::update(float t) {
    if (_target == nullptr) {
        return;
    }
    // Progress within the current jump. With 2 jumps, t = 0.25 gives 0.5, the top of the first
    // arc, and t = 0.5 gives 0, the landing between them. From t = 1 on it is held at 0, so an
    // overshooting t does not begin another arc.
    float frac = t >= 1.0f ? 0.0f : std::fmod(t * static_cast<float>(_jumps), 1.0f);
    // The parabola 4 * frac * (1 - frac) is 0 at both ends of a jump and 1 in the middle, so
    // _height is the peak above the straight path.
    float y = _height * 4.0f * frac * (1.0f - frac) + _delta.y * t;
    float x = _delta.x * t;
    moveStacked(*_target, _start, _previous, Vec2{x, y});
}

std::shared_ptr<Action> JumpBy::clone() const {
    return create(_duration, _delta, _height, _jumps);
}

std::shared_ptr<FiniteTimeAction> JumpBy::reverse() const {
    // Only the travel is negated; the height keeps its sign, so the arcs bulge the same way on the
    // way back.
    return create(_duration, -_delta, _height, _jumps);
}

std::shared_ptr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height,
                                       int jumps) {
    auto a = std::make_shared<JumpTo>();
    a->_duration = duration;
    a->_end = position;
    a->_height = height;
    a->_jumps = jumps < 1 ? 1 : jumps;
    return a;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Runs after the base start, which leaves the node where it is, so this is the distance from
    // the recorded start.
    _delta = _end - target->getPosition();
}

std::shared_ptr<Action> JumpTo::clone() const {
    return create(_duration, _end, _height, _jumps);
}

std::shared_ptr<FiniteTimeAction> JumpTo::reverse() const {
    return FiniteTimeAction::reverse();
}

// ---------------------------------------------------------------- Bezier

float bezierAt(float a, float b, float c, float d, float t) {
    // The four weights add up to 1. At t = 0 only a counts, at t = 1 only d, and at t = 0.5 they
    // are 1/8, 3/8, 3/8 and 1/8.
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

std::shared_ptr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
    auto a = std::make_shared<BezierBy>();
    a->_duration = duration;
    a->_config = config;
    return a;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _previous = _start;
    // update reads this working copy, so _config stays as it was given and clone works during a
    // run too.
    _relative = _config;
}

void BezierBy::update(float t) {
    if (_target == nullptr) {
        return;
    }
    // The first point is 0 because the curve is computed as an offset from the start position.
    float x = bezierAt(0.0f, _relative.controlPoint1.x, _relative.controlPoint2.x,
                       _relative.endPosition.x, t);
    float y = bezierAt(0.0f, _relative.controlPoint1.y, _relative.controlPoint2.y,
                       _relative.endPosition.y, t);
    moveStacked(*_target, _start, _previous, Vec2{x, y});
}

std::shared_ptr<Action> BezierBy::clone() const {
    return create(_duration, _config);
}

std::shared_ptr<FiniteTimeAction> BezierBy::reverse() const {
    // The same curve walked backwards, relative to its end point.
    BezierConfig r;
    r.endPosition = -_config.endPosition;
    // The control points swap places. For control points (10, 20) and (30, 20) with end (40, 0),
    // the reverse has (-10, 20) and (-30, 20) with end (-40, 0).
    r.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    r.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    return create(_duration, r);
}

std::shared_ptr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    auto a = std::make_shared<BezierTo>();
    a->_duration = duration;
    a->_config = config;
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    // Must come first: the base start copies _config into _relative, which would overwrite the
    // offsets computed below.
    BezierBy::startWithTarget(target);
    Vec2 p = target->getPosition();
    // The configuration holds positions in the node's parent space, while update expects offsets
    // from the start.
    _relative.controlPoint1 = _config.controlPoint1 - p;
    _relative.controlPoint2 = _config.controlPoint2 - p;
    _relative.endPosition = _config.endPosition - p;
}

std::shared_ptr<Action> BezierTo::clone() const {
    return create(_duration, _config);
}

// BezierBy's reversal assumes points relative to the start, which _config does not hold here.
std::shared_ptr<FiniteTimeAction> BezierTo::reverse() const {
    return FiniteTimeAction::reverse();
}

// ---------------------------------------------------------------- DelayTime

std::shared_ptr<DelayTime> DelayTime::create(float duration) {
    auto a = std::make_shared<DelayTime>();
    a->_duration = duration;
    return a;
}

std::shared_ptr<Action> DelayTime::clone() const {
    return create(_duration);
}

// A wait is the same in both directions, so a reversed chain keeps its pauses.
std::shared_ptr<FiniteTimeAction> DelayTime::reverse() const {
    return create(_duration);
}

}  // namespace engine
