// A robot eye close-up, 320×200: a red glowing iris with radial fibres in a metal socket,
// mechanical lids closing in from above and below, ribbed cables leading away, on riveted
// panels. It takes over the tower scene, so it is dark around the edges and hot in the middle.
#include "core/frame_geometry.h"
#include "core/portable_math.h"
#include "tools/assets/draw.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"
#include "tools/assets/shading.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {
constexpr int W = FRAME_WIDTH, H = FRAME_HEIGHT;
constexpr float CX = 160, CY = 100;
}  // namespace

Canvas makeRobotEye()
{
    Canvas canvas(W, H);
    // Panels: dark gunmetal with seams and rivets.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float n = fbm(x / 30.0f, y / 30.0f, {}, 5, 0.5f, 1601);
            float v = 0.12f + n * 0.12f;
            if (x % 80 == 0 || y % 64 == 0)
                v = 0.03f;
            else if (x % 80 == 1 || y % 64 == 1)
                v += 0.1f;
            canvas.at(x, y) = mix(hexColour(0x000000), hexColour(0x7A8698), v * 2.0f);
        }
    for (int py = 0; py < H; py += 64)
        for (int px = 0; px < W; px += 80)
            for (int k = 0; k < 4; ++k) {
                float rx = px + ((k & 1) ? 73.0f : 7.0f), ry = py + ((k & 2) ? 57.0f : 7.0f);
                paintDisc(canvas, rx, ry, 2.2f, hexColour(0x4A5260));
                paintDisc(canvas, rx + 0.6f, ry - 0.6f, 0.9f, hexColour(0xC0C8D8));
            }

    // Cables from the socket to the edges, ribbed.
    ShapeLight light;
    light.rim = hexColour(0xFF8060);
    const Point cableEnds[4][3] = {{{CX - 60, CY + 10}, {90, 150}, {-10, 170}},
                                   {{CX + 60, CY + 10}, {240, 160}, {330, 140}},
                                   {{CX - 50, CY - 30}, {70, 30}, {-10, 40}},
                                   {{CX + 55, CY - 25}, {250, 20}, {330, 10}}};
    for (const auto& cable : cableEnds) {
        Mask m(W, H);
        Point previous = cable[0];
        for (int i = 1; i <= 24; ++i) {
            float t = i / 24.0f;
            float a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
            Point p{a * cable[0].x + b * cable[1].x + c * cable[2].x, a * cable[0].y + b * cable[1].y + c * cable[2].y};
            maskCapsule(m, previous, p, 7.0f);
            previous = p;
        }
        paintLitShape(canvas, m, hexColour(0x2A2E36), light);
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if ((x + y) % 6 == 0)
                canvas.at(x, y) = scaled(canvas.at(x, y), 0.9f);

    // Socket: a heavy ring, shaded as a torus lit from above.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float dx = x + 0.5f - CX, dy = y + 0.5f - CY;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > 56 && d < 74) {
                float across = (d - 65) / 9.0f;  // −1 inner edge .. 1 outer edge
                float up = -dy / d;
                float v = 0.35f + 0.35f * std::sqrt(std::max(0.0f, 1 - across * across)) +
                          up * 0.2f * (1 - std::fabs(across));
                Rgba metal = mix(hexColour(0x101216), hexColour(0xC8D0DC), clamp01(v));
                blendOver(canvas.at(x, y), metal, clamp01(std::min(d - 56, 74 - d)));
            }
        }

    // Iris: radial fibres around a black pupil, burning red to orange.
    const Ramp iris{{{0.0f, hexColour(0x200000)},
                     {0.35f, hexColour(0x9A0A04)},
                     {0.7f, hexColour(0xFF3A10)},
                     {1.0f, hexColour(0xFFC060)}}};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float dx = x + 0.5f - CX, dy = y + 0.5f - CY;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 57)
                continue;
            float angle = portable::atan2f(dy, dx);
            float fibres = fbm(angle * 12.0f + 40.0f, d / 10.0f, {}, 4, 0.55f, 1603);
            float t = (1.0f - d / 57.0f) * 0.6f + fibres * 0.5f;
            if (d < 18)
                t = 0.0f;  // pupil
            Rgba c = iris.at(clamp01(t));
            if (d > 52)
                c = scaled(c, (57 - d) / 5.0f);
            blendOver(canvas.at(x, y), c, clamp01(57 - d));
        }
    addGlow(canvas, CX, CY, 110, hexColour(0xFF2A08), 0.55f, 2.0f);
    addGlow(canvas, CX, CY, 40, hexColour(0xFF8040), 0.5f, 1.5f);
    // The pupil stays black inside the glow, ringed by the hottest light.
    paintRing(canvas, CX, CY, 18.5f, 1.5f, hexColour(0xFFD080));
    paintDisc(canvas, CX, CY, 17.5f, hexColour(0x080000));
    // A hard highlight on the lens.
    paintDisc(canvas, CX + 16, CY - 20, 6, hexColour(0xFFFFFF, 0.85f));
    paintDisc(canvas, CX + 26, CY - 10, 2.5f, hexColour(0xFFFFFF, 0.7f));

    // Lids: stacked shutter plates cutting into the top and bottom of the eye.
    ShapeLight lidLight;
    lidLight.rim = hexColour(0xFFD0B0);
    for (int lid = 0; lid < 2; ++lid) {
        float side = lid == 0 ? -1.0f : 1.0f;
        for (int plate = 0; plate < 3; ++plate) {
            float edge = CY + side * (38 + plate * 12);
            std::vector<Point> outline;
            for (int i = 0; i <= 20; ++i) {
                float x = CX - 82 + 164 * i / 20.0f;
                float bow = (1 - portable::pow((x - CX) / 82, 2)) * 12;
                outline.push_back({x, edge - side * bow});
            }
            outline.push_back({CX + 82, CY + side * 100});
            outline.push_back({CX - 82, CY + side * 100});
            Mask m(W, H);
            maskPolygon(m, outline);
            // The shutters live inside the socket ring.
            Mask socket(W, H);
            maskDisc(socket, CX, CY, 66.0f - plate * 2.0f);
            for (size_t i = 0; i < m.values.size(); ++i)
                m.values[i] *= socket.values[i];
            paintLitShape(canvas, m, mix(hexColour(0x3A4250), hexColour(0x8A94A8), plate / 3.0f), lidLight);
        }
    }
    return canvas;
}

}  // namespace assets
