// Vector3 length normalisation and the dot and cross products of Vector3 and Vector2.
#include "math/vector.h"

#include <cmath>

void Vector3::normalise()
{
    // The root and the reciprocal in double, the factor rounded to float before scaling.
    const float lengthSquared = x * x + y * y + z * z;
    const float k = static_cast<float>(1.0 / std::sqrt(static_cast<double>(lengthSquared)));
    x *= k;
    y *= k;
    z *= k;
}

float dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 cross(const Vector3& a, const Vector3& b)
{
    return Vector3(a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, b.y * a.x - a.y * b.x);
}
