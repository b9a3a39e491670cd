/*
 * Small value types with public fields, whose arithmetic returns new values apart from the
 * compound assignments of Vec2. Rect is built from Vec2 and Size, and AffineTransform maps points
 * and rectangles; concat() chains such maps, which is how a child's coordinates are carried up to
 * its parents. Equality compares fields exactly, without tolerance. Most members are constexpr;
 * those that need square roots or trigonometry are not.
 */
#pragma once

// Geometry and colour value types of the scene graph. Coordinates are design points, y up,
// origin at the lower left; angles are degrees, positive clockwise.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Serves as both point and offset; the default is the origin.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked, so s must not be zero where a finite result is needed.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2& o) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing distances, without the square root.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise of this vector: (1, 0) cross (0, 1) is 1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Linear interpolation: t = 0 gives this point, t = 1 gives `to`.
    constexpr Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    // The zero vector has no direction and comes back as zero instead of being divided by 0.
    Vec2 getNormalized() const {
        float l = length();
        return l > 0.0f ? *this / l : Vec2{};
    }
    // Angle in radians from +x, counter-clockwise (mathematical convention).
    float getAngle() const { return std::atan2(y, x); }
};

constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

// A type of its own, so an extent is not taken for a position; toVec2() converts.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const = default;
    constexpr Vec2 toVec2() const { return {width, height}; }
};

// Stored as lower left corner plus size, with the maximum edges computed. The tests below assume
// that width and height are not negative.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr Vec2 getCenter() const { return {getMidX(), getMidY()}; }

    // Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis, so touching edges count as overlap: x ranges 0 to 10 and 10
    // to 20 intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const {
        // An empty rectangle still counts through its origin: Rect{} joined with (10, 10, 5, 5)
        // gives (0, 0, 15, 15).
        float x0 = std::min(getMinX(), r.getMinX());
        float y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX());
        float y1 = std::max(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect& o) const = default;
};

// White by default, which leaves other colours unchanged when channels are multiplied.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B& o) const = default;

    // Declared here and defined below the struct, because the type is incomplete inside its own
    // body.
    static const Color3B WHITE;
    static const Color3B BLACK;
};
// inline lets the source files that include this header share one definition.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb, std::uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    constexpr Color4B(const Color3B& c, std::uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(const Color4B& o) const = default;
};

// Channels are fractions, 1 being full; nothing here clamps them.
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    // 255 becomes exactly 1. The constructor is explicit, so bytes do not turn into floats
    // unnoticed.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    // The alpha is already a fraction and is not divided.
    constexpr Color4F(const Color3B& c, float pa)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(pa) {}
    constexpr bool operator==(const Color4F& o) const = default;
};

// 2D affine transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
    // The defaults form the identity map: x and y pass through unchanged.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) {
        return {1.0f, 0.0f, 0.0f, 1.0f, x, y};
    }
    static constexpr AffineTransform scaling(float sx, float sy) {
        return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f};
    }
    // Clockwise rotation by `degrees` (y up).
    static AffineTransform rotation(float degrees);

    constexpr Vec2 apply(const Vec2& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // Axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;

    // The transform that applies `this` first and then `then`: then.apply(this->apply(p)).
    constexpr AffineTransform concat(const AffineTransform& then) const {
        // Order matters: scaling by 2 and then moving by 10 sends x = 3 to 16, the other order to
        // 26.
        return {a * then.a + b * then.c,
                a * then.b + b * then.d,
                c * then.a + d * then.c,
                c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx,
                tx * then.b + ty * then.d + then.ty};
    }
    // Inverse; a singular transform (zero scale) inverts to the all-zero map.
    AffineTransform invert() const;
    // Exact comparison: a map that went through rounding may miss it by a tiny amount.
    constexpr bool isIdentity() const {
        return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f;
    }
    constexpr bool operator==(const AffineTransform& o) const = default;
};

constexpr float degreesToRadians(float deg) {
    return deg * 0.017453292519943295f;
}
constexpr float radiansToDegrees(float rad) {
    return rad * 57.29577951308232f;
}

// Expects lo <= hi. clampf(1.5, 0, 1) gives 1 and clampf(-2, 0, 1) gives 0; NaN fails both tests
// and is returned as it is.
constexpr float clampf(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace engine
