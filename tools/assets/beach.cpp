// Crabs on a beach, a 256×256 tile: the octopus wears it, its texture coordinates wrapping
// over the tile, so the sand repeats at the edges and the crabs keep clear of them.
#include "core/portable_math.h"
#include "tools/assets/draw.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"
#include "tools/assets/shading.h"

#include <cmath>

namespace assets {

namespace {

constexpr int SIZE = 256;

struct CrabPlacement {
    float x, y, angle, scale;
    uint32_t shell;
};

// Points of a crab in its own frame (x to its right, y towards its front), placed on the tile.
struct CrabFrame {
    float cx, cy, c, s, k;
    Point at(float x, float y) const { return {cx + (x * c - y * s) * k, cy + (x * s + y * c) * k}; }
};

void drawCrab(Canvas& canvas, const CrabPlacement& crab)
{
    CrabFrame f{crab.x, crab.y, portable::cosf(crab.angle), portable::sinf(crab.angle), crab.scale};
    ShapeLight light;
    light.rim = hexColour(0xFFE0C0);
    Rgba shell = hexColour(crab.shell);
    Rgba legColour = scaled(shell, 0.75f);

    // Shadow on the sand, offset away from the light.
    Mask shadow(SIZE, SIZE);
    std::vector<Point> body;
    for (int i = 0; i < 28; ++i) {
        float a = 6.2831853f * i / 28;
        body.push_back(f.at(17 * portable::cosf(a),
                            11 * portable::sinf(a) + (portable::sinf(a) < 0 ? 2 * portable::sinf(a) : 0.0f)));
    }
    std::vector<Point> shadowOutline;
    for (const Point& p : body)
        shadowOutline.push_back({p.x - 4, p.y + 5});
    maskPolygon(shadow, shadowOutline);
    blurMask(shadow, 3);
    paintMask(canvas, shadow, 0, 0, hexColour(0x3A2410, 0.55f));

    // Legs: four a side, two segments each.
    Mask legs(SIZE, SIZE);
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 4; ++i) {
            float y = -6.0f + i * 4.5f;
            Point hip = f.at(side * 13.0f, y), knee = f.at(side * 24.0f, y - 4 + i * 1.5f),
                  foot = f.at(side * 30.0f, y + 6 + i * 2.0f);
            maskCapsule(legs, hip, knee, 1.7f);
            maskCapsule(legs, knee, foot, 1.3f);
        }
    paintLitShape(canvas, legs, legColour, light);

    // Claws: an arm forward and a pincer of two rounded blades.
    Mask claws(SIZE, SIZE);
    for (int side = -1; side <= 1; side += 2) {
        Point shoulder = f.at(side * 10.0f, -8), elbow = f.at(side * 18.0f, -18), wrist = f.at(side * 14.0f, -26);
        maskCapsule(claws, shoulder, elbow, 2.6f);
        maskCapsule(claws, elbow, wrist, 3.0f);
        maskDisc(claws, wrist.x, wrist.y, 5.0f);
        Point upper = f.at(side * 10.0f, -35), lower = f.at(side * 18.0f, -33);
        maskCapsule(claws, wrist, upper, 2.6f);
        maskCapsule(claws, wrist, lower, 2.0f);
    }
    paintLitShape(canvas, claws, shell, light);

    Mask shellMask(SIZE, SIZE);
    maskPolygon(shellMask, body);
    paintLitShape(canvas, shellMask, shell, light);
    // Speckles on the shell.
    Random random(static_cast<uint32_t>(crab.x * 31 + crab.y));
    for (int i = 0; i < 10; ++i) {
        Point p = f.at(random.range(-11, 11), random.range(-6, 7));
        paintDisc(canvas, p.x, p.y, random.range(0.6f, 1.3f) * crab.scale, scaled(shell, 0.6f));
    }
    // Eyes on stalks.
    for (int side = -1; side <= 1; side += 2) {
        Point base = f.at(side * 4.0f, -9), tip = f.at(side * 5.5f, -14);
        paintCapsule(canvas, base, tip, 0.9f * crab.scale, legColour);
        paintDisc(canvas, tip.x, tip.y, 1.8f * crab.scale, hexColour(0x0A0A0A));
        paintDisc(canvas, tip.x + 0.5f, tip.y - 0.6f, 0.6f, hexColour(0xFFFFFF));
    }
}

}  // namespace

Canvas makeCrabBeach()
{
    const Ramp sand{{{0.0f, hexColour(0x8A6238)}, {0.5f, hexColour(0xD4A868)}, {1.0f, hexColour(0xF6DEA8)}}};
    Canvas canvas(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            float fx = x / static_cast<float>(SIZE), fy = y / static_cast<float>(SIZE);
            float dunes = fbm(fx * 3, fy * 3, {3, 3}, 4, 0.5f, 1701);
            float ripples = 0.5f + 0.5f * portable::sinf(6.2831853f * (fy * 14 + fx * 2) + dunes * 6);
            float grain = valueNoise(fx * 128, fy * 128, {128, 128}, 1703);
            float wet = smoothstep(0.55f, 0.7f, fbm(fx * 2, fy * 2, {2, 2}, 3, 0.5f, 1705));
            Rgba c = sand.at(clamp01(dunes * 0.6f + ripples * 0.2f + grain * 0.2f));
            c = mix(c, hexColour(0x6A5040), wet * 0.45f);
            canvas.at(x, y) = c;
        }
    // Pebbles and shells, wrapped.
    Random random(1707);
    Mask pebbles(SIZE, SIZE);
    for (int i = 0; i < 40; ++i)
        maskDiscTiled(pebbles, random.range(0, SIZE), random.range(0, SIZE), random.range(0.8f, 2.4f));
    ShapeLight light;
    light.rimStrength = 0.5f;
    paintLitShape(canvas, pebbles, hexColour(0xB8B0A4), light);

    const CrabPlacement crabs[] = {
        {70, 72, 0.3f, 1.3f, 0xE0401C},    {182, 66, -0.5f, 1.0f, 0xF06A20}, {120, 172, 2.8f, 1.15f, 0xC8281A},
        {206, 190, 1.9f, 0.85f, 0xF08040}, {48, 196, -2.2f, 0.8f, 0xD85030},
    };
    for (const CrabPlacement& crab : crabs)
        drawCrab(canvas, crab);
    return canvas;
}

}  // namespace assets
