#pragma once

// Interval actions on a node's position, scale, rotation, opacity; delay.

#include <cstdint>
#include <memory>

#include "engine/action.h"
#include "engine/math.h"

namespace engine {

// Moves by a delta. Stacks with other movers: a concurrent change of the position (another
// MoveBy, a JumpBy in a Spawn) is kept.
class MoveBy : public ActionInterval {
  public:
    static std::shared_ptr<MoveBy> create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

  protected:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

class MoveTo : public MoveBy {
  public:
    static std::shared_ptr<MoveTo> create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

  private:
    Vec2 _end;
};

class ScaleTo : public ActionInterval {
  public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;

  protected:
    float _endX = 1.0f, _endY = 1.0f;
    float _startX = 1.0f, _startY = 1.0f;
    float _deltaX = 0.0f, _deltaY = 0.0f;
};

// Multiplies the scale by the factors.
class ScaleBy : public ScaleTo {
  public:
    static std::shared_ptr<ScaleBy> create(float duration, float scale);
    static std::shared_ptr<ScaleBy> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;
};

// Rotates to an angle (degrees, clockwise) along the shorter way round.
class RotateTo : public ActionInterval {
  public:
    static std::shared_ptr<RotateTo> create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;

  private:
    float _end = 0.0f;
    float _start = 0.0f;
    float _diff = 0.0f;
};

class RotateBy : public ActionInterval {
  public:
    static std::shared_ptr<RotateBy> create(float duration, float deltaAngle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

  private:
    float _delta = 0.0f;
    float _start = 0.0f;
};

class FadeTo : public ActionInterval {
  public:
    static std::shared_ptr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;

  protected:
    std::uint8_t _to = 255;
    std::uint8_t _from = 255;
};

// To full opacity from the current one.
class FadeIn : public FadeTo {
  public:
    static std::shared_ptr<FadeIn> create(float duration);
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;
};

// To zero opacity from the current one.
class FadeOut : public FadeTo {
  public:
    static std::shared_ptr<FadeOut> create(float duration);
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;
};

// Moves by a delta in `jumps` parabolic hops of the given height. Stacks like MoveBy.
class JumpBy : public ActionInterval {
  public:
    static std::shared_ptr<JumpBy> create(float duration, const Vec2& delta, float height,
                                          int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

  protected:
    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 1;
    Vec2 _start;
    Vec2 _previous;
};

class JumpTo : public JumpBy {
  public:
    static std::shared_ptr<JumpTo> create(float duration, const Vec2& position, float height,
                                          int jumps);
    void startWithTarget(Node* target) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

  private:
    Vec2 _end;
};

// Cubic Bezier from the start point; control points and end relative to the start (BezierBy)
// or absolute (BezierTo).
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

class BezierBy : public ActionInterval {
  public:
    static std::shared_ptr<BezierBy> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;

  protected:
    BezierConfig _config;
    BezierConfig _relative;
    Vec2 _start;
    Vec2 _previous;
};

class BezierTo : public BezierBy {
  public:
    static std::shared_ptr<BezierTo> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;
};

// Waits.
class DelayTime : public ActionInterval {
  public:
    static std::shared_ptr<DelayTime> create(float duration);
    void update(float) override {}
    std::shared_ptr<Action> clone() const override;
    std::shared_ptr<FiniteTimeAction> reverse() const override;
};

// Value of a cubic Bezier with end points a, d and control points b, c at t.
float bezierAt(float a, float b, float c, float d, float t);

}  // namespace engine
