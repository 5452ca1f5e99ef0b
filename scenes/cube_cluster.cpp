/*
 * Draws the black copy of the cluster and then changes only the object's colour and distance,
 * leaving the lit render to the caller. The blue-cubes scene relies on this to paint its
 * background between the two copies.
 */
#include "scenes/cube_cluster.h"

#include "3d/object3d.h"
#include "scenes/scene_helpers.h"

void drawCubeClusterShadow(Object3D& cubes, ImageSet& set, float t, float spin, uint32_t litColour)
{
    // The turns and shifts below build on the current pose, so without this reset they would pile
    // up from frame to frame.
    cubes.resetTransform();
    // A sine times a cosine stays within ±1, so each wander angle stays within ±π.
    const float a = static_cast<float>(sinDouble(t * 0.02 + 0.2) * cosDouble(-t * 0.03) * PI_SCRIPT);
    const float b = static_cast<float>(sinDouble(t * 0.01 + 0.4) * cosDouble(t * 0.02) * PI_SCRIPT);
    const float c = static_cast<float>(sinDouble(0.3 - t * 0.03) * cosDouble(-t * 0.01) * PI_SCRIPT);
    cubes.rotate(Vector3(a, 0, 0));
    cubes.rotate(Vector3(0, b, 0));
    cubes.rotate(Vector3(0, 0, c));
    cubes.rotate(Vector3(spin, 0, 0));
    cubes.rotate(Vector3(0, spin, 0));
    cubes.rotate(Vector3(0, 0, spin));
    cubes.setFieldOfView(120.0f);
    cubes.translate(Vector3(0, 0, -400));
    cubes.renderMode = RENDER_FLAT;
    cubes.environmentMap = 0;
    cubes.nearZ = -10.0f;
    cubes.setColourMode(0, 0x000000);
    cubes.render(set, CANVAS, OPENING_LAYER, OPENING_LIGHT);  // set is openingSet
    cubes.setColourMode(1, litColour);
    cubes.translate(Vector3(0, 0, -8));
}
