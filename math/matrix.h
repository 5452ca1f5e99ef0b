// 4 × 4 matrices in the row-vector convention: p′ = (x, y, z, 1) · M, translation in row 3, and
// in A · B the transform A is applied first.
#pragma once
#include "math/vector.h"

struct VertexNormal {
    Vector3 normal;
    int vertex = 0;  // mesh vertex index from the model file
};

struct Matrix4 {
    float m[4][4] = {};

    void setIdentity();
    void setTranslation(const Vector3& t);
    void setRotationX(float angle);
    void setRotationY(float angle);
    void setRotationZ(float angle);
    void setRotationXYZ(const Vector3& angles);  // Rx · Ry · Rz
    Matrix4 product(const Matrix4& other) const;
    void multiplyBy(const Matrix4& other);
    void assign(const Matrix4& other);
    // Row 3 (translation) is always added; column 3 is never read. Inline: the renderer places
    // every vertex of a model with it, every frame.
    Vector3 transformPoint(const Vector3& p) const
    {
        return Vector3(p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
                       p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
                       p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]);
    }
    VertexNormal transformNormal(const VertexNormal& n) const;
};
