// Vector products, normalisation, and the matrix constructors, products and transforms.
#include "math/matrix.h"
#include "math/vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// As a float this is not exactly a quarter turn: its cosine is about -4e-8 instead of 0, so
// rotated results are compared with a tolerance.
constexpr float kHalfPi = 1.5707963267948966f;

void expectNear(const Vector3& actual, float x, float y, float z, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

TEST(Vector3, NormaliseScalesToUnitLength)
{
    // The length is sqrt(9 + 16) = 5, which gives 3 / 5 and 4 / 5.
    Vector3 v(3.0f, 0.0f, 4.0f);
    v.normalise();
    expectNear(v, 0.6f, 0.0f, 0.8f);
}

// A zero vector has no direction, and normalise does not substitute one. Callers that can meet a
// zero length must test for it themselves, or the non-finite values spread through later
// arithmetic.
TEST(Vector3, NormaliseOfZeroIsNonFiniteNotACrash)
{
    Vector3 v(0.0f, 0.0f, 0.0f);
    v.normalise();
    EXPECT_FALSE(std::isfinite(v.x));
}

TEST(Vector3, CrossIsRightHandedAndDotIsTheSum)
{
    const Vector3 z = cross(Vector3(1, 0, 0), Vector3(0, 1, 0));
    expectNear(z, 0, 0, 1);
    // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3. Swapping the operands would
    // flip every sign.
    const Vector3 c = cross(Vector3(1, 2, 3), Vector3(4, 5, 6));
    expectNear(c, -3, 6, -3);
    EXPECT_FLOAT_EQ(dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);
    // The 2D product is the single number 1*4 - 2*3.
    EXPECT_FLOAT_EQ(cross2(Vector2(1, 2), Vector2(3, 4)), -2.0f);
}

TEST(Matrix4, ZeroRotationIsIdentity)
{
    Matrix4 m;
    m.setRotationXYZ(Vector3(0, 0, 0));
    // Exact comparison works here because the sine and cosine of 0 are exactly 0 and 1.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(m.m[row][col], row == col ? 1.0f : 0.0f);
}

TEST(Matrix4, AxisRotationsTurnTheRightWay)
{
    struct Case {
        int axis;
        Vector3 in;
        Vector3 out;
    };
    // Each quarter turn takes one axis to the next in the cycle x, y, z, x; a rotation with the
    // wrong sign would give the negated axis.
    const Case cases[] = {
        {0, Vector3(0, 1, 0), Vector3(0, 0, 1)},  // about X: y goes to z
        {1, Vector3(0, 0, 1), Vector3(1, 0, 0)},  // about Y: z goes to x
        {2, Vector3(1, 0, 0), Vector3(0, 1, 0)},  // about Z: x goes to y
    };
    for (const Case& c : cases) {
        Matrix4 m;
        if (c.axis == 0)
            m.setRotationX(kHalfPi);
        if (c.axis == 1)
            m.setRotationY(kHalfPi);
        if (c.axis == 2)
            m.setRotationZ(kHalfPi);
        SCOPED_TRACE(c.axis);
        expectNear(m.transformPoint(c.in), c.out.x, c.out.y, c.out.z);
    }
}

TEST(Matrix4, RotationXYZTurnsAboutXFirstThenY)
{
    // Three different angles of mixed sign, so a swapped order or a flipped sign changes the
    // result.
    const float a = 0.7f, b = -1.1f, c = 0.4f;
    Matrix4 combined;
    combined.setRotationXYZ(Vector3(a, b, c));
    Matrix4 rx, ry, rz;
    rx.setRotationX(a);
    ry.setRotationY(b);
    rz.setRotationZ(c);
    const Vector3 p(1.0f, 2.0f, 3.0f);
    // The innermost call acts first, so this turns about X, then Y, then Z. The tolerance below is
    // wider because the two routes round differently.
    const Vector3 stepwise = rz.transformPoint(ry.transformPoint(rx.transformPoint(p)));
    expectNear(combined.transformPoint(p), stepwise.x, stepwise.y, stepwise.z, 1e-5f);

    // X then Y, not Y then X: (0, 1, 0) goes to (0, 0, 1) and then to (1, 0, 0).
    Matrix4 m;
    // The reverse order would end at (0, 0, 1), as turning about Y leaves (0, 1, 0) where it is.
    m.setRotationXYZ(Vector3(kHalfPi, kHalfPi, 0));
    expectNear(m.transformPoint(Vector3(0, 1, 0)), 1, 0, 0);
}

TEST(Matrix4, ProductAppliesLeftFactorFirstAndMaySquareItself)
{
    Matrix4 t, r;
    t.setTranslation(Vector3(1, 2, 3));
    r.setRotationZ(kHalfPi);
    expectNear(t.transformPoint(Vector3(0, 0, 0)), 1, 2, 3);
    // Translate then rotate: (1, 2, 3) turned about Z is (−2, 1, 3).
    expectNear(t.product(r).transformPoint(Vector3(0, 0, 0)), -2, 1, 3, 1e-6f);
    expectNear(t.transformPoint(Vector3(0, 0, 0)), 1, 2, 3);  // product leaves t alone

    // Operand and destination are the same matrix here, so the result must come from its old
    // values. Two moves by (1, 2, 3) add up to (2, 4, 6).
    t.multiplyBy(t);
    expectNear(t.transformPoint(Vector3(0, 0, 0)), 2, 4, 6);
}

TEST(Matrix4, TransformNormalIncludesTranslationAndKeepsVertex)
{
    Matrix4 t;
    t.setTranslation(Vector3(1, 0, 0));
    VertexNormal n;
    n.normal = Vector3(0, 1, 0);
    n.vertex = 42;
    const VertexNormal out = t.transformNormal(n);
    // The translation is added to the normal, so the result is no longer of unit length. A pure
    // direction needs a matrix without translation.
    expectNear(out.normal, 1, 1, 0);
    EXPECT_EQ(out.vertex, 42);
}

}  // namespace
