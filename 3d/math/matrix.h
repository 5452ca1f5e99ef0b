// 4 × 4 matrices in the row-vector convention: p′ = (x, y, z, 1) · M, translation in row 3, and
// in A · B the transform A is applied first.
#pragma once
#include "3d/math/vector.h"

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
    Vector3 transformPoint(const Vector3& p) const;
    VertexNormal transformNormal(const VertexNormal& n) const;
};
