#include "tools/assets/shading.h"

#include "tools/assets/draw.h"

#include <algorithm>

namespace assets {

void paintLitShape(Canvas& canvas, const Mask& shape, const Rgba& base, const ShapeLight& light)
{
    // Outline first: the shape grown by about a pixel.
    Mask outline = shape;
    blurMask(outline, 1);
    for (float& v : outline.values)
        v = std::min(1.0f, v * 2.5f);
    paintMask(canvas, outline, 0, 0, light.outline);

    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            float m = shape.at(x, y);
            if (m <= 0.0f)
                continue;
            float towardsLight = m - shape.sampleOrZero(x + light.dx, y + light.dy);
            float awayFromLight = m - shape.sampleOrZero(x - light.dx, y - light.dy);
            // A soft vertical sheen: lighter at the top of each part.
            float sheen = 1.0f - 0.25f * (y / static_cast<float>(shape.height));
            Rgba c = scaled(base, sheen * (1.0f - std::max(0.0f, awayFromLight) * light.shadowStrength));
            c = mix(c, light.rim, std::max(0.0f, towardsLight) * light.rimStrength);
            blendOver(canvas.at(x, y), c, m);
        }
}

}  // namespace assets
