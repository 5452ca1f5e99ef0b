// Object3D set-up operations and the first stage of every render: placing the mesh in camera
// space. Single-object-mode objects are placed from their angles and position, multi-object-mode
// objects by the model matrix the scene accumulated; vertex normals are turned by the angles.
#include "3d/object3d.h"

#include <cassert>
#include <cstddef>

namespace {

// The twisted model is stored as runs of this many vertices (the tentacles), first to last.
constexpr int32_t TWIST_RUN_LENGTH = 274;
constexpr int32_t TWIST_RUNS = 5;

}  // namespace

void Object3D::setViewport(int left, int top, int right, int bottom)
{
    viewportLeft = left;
    viewportTop = top;
    viewportRight = right;
    viewportBottom = bottom;
}

void Object3D::setFieldOfView(float degrees)
{
    // Out-of-range or NaN angles give 0, which render refuses to draw.
    if (!(degrees > -2147483648.0f && degrees < 2147483648.0f))
        fieldOfView = 0;
    else
        fieldOfView = static_cast<int32_t>(degrees);
}

void Object3D::setColourMode(int mode, uint32_t colour)
{
    assert((mode == 0 || mode == 1) && "colour mode is 0 (flat) or 1 (lit)");
    colourMode = mode;
    if (mode == 0)
        flatColour = colour;
    else if (mode == 1)
        baseColour = colour;
}

void Object3D::setRotation(const Vector3& newAngles)
{
    angles.set(newAngles.x, newAngles.y, newAngles.z);
}

void Object3D::setPosition(const Vector3& newPosition)
{
    position.set(newPosition.x, newPosition.y, newPosition.z);
}

void Object3D::resetTransform()
{
    modelMatrix.setIdentity();
}

void Object3D::rotate(const Vector3& rotationAngles)
{
    Matrix4 rotation;
    rotation.setRotationXYZ(rotationAngles);
    modelMatrix.multiplyBy(rotation);
}

void Object3D::translate(const Vector3& offset)
{
    Matrix4 translation;
    translation.setTranslation(offset);
    modelMatrix.multiplyBy(translation);
}

void Object3D::placeVertices()
{
    placePoints();
    turnNormals();
}

void Object3D::turnNormals()
{
    normalMatrix.setRotationXYZ(angles);
    if (readNormals != 1)
        return;
    // One pass over the faces. A normal turns like a point (transformNormal): the matrix is a
    // pure rotation, so its translation row adds zeros.
    for (int32_t k = 0; k < numFaces; ++k) {
        const VertexNormal* normals = faces[size_t(k)].vertexNormal;
        for (int j = 0; j < 3; ++j) {
            VertexNormal& turned = rotatedNormals[j][size_t(k)];
            turned.normal = normalMatrix.transformPoint(normals[j].normal);
            turned.vertex = normals[j].vertex;
        }
    }
}

void Object3D::placePoints()
{
    assert(transformedVertices.size() >= size_t(numVertices) && "work arrays not allocated");
    if (loadMode == LOAD_SINGLE_OBJECT) {
        rotationMatrix.setRotationXYZ(angles);
        translationMatrix.setTranslation(position);
        placementMatrix = rotationMatrix.product(translationMatrix);
    } else {
        placementMatrix.assign(modelMatrix);
    }

    // The segment twist: within each run the X and Y angles grow toward its first vertex, so
    // every run curls like a tentacle. Vertices after the fifth run keep the plain placement.
    // The twist of a vertex depends only on its distance to the end of its run, so each
    // distance's matrix is built once and serves every run.
    const bool twisted = twistSegments == 1 && loadMode == LOAD_SINGLE_OBJECT;
    const int32_t plainFrom = twisted ? TWIST_RUN_LENGTH * TWIST_RUNS : 0;
    for (int32_t i = plainFrom; i < numVertices; ++i)
        transformedVertices[size_t(i)] = placementMatrix.transformPoint(vertices[size_t(i)]);

    if (twisted) {
        Matrix4 twists[TWIST_RUN_LENGTH + 1];
        const int32_t nearest = numVertices >= TWIST_RUN_LENGTH ? 1 : TWIST_RUN_LENGTH - numVertices + 1;
        for (int32_t distance = nearest; distance <= TWIST_RUN_LENGTH; ++distance) {
            const float d = static_cast<float>(distance * 0.01);
            Matrix4& twist = twists[distance];
            twist.setRotationXYZ(Vector3(angles.x + d, angles.y + d, angles.z));
            twist.multiplyBy(translationMatrix);
        }
        for (int32_t g = 0; g < TWIST_RUNS; ++g) {
            const int32_t runEnd = TWIST_RUN_LENGTH * (g + 1);
            for (int32_t i = TWIST_RUN_LENGTH * g; i < runEnd && i < numVertices; ++i)
                transformedVertices[size_t(i)] = twists[runEnd - i].transformPoint(vertices[size_t(i)]);
        }
    }
}
