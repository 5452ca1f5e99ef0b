// Shapes, gradients, glows and blurs on a Canvas or a Mask.
//
// Shapes are anti-aliased by their signed distance (discs, rings, capsules) or by 4×4
// supersampling (polygons) and composited "over" with straight alpha, so pictures with a
// transparent background keep soft edges. Glows are added light: they brighten the colour
// channels and, on a transparent canvas, raise alpha where the light is.
#pragma once
#include "tools/assets/canvas.h"
#include "tools/assets/noise.h"

#include <vector>

namespace assets {

struct Point {
    float x = 0.0f, y = 0.0f;
};

// Source `c` over the destination pixel, `coverage` scaling the source's own alpha.
void blendOver(Rgba& destination, const Rgba& c, float coverage);
// Light added to a pixel: colour channels saturate at 1; alpha rises by the light's strength.
void addLight(Rgba& destination, const Rgba& light, float amount);

// Rows y0..y1 (inclusive, clipped) take the ramp from t = 0 at y0 to t = 1 at y1.
void verticalGradient(Canvas& canvas, int y0, int y1, const Ramp& ramp);

void paintDisc(Canvas& canvas, float cx, float cy, float radius, const Rgba& c);
void paintRing(Canvas& canvas, float cx, float cy, float radius, float halfWidth, const Rgba& c);
void paintCapsule(Canvas& canvas, Point a, Point b, float halfWidth, const Rgba& c);
void paintPolygon(Canvas& canvas, const std::vector<Point>& corners, const Rgba& c);
void paintRect(Canvas& canvas, float x0, float y0, float x1, float y1, const Rgba& c);
// A regular polygon (hexagon: sides 6) centred at (cx, cy), first corner at `angle`.
std::vector<Point> regularPolygon(float cx, float cy, float radius, int sides, float angle);

// Radial glow added to the canvas: amount = strength · (1 − d / radius)^power.
void addGlow(Canvas& canvas, float cx, float cy, float radius, const Rgba& light, float strength, float power);

// Coverage masks, for text and silhouettes that are lit and shadowed as a whole.
void maskDisc(Mask& mask, float cx, float cy, float radius);
void maskCapsule(Mask& mask, Point a, Point b, float halfWidth);
void maskPolygon(Mask& mask, const std::vector<Point>& corners);
// A capsule on a tileable mask: drawn again one mask size away in every direction, so a
// stroke that leaves one edge comes back at the opposite one.
void maskCapsuleTiled(Mask& mask, Point a, Point b, float halfWidth);
void maskDiscTiled(Mask& mask, float cx, float cy, float radius);
// Paints `c` through the mask placed with its top-left at (ox, oy).
void paintMask(Canvas& canvas, const Mask& mask, int ox, int oy, const Rgba& c);
// Adds light through the mask (glows, rims).
void addMaskLight(Canvas& canvas, const Mask& mask, int ox, int oy, const Rgba& light, float strength);

// Separable box blur repeated three times (close to a Gaussian). With `wrap` the picture is
// treated as a tile, so a tileable picture stays tileable.
void blurCanvas(Canvas& canvas, int radius, bool wrap);
void blurMask(Mask& mask, int radius);
// A mask grown by `border` pixels on every side (room for glows and shadows).
Mask padMask(const Mask& mask, int border);

}  // namespace assets
