/*
 * Builds a column from 198 stacked squares, one per scan line. For each line the edge ends are
 * shifted and turned, the four edges are sorted by depth, and each is projected and drawn twice: a
 * textured span into one picture, a shaded line into the other. Nearer edges paint over farther
 * ones, as no depth is kept per pixel.
 */
#include "scenes/twister_column.h"

#include "math/depth_sort.h"
#include "math/projection.h"
#include "core/frame_geometry.h"
#include "scenes/scene_helpers.h"
#include "raster/line.h"

#include <cmath>
#include <cstdlib>

// dst must not be src, because dst.x is written before src.x is read for dst.z. A quarter turn
// takes (0, 0, 1) to (1, 0, 0).
void rotateAboutY(Vector3& dst, const Vector3& src, float angle)
{
    const double s = sinDouble(angle);
    const double c = cosDouble(angle);
    dst.x = static_cast<float>(s * src.z + c * src.x);
    dst.y = src.y;
    dst.z = static_cast<float>(c * src.z - s * src.x);
}

void drawTexturedSpan(uint32_t* dst, const uint32_t* texture, int x0, int x1, int y, int textureRow)
{
    const int count = std::abs(x1 - x0);
    const int start = x0 < x1 ? x0 : x1;
    // An empty span must leave here, before the division by count.
    if (count == 0)
        return;
    if (y < 0 || y >= FRAME_HEIGHT)
        return;
    const float step = 255.0f / static_cast<float>(count);
    const uint32_t* row = texture + (textureRow & 255) * 256;
    // Columns left of the frame are stepped over one by one: the texture position is a running
    // float sum, and the first column drawn samples where it has got to.
    float s = 0.0f;
    int i = 0;
    for (; i < count && start + i < 0; ++i)
        s += step;
    // A span of 50 pixels from column 300 stops at i = 20, after column 319. One that starts at
    // 320 or beyond gets an end of 0 or less and draws nothing.
    const int end = count < FRAME_WIDTH - start ? count : FRAME_WIDTH - start;
    uint32_t* out = dst + y * FRAME_WIDTH;
    for (; i < end; ++i, s += step)
        out[start + i] = row[static_cast<int>(s) & 255];
}

static const int HALF_WIDTH = 35;
static const uint32_t COLUMN_COLOUR = 0x344F33;

void drawTwistingColumn(uint32_t* spanPixels, uint32_t* outlinePixels, const uint32_t* columnTexture, int centreX,
                        float t)
{
    Vector3 towardViewer(0, 0, 1);
    towardViewer.normalise();
    for (int k = 0; k < 198; ++k) {
        const float depth = static_cast<float>(cosDouble(t + 1 - k * 0.02) * 10 + 20);
        // The phase moves on by 0.01 radians per line, so neighbouring lines are turned by
        // slightly different angles: this is what twists the column.
        const float angle = static_cast<float>(sinDouble(t + k * 0.01) * 3 + t);
        const float w = static_cast<float>(HALF_WIDTH);
        // Four edges of a square: pairs 0–1, 2–3, 4–5, 6–7.
        Vector3 points[8] = {
            {-w, 0, depth},  {w, 0, depth},  {w, 0, depth},  {w, 0, -depth},
            {-w, 0, -depth}, {w, 0, -depth}, {-w, 0, depth}, {-w, 0, -depth},
        };
        for (int j = 0; j < 8; ++j) {
            Vector3& p = points[j];
            // The shifts run from 0 to 32 in x and from 0 to 34 in z, and come before the turn, so
            // the square swings around the axis instead of spinning about its own centre.
            p.x = static_cast<float>(p.x + (cosDouble(j * 0.02 + 1 + 2 * t) * 0.5 + 0.5) * 32);
            p.z = static_cast<float>(p.z + (sinDouble(j * 0.02 + 3 * t) * 0.5 + 0.5) * 34);
            Vector3 turned;
            rotateAboutY(turned, p, angle);
            p = turned;
        }
        // Farthest edge first; edges of equal (whole-number) depth keep their order.
        DepthKey edges[4];
        DepthKey scratch[4];
        for (int e = 0; e < 4; ++e) {
            // The key's triangle field carries the edge number, which leads back to points 2e and
            // 2e + 1 after sorting.
            edges[e].triangle = e;
            edges[e].depth = static_cast<float>(truncToInt(points[2 * e].z + points[2 * e + 1].z));
        }
        sortDepthKeys(edges, 4, scratch);

        for (const DepthKey& edge : edges) {
            const Vector3& pa = points[2 * edge.triangle];
            const Vector3& pb = points[2 * edge.triangle + 1];
            const ScreenVertex a = projectByDistance(pa, 128.0f, centreX, 100);
            const ScreenVertex b = projectByDistance(pb, 128.0f, centreX, 100);
            Vector3 along = pb;
            along -= pa;
            Vector3 normal = cross(Vector3(0, -1, 0), along);
            normal.normalise();
            float s = dot(normal, towardViewer);
            // Negative values map to 1..2: s = -0.5 becomes 1.5, and green 0x4F = 79 becomes 118.
            // Even at 2 it is 158, which still fits in a byte.
            if (s >= -1 && s < 0)
                s = 1 - s;
            const uint32_t r = uint32_t(truncToInt(((COLUMN_COLOUR >> 16) & 0xFF) * s)) & 0xFF;
            const uint32_t g = uint32_t(truncToInt(((COLUMN_COLOUR >> 8) & 0xFF) * s)) & 0xFF;
            const uint32_t bl = uint32_t(truncToInt((COLUMN_COLOUR & 0xFF) * s)) & 0xFF;
            const uint32_t colour = (r << 16) | (g << 8) | bl;
            // The texture scrolls by ten rows per second and repeats after 256.
            const int row = truncToInt(static_cast<float>(a.y + k) + t * 10) & 255;
            drawTexturedSpan(spanPixels, columnTexture, a.x, b.x, a.y - 99 + k, row);
            drawLine(outlinePixels, a.x, a.y - 99 + k, b.x, b.y - 99 + k, colour);
        }
    }
}
