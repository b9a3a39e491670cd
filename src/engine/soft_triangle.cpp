#include "engine/soft_triangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {

// Frame positions carry one bit of fraction, so that pixels are sampled at their middle.
constexpr int kHalf = 2;

// Corners farther from the frame's origin than this are left to SDL: the edge functions of
// nearer ones fit in an int.
constexpr float kFarthest = 4096.0f;

struct Point {
    int x;
    int y;
};

// (b - a) x (c - a)
int cross(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether the edge a -> b is a top or a left one: pixels on it belong to the triangle.
bool topOrLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise)
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// A texel coordinate along a row, kept as quotient and remainder of its numerator over the
// triangle's area, so that stepping a pixel needs no division.
class Coordinate {
  public:
    Coordinate(std::int64_t numerator, std::int64_t step, std::int64_t area)
        : area_(area),
          q_(floorDiv(numerator, area)),
          r_(numerator - q_ * area),
          stepQ_(floorDiv(step, area)),
          stepR_(step - stepQ_ * area) {}
    // The numerator over the area, rounded toward zero: inside the triangle the numerator is
    // never below zero (a sum of texel coordinates weighted by the edge functions).
    int value() const { return static_cast<int>(q_); }
    void next() {
        q_ += stepQ_;
        r_ += stepR_;
        // Without a branch: whether the remainder carries is as good as random.
        const bool carry = r_ >= area_;
        r_ -= carry ? area_ : 0;
        q_ += carry ? 1 : 0;
    }

  private:
    static std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
        const std::int64_t q = n / d;
        return (n % d != 0 && n < 0) ? q - 1 : q;
    }
    std::int64_t area_;
    std::int64_t q_;
    std::int64_t r_;
    std::int64_t stepQ_;
    std::int64_t stepR_;
};

// The columns 0.. of a row where edge functions value + x * step stay at or above zero.
struct Span {
    int first;
    int last;
    void inside(std::int64_t value, std::int64_t step) {
        if (step == 0) {
            if (value < 0)
                last = -1;
        } else if (step > 0) {
            // x >= -value / step, rounded up
            const std::int64_t n = -value;
            const std::int64_t x = n > 0 ? (n + step - 1) / step : -((-n) / step);
            first = static_cast<int>(std::max<std::int64_t>(first, x));
        } else {
            // x <= value / -step, rounded down
            const std::int64_t d = -step;
            const std::int64_t x = value >= 0 ? value / d : -((-value + d - 1) / d);
            last = static_cast<int>(std::min<std::int64_t>(last, x));
        }
    }
};

void blendPixel(const std::uint8_t* s, std::uint8_t* d, SDL_Color c, bool additive) {
    const unsigned a = s[3] * c.a / 255u;
    if (a == 0)
        return;  // leaves the frame as it is in both modes
    unsigned r = s[0] * c.r / 255u, g = s[1] * c.g / 255u, b = s[2] * c.b / 255u;
    if (a < 255) {
        r = r * a / 255u;
        g = g * a / 255u;
        b = b * a / 255u;
    }
    if (additive) {
        d[0] = static_cast<std::uint8_t>(std::min(255u, r + d[0]));
        d[1] = static_cast<std::uint8_t>(std::min(255u, g + d[1]));
        d[2] = static_cast<std::uint8_t>(std::min(255u, b + d[2]));
        return;
    }
    const unsigned keep = 255u - a;
    d[0] = static_cast<std::uint8_t>(r + keep * d[0] / 255u);
    d[1] = static_cast<std::uint8_t>(g + keep * d[1] / 255u);
    d[2] = static_cast<std::uint8_t>(b + keep * d[2] / 255u);
    d[3] = static_cast<std::uint8_t>(a + keep * d[3] / 255u);
}

// One triangle: frame points `d` (with the fraction bit), texel points `s`.
void blendTriangle(const Image& picture, SDL_Surface* frame, const SDL_Rect& clip, Point d0,
                   Point d1, Point d2, Point s0, Point s1, Point s2, SDL_Color color,
                   bool additive) {
    int area = cross(d0, d1, d2);
    if (area == 0)
        return;
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    SDL_Rect rect{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    const SDL_Rect whole{0, 0, frame->w, frame->h};
    SDL_IntersectRect(&rect, &whole, &rect);
    SDL_IntersectRect(&rect, &clip, &rect);
    if (rect.w <= 0 || rect.h <= 0)
        return;

    // The texel coordinates reach their largest value only at a corner: one less keeps them
    // inside the picture.
    const int maxU = std::max({s0.x, s1.x, s2.x}), minU = std::min({s0.x, s1.x, s2.x});
    const int maxV = std::max({s0.y, s1.y, s2.y}), minV = std::min({s0.y, s1.y, s2.y});
    for (Point* s : {&s0, &s1, &s2}) {
        if (maxU > minU && s->x == maxU)
            --s->x;
        if (maxV > minV && s->y == maxV)
            --s->y;
    }

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // The edge functions' steps for a pixel to the right and a row down.
    const int w0StepX = sign * (d1.y - d2.y) * kHalf, w0StepY = sign * (d2.x - d1.x) * kHalf;
    const int w1StepX = sign * (d2.y - d0.y) * kHalf, w1StepY = sign * (d0.x - d2.x) * kHalf;
    const int w2StepX = sign * (d0.y - d1.y) * kHalf, w2StepY = sign * (d1.x - d0.x) * kHalf;
    const Point start{rect.x * kHalf + 1, rect.y * kHalf + 1};
    int w0Row = sign * cross(d1, d2, start);
    int w1Row = sign * cross(d2, d0, start);
    int w2Row = sign * cross(d0, d1, start);
    const int bias0 = topOrLeft(d1, d2, clockwise) ? 0 : -1;
    const int bias1 = topOrLeft(d2, d0, clockwise) ? 0 : -1;
    const int bias2 = topOrLeft(d0, d1, clockwise) ? 0 : -1;

    const std::int64_t du0 = s0.x - s2.x, du1 = s1.x - s2.x;
    const std::int64_t dv0 = s0.y - s2.y, dv1 = s1.y - s2.y;
    const std::int64_t uBase = static_cast<std::int64_t>(s2.x) * area;
    const std::int64_t vBase = static_cast<std::int64_t>(s2.y) * area;
    const std::int64_t uStep = w0StepX * du0 + w1StepX * du1;
    const std::int64_t vStep = w0StepX * dv0 + w1StepX * dv1;
    const std::size_t pitch = static_cast<std::size_t>(picture.width) * 4;
    const std::uint8_t* texels = picture.pixels.data();
    const auto width = static_cast<unsigned>(picture.width);
    const auto height = static_cast<unsigned>(picture.height);

    SDL_LockSurface(frame);
    for (int y = 0; y < rect.h; ++y) {
        // The row's pixels inside all three edges.
        Span span{0, rect.w - 1};
        span.inside(w0Row + bias0, w0StepX);
        span.inside(w1Row + bias1, w1StepX);
        span.inside(w2Row + bias2, w2StepX);
        const int first = span.first, last = span.last;
        const int w0 = w0Row + first * w0StepX, w1 = w1Row + first * w1StepX;
        Coordinate u(w0 * du0 + w1 * du1 + uBase, uStep, area);
        Coordinate v(w0 * dv0 + w1 * dv1 + vBase, vStep, area);
        std::uint8_t* line = static_cast<std::uint8_t*>(frame->pixels) +
                             static_cast<std::size_t>(rect.y + y) * frame->pitch +
                             static_cast<std::size_t>(rect.x) * 4;
        for (int x = first; x <= last; ++x) {
            const auto tu = static_cast<unsigned>(u.value()), tv = static_cast<unsigned>(v.value());
            if (tu < width && tv < height) {
                blendPixel(texels + static_cast<std::size_t>(tv) * pitch +
                               static_cast<std::size_t>(tu) * 4,
                           line + static_cast<std::size_t>(x) * 4, color, additive);
            }
            u.next();
            v.next();
        }
        w0Row += w0StepY;
        w1Row += w1StepY;
        w2Row += w2StepY;
    }
    SDL_UnlockSurface(frame);
}

}  // namespace

bool softQuadDrawable(const SDL_Vertex corners[4]) {
    const SDL_Color c = corners[0].color;
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& v = corners[i];
        if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a)
            return false;
        if (v.tex_coord.x < 0.0f || v.tex_coord.x > 1.0f || v.tex_coord.y < 0.0f ||
            v.tex_coord.y > 1.0f)
            return false;
        if (std::fabs(v.position.x) > kFarthest || std::fabs(v.position.y) > kFarthest)
            return false;
    }
    return true;
}

bool blendSoftQuad(const Image& picture, SDL_Surface* frame, const SDL_Rect& clip,
                   const SDL_Vertex corners[4], bool additive) {
    if (!softQuadDrawable(corners))
        return false;
    const SDL_Color c = corners[0].color;
    Point d[4], s[4];
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& v = corners[i];
        // As SDL takes them: whole pixels (toward zero), then the fraction bit.
        d[i] =
            Point{static_cast<int>(v.position.x) * kHalf, static_cast<int>(v.position.y) * kHalf};
        s[i] = Point{static_cast<int>(v.tex_coord.x * static_cast<float>(picture.width)),
                     static_cast<int>(v.tex_coord.y * static_cast<float>(picture.height))};
    }
    if (picture.width <= 0 || picture.height <= 0)
        return true;
    blendTriangle(picture, frame, clip, d[0], d[1], d[2], s[0], s[1], s[2], c, additive);
    blendTriangle(picture, frame, clip, d[0], d[2], d[3], s[0], s[2], s[3], c, additive);
    return true;
}

}  // namespace engine
