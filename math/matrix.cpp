// Matrix4: identity, translation, the three axis rotations and their Rx · Ry · Rz composition,
// products (always through a temporary, so a matrix may be multiplied by itself) and the
// transforms of points and normals in the row-vector convention.
#include "math/matrix.h"

#include "core/portable_math.h"

#include <cmath>

void Matrix4::setIdentity()
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            m[row][col] = row == col ? 1.0f : 0.0f;
}

void Matrix4::setTranslation(const Vector3& t)
{
    setIdentity();
    m[3][0] = t.x;
    m[3][1] = t.y;
    m[3][2] = t.z;
}

// The sine and cosine are taken in double and stored as float.
void Matrix4::setRotationX(float angle)
{
    const float co = static_cast<float>(portable::cos(static_cast<double>(angle)));
    const float si = static_cast<float>(portable::sin(static_cast<double>(angle)));
    setIdentity();
    m[1][1] = co;
    m[1][2] = si;
    m[2][1] = -si;
    m[2][2] = co;
}

void Matrix4::setRotationY(float angle)
{
    const float co = static_cast<float>(portable::cos(static_cast<double>(angle)));
    const float si = static_cast<float>(portable::sin(static_cast<double>(angle)));
    setIdentity();
    m[0][0] = co;
    m[0][2] = -si;
    m[2][0] = si;
    m[2][2] = co;
}

void Matrix4::setRotationZ(float angle)
{
    const float co = static_cast<float>(portable::cos(static_cast<double>(angle)));
    const float si = static_cast<float>(portable::sin(static_cast<double>(angle)));
    setIdentity();
    m[0][0] = co;
    m[0][1] = si;
    m[1][0] = -si;
    m[1][1] = co;
}

void Matrix4::setRotationXYZ(const Vector3& angles)
{
    // Row vectors: the left factor acts first, so a point turns about X, then Y, then Z.
    Matrix4 rotation;
    setRotationX(angles.x);
    rotation.setRotationY(angles.y);
    multiplyBy(rotation);
    rotation.setRotationZ(angles.z);
    multiplyBy(rotation);
}

Matrix4 Matrix4::product(const Matrix4& other) const
{
    Matrix4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[row][k] * other.m[k][col];
            result.m[row][col] = sum;
        }
    }
    return result;
}

void Matrix4::multiplyBy(const Matrix4& other)
{
    const Matrix4 result = product(other);  // complete before storing: other may be *this
    assign(result);
}

void Matrix4::assign(const Matrix4& other)
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            m[row][col] = other.m[row][col];
}

VertexNormal Matrix4::transformNormal(const VertexNormal& n) const
{
    // Transformed exactly like a point: callers pass pure rotations.
    VertexNormal result;
    result.normal = transformPoint(n.normal);
    result.vertex = n.vertex;
    return result;
}
