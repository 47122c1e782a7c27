/*
 * Checks rotations, transform matrices and hex colour parsing, comparing floating-point results
 * within small tolerances.
 */
#include <gtest/gtest.h>

#include "engine/Math.h"

using namespace engine;

TEST(Math, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3{0, 0, 90}, Vec3{0, 90, 0}, Vec3{30, 45, 60}, Vec3{0, 0, 359}, Vec3{10, 200, 0}}) {
        Quat q = Quat::euler(e);
        Quat back = Quat::euler(q.eulerAngles());
        Vec3 v{1, 2, 3};
        // Different angle triples can describe one rotation, so the test compares what both
        // quaternions do to a vector instead of comparing angles.
        Vec3 a = q.rotate(v), b = back.rotate(v);
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
    Vec3 r = Quat::euler(0, 0, 90).rotate({1, 0, 0});
    EXPECT_NEAR(r.y, 1, 1e-6) << "positive z turns counter-clockwise";
}

TEST(Math, MatrixInverseUndoesTransform) {
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 3, 4});
    Vec3 p = m.inverse().transformPoint(m.transformPoint({0.5f, -1, 2}));
    EXPECT_NEAR(p.x, 0.5f, 1e-4);
    EXPECT_NEAR(p.y, -1, 1e-4);
    EXPECT_NEAR(p.z, 2, 1e-4);
}

TEST(Math, HexColours) {
    Color c;
    ASSERT_TRUE(Color::parseHex("#FF8000", c));
    // The middle pair 80 is hexadecimal for 128, hence 128/255. The leading # is required and G is
    // no hex digit.
    EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
    EXPECT_FALSE(Color::parseHex("FF8000", c));
    EXPECT_FALSE(Color::parseHex("#GG0000", c));
}
