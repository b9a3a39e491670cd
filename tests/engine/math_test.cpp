/*
 * Checks vectors, rectangles and affine transforms, and with them the conventions the engine
 * relies on: y points up, angles are clockwise degrees, and a.concat(b) applies a first. Results
 * that go through roots or angles are compared with a small tolerance.
 */
#include <gtest/gtest.h>

#include "engine/math.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

namespace {
void expectNear(const Vec2& a, const Vec2& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
}  // namespace

TEST(Math, VectorOperations) {
    Vec2 a{3, 4};
    EXPECT_FLOAT_EQ(a.length(), 5.0f);
    EXPECT_FLOAT_EQ(a.distance({0, 0}), 5.0f);
    EXPECT_FLOAT_EQ(a.dot({1, 2}), 11.0f);
    // Halfway: 3 + (13 - 3) * 0.5 = 8 and 4 + (24 - 4) * 0.5 = 14.
    EXPECT_EQ((a.lerp(Vec2{13, 24}, 0.5f)), (Vec2{8, 14}));
    EXPECT_EQ((a * 2.0f - Vec2{1, 1}), (Vec2{5, 7}));
    expectNear(a.getNormalized(), {0.6f, 0.8f});
    // A zero vector stays zero instead of being divided by its length.
    EXPECT_EQ(Vec2{}.getNormalized(), (Vec2{}));
}

TEST(Math, RectContainsAndIntersects) {
    Rect r{10, 20, 100, 50};
    EXPECT_FLOAT_EQ(r.getMidX(), 60.0f);
    EXPECT_FLOAT_EQ(r.getMaxY(), 70.0f);
    EXPECT_TRUE(r.containsPoint({10, 20}));  // edges inside
    EXPECT_TRUE(r.containsPoint({110, 70}));
    EXPECT_FALSE(r.containsPoint({110.5f, 30}));
    EXPECT_TRUE(r.intersectsRect({100, 60, 50, 50}));
    // The rectangle ends at x = 110, so one starting at 111 misses it.
    EXPECT_FALSE(r.intersectsRect({111, 20, 5, 5}));
    EXPECT_EQ(r.unionWithRect({0, 0, 5, 5}), (Rect{0, 0, 110, 70}));
}

TEST(Math, RotationIsClockwise) {
    // y is up: a clockwise quarter turn takes +x to -y.
    expectNear(AffineTransform::rotation(90).apply(Vec2{1, 0}), {0, -1});
    expectNear(AffineTransform::rotation(90).apply(Vec2{0, 1}), {1, 0});
}

TEST(Math, ConcatAppliesLeftFirstAndInverts) {
    AffineTransform s = AffineTransform::scaling(2, 3);
    AffineTransform t = AffineTransform::translation(10, -5);
    AffineTransform r = AffineTransform::rotation(30);
    // The scale differs per axis, so swapping it with the rotation would give another point.
    AffineTransform m = s.concat(r).concat(t);
    Vec2 p{7, -2};
    expectNear(m.apply(p), t.apply(r.apply(s.apply(p))));
    expectNear(m.invert().apply(m.apply(p)), p);
    EXPECT_TRUE(m.concat(m.invert()).apply(Vec2{1, 1}).distance({1, 1}) < 1e-4f);
}

TEST(Math, TransformedRectIsAxisAlignedBounds) {
    // The corners lie sqrt(2) from the origin and turn onto the axes, so the bounds grow from 1 to
    // about 1.414.
    Rect r = AffineTransform::rotation(45).apply(Rect{-1, -1, 2, 2});
    float h = std::sqrt(2.0f);
    EXPECT_NEAR(r.getMinX(), -h, 1e-5f);
    EXPECT_NEAR(r.getMaxY(), h, 1e-5f);
}
