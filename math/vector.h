// Vectors of the 3D engine. Vector3 also carries a texture coordinate pair (u, v) that only
// vertices travelling through near-plane clipping give a meaning; arithmetic touches x, y, z.
#pragma once

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float u = 0.0f, v = 0.0f;

    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    void set(float x_, float y_, float z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }
    Vector3& operator-=(const Vector3& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // Scales to unit length: k = 1 / sqrt (the root in double), k rounded to float. A zero
    // vector becomes non-finite; callers that can meet one say what they do with it.
    void normalise();
};

struct Vector2 {
    float x = 0.0f, y = 0.0f;
    Vector2() = default;
    Vector2(float x_, float y_) : x(x_), y(y_) {}
};

float dot(const Vector3& a, const Vector3& b);
Vector3 cross(const Vector3& a, const Vector3& b);
// Inline: the renderer's facing test takes it for every triangle.
inline float cross2(const Vector2& a, const Vector2& b)
{
    return a.x * b.y - a.y * b.x;
}
