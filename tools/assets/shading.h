// Painting a silhouette as a lit solid: a base colour, a bright rim on the side that faces the
// light, a darker edge on the far side and a dark outline. Used for the robots and crabs,
// which are built from simple shapes.
#pragma once
#include "tools/assets/canvas.h"

namespace assets {

struct ShapeLight {
    int dx = 2, dy = -2;  // one step towards the light, in pixels
    Rgba rim = hexColour(0xFFFFFF);
    float rimStrength = 0.7f;
    float shadowStrength = 0.45f;
    Rgba outline = hexColour(0x06080C);
};

void paintLitShape(Canvas& canvas, const Mask& shape, const Rgba& base, const ShapeLight& light);

}  // namespace assets
