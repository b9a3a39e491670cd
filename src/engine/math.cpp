/*
 * Holds the AffineTransform operations that need trigonometry, corner bounds or a determinant.
 */
#include "engine/math.h"

namespace engine {

AffineTransform AffineTransform::rotation(float degrees) {
    // Clockwise in a y-up frame: (1, 0) goes to (cos, -sin).
    float r = degreesToRadians(degrees);
    float cs = std::cos(r);
    float sn = std::sin(r);
    return {cs, -sn, sn, cs, 0.0f, 0.0f};
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since after a rotation any of them may be the extreme one.
    Vec2 p0 = apply(Vec2{r.getMinX(), r.getMinY()});
    Vec2 p1 = apply(Vec2{r.getMaxX(), r.getMinY()});
    Vec2 p2 = apply(Vec2{r.getMinX(), r.getMaxY()});
    Vec2 p3 = apply(Vec2{r.getMaxX(), r.getMaxY()});
    float x0 = std::min({p0.x, p1.x, p2.x, p3.x});
    float x1 = std::max({p0.x, p1.x, p2.x, p3.x});
    float y0 = std::min({p0.y, p1.y, p2.y, p3.y});
    float y1 = std::max({p0.y, p1.y, p2.y, p3.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    if (det == 0.0f) {
        return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    }
    float inv = 1.0f / det;
    // Scale 2 with offset (80, 30) has det 4 and inverts to scale 0.5 with offset (-40, -15).
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
