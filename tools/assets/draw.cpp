/*
 * Rasterises simple shapes onto a Canvas or into a Mask, and adds light and blur to the result. A
 * shape is a bounding box plus a function giving coverage at a point; paintCoverage and
 * maskCoverage clip the box, walk it and merge the values. Painted shapes end in blendOver, glows
 * in addLight. A Mask first gathers strokes into one coverage layer, which paintMask or
 * addMaskLight then applies in a single step, so overlaps within it are not blended twice. The
 * blurs work in place through boxLine.
 */
#include "tools/assets/draw.h"

#include <algorithm>
#include <cmath>

#include "core/portable_math.h"

namespace assets {

void blendOver(Rgba& d, const Rgba& c, float coverage)
{
    float a = clamp01(c.a * coverage);
    if (a <= 0.0f)
        return;
    float outA = a + d.a * (1.0f - a);
    if (outA <= 0.0f) {
        d = Rgba{0, 0, 0, 0};
        return;
    }
    // The old colour counts by its own alpha times what the source lets through. Dividing by outA
    // returns to straight alpha: a source at 0.5 over a pixel at 0.5 gives outA 0.75 and a colour
    // two thirds source, one third old.
    float keep = d.a * (1.0f - a);
    d.r = (c.r * a + d.r * keep) / outA;
    d.g = (c.g * a + d.g * keep) / outA;
    d.b = (c.b * a + d.b * keep) / outA;
    d.a = outA;
}

void addLight(Rgba& d, const Rgba& light, float amount)
{
    if (amount <= 0.0f)
        return;
    // On a transparent pixel the light replaces the missing colour rather than brightening it.
    float visible = d.a;
    float lr = light.r * amount, lg = light.g * amount, lb = light.b * amount;
    // The brightest channel sets the alpha gain, so the division below restores the full hue:
    // white at amount 0.3 on an empty pixel becomes white with alpha 0.3. On an opaque pixel newA
    // stays 1 and this is plain addition. The light's own alpha is not used.
    float strength = std::max(lr, std::max(lg, lb));
    float newA = std::min(1.0f, d.a + strength);
    if (newA <= 0.0f)
        return;
    d.r = std::min(1.0f, (d.r * visible + lr) / newA);
    d.g = std::min(1.0f, (d.g * visible + lg) / newA);
    d.b = std::min(1.0f, (d.b * visible + lb) / newA);
    d.a = newA;
}

void verticalGradient(Canvas& canvas, int y0, int y1, const Ramp& ramp)
{
    for (int y = std::max(0, y0); y <= std::min(canvas.height - 1, y1); ++y) {
        // Measured from the unclipped y0, so a gradient starting off the canvas keeps its place:
        // with rows -10 to 10, row 0 gets t = 0.5. A single-row range takes the ramp's start
        // instead of dividing by zero.
        float t = y1 > y0 ? static_cast<float>(y - y0) / (y1 - y0) : 0.0f;
        Rgba c = ramp.at(t);
        for (int x = 0; x < canvas.width; ++x)
            canvas.at(x, y) = c;
    }
}

// Visits the clipped bounding box of a shape and blends by the coverage function.
template <typename Coverage>
static void paintCoverage(Canvas& canvas, float x0, float y0, float x1, float y1, const Rgba& c, Coverage coverage)
{
    // One pixel wider than the shape on each side, as the soft edge reaches half a pixel past the
    // outline. A shape wholly off the canvas leaves an empty range.
    int xa = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int ya = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int xb = std::min(canvas.width - 1, static_cast<int>(std::ceil(x1)) + 1);
    int yb = std::min(canvas.height - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            // Coverage is evaluated at the pixel's centre, hence the half-pixel offset.
            float k = coverage(x + 0.5f, y + 0.5f);
            if (k > 0.0f)
                blendOver(canvas.at(x, y), c, k);
        }
}

template <typename Coverage>
static void maskCoverage(Mask& mask, float x0, float y0, float x1, float y1, Coverage coverage)
{
    int xa = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int ya = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int xb = std::min(mask.width - 1, static_cast<int>(std::ceil(x1)) + 1);
    int yb = std::min(mask.height - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            float k = coverage(x + 0.5f, y + 0.5f);
            float& m = mask.at(x, y);
            // Fills a share of what is still uncovered, so strokes join without passing 1 and
            // their order does not matter: 0.5 over 0.5 gives 0.75.
            m = m + k * (1.0f - m);
        }
}

static float distanceToSegment(float px, float py, Point a, Point b)
{
    float dx = b.x - a.x, dy = b.y - a.y;
    float lengthSquared = dx * dx + dy * dy;
    // Position of the nearest point along the segment. With a == b it is 0 and the distance is to
    // that point, so a capsule of no length is a disc.
    float t = lengthSquared > 0.0f ? ((px - a.x) * dx + (py - a.y) * dy) / lengthSquared : 0.0f;
    // Clamping to the end points is what gives capsules their round caps.
    t = clamp01(t);
    float qx = a.x + dx * t - px, qy = a.y + dy * t - py;
    return std::sqrt(qx * qx + qy * qy);
}

static bool insidePolygon(const std::vector<Point>& p, float x, float y)
{
    bool inside = false;
    // Even-odd test: a ray towards +x flips `inside` at each edge it crosses. Starting j at the
    // last corner closes the outline, so callers need not repeat the first one.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // The one-sided comparison counts a corner shared by two edges correctly and skips
        // horizontal edges, which also keeps the division below away from zero.
        if ((p[i].y > y) != (p[j].y > y)) {
            float crossX = p[j].x + (y - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y);
            if (x < crossX)
                inside = !inside;
        }
    }
    return inside;
}

static float polygonCoverage(const std::vector<Point>& p, float x, float y)
{
    int hits = 0;
    // Sixteen samples at offsets ±0.125 and ±0.375 from the pixel's centre; 8 hits give coverage
    // 0.5.
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            hits += insidePolygon(p, x - 0.375f + sx * 0.25f, y - 0.375f + sy * 0.25f);
    return hits / 16.0f;
}

static void polygonBounds(const std::vector<Point>& p, float& x0, float& y0, float& x1, float& y1)
{
    // Starts from the first corner, so the list must not be empty.
    x0 = x1 = p[0].x;
    y0 = y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
}

void paintDisc(Canvas& canvas, float cx, float cy, float radius, const Rgba& c)
{
    paintCoverage(canvas, cx - radius, cy - radius, cx + radius, cy + radius, c, [&](float x, float y) {
        // Half covered exactly on the outline, with a ramp one pixel wide: for radius 5, distance
        // 4.5 gives 1, 5 gives 0.5 and 5.5 gives 0.
        return clamp01(radius - std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) + 0.5f);
    });
}

void paintRing(Canvas& canvas, float cx, float cy, float radius, float halfWidth, const Rgba& c)
{
    float outer = radius + halfWidth;
    paintCoverage(canvas, cx - outer, cy - outer, cx + outer, cy + outer, c, [&](float x, float y) {
        // Distance to the ring's centre line, so the band extends halfWidth to either side of
        // `radius`.
        float d = std::fabs(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - radius);
        return clamp01(halfWidth - d + 0.5f);
    });
}

void paintCapsule(Canvas& canvas, Point a, Point b, float halfWidth, const Rgba& c)
{
    paintCoverage(canvas, std::min(a.x, b.x) - halfWidth, std::min(a.y, b.y) - halfWidth,
                  std::max(a.x, b.x) + halfWidth, std::max(a.y, b.y) + halfWidth, c,
                  [&](float x, float y) { return clamp01(halfWidth - distanceToSegment(x, y, a, b) + 0.5f); });
}

void paintPolygon(Canvas& canvas, const std::vector<Point>& corners, const Rgba& c)
{
    float x0, y0, x1, y1;
    polygonBounds(corners, x0, y0, x1, y1);
    paintCoverage(canvas, x0, y0, x1, y1, c, [&](float x, float y) { return polygonCoverage(corners, x, y); });
}

void paintRect(Canvas& canvas, float x0, float y0, float x1, float y1, const Rgba& c)
{
    paintPolygon(canvas, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
}

std::vector<Point> regularPolygon(float cx, float cy, float radius, int sides, float angle)
{
    std::vector<Point> corners;
    for (int i = 0; i < sides; ++i) {
        // Angles are in radians. Six sides of radius 20 around (24, 24) from angle 0 start at (44,
        // 24), then about (34, 41.3).
        float a = angle + 6.2831853f * i / sides;
        corners.push_back({cx + radius * portable::cosf(a), cy + radius * portable::sinf(a)});
    }
    return corners;
}

void addGlow(Canvas& canvas, float cx, float cy, float radius, const Rgba& light, float strength, float power)
{
    int xa = std::max(0, static_cast<int>(cx - radius) - 1),
        xb = std::min(canvas.width - 1, static_cast<int>(cx + radius) + 1);
    int ya = std::max(0, static_cast<int>(cy - radius) - 1),
        yb = std::min(canvas.height - 1, static_cast<int>(cy + radius) + 1);
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy) / radius;
            // The d < 1 test keeps the base of the power positive and ends the glow at the radius.
            // Halfway out, strength 0.5 and power 2 add 0.125.
            if (d < 1.0f)
                addLight(canvas.at(x, y), light, strength * portable::powf(1.0f - d, power));
        }
}

void maskDisc(Mask& mask, float cx, float cy, float radius)
{
    maskCoverage(mask, cx - radius, cy - radius, cx + radius, cy + radius, [&](float x, float y) {
        return clamp01(radius - std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) + 0.5f);
    });
}

void maskCapsule(Mask& mask, Point a, Point b, float halfWidth)
{
    maskCoverage(mask, std::min(a.x, b.x) - halfWidth, std::min(a.y, b.y) - halfWidth, std::max(a.x, b.x) + halfWidth,
                 std::max(a.y, b.y) + halfWidth,
                 [&](float x, float y) { return clamp01(halfWidth - distanceToSegment(x, y, a, b) + 0.5f); });
}

void maskPolygon(Mask& mask, const std::vector<Point>& corners)
{
    float x0, y0, x1, y1;
    polygonBounds(corners, x0, y0, x1, y1);
    maskCoverage(mask, x0, y0, x1, y1, [&](float x, float y) { return polygonCoverage(corners, x, y); });
}

void maskCapsuleTiled(Mask& mask, Point a, Point b, float halfWidth)
{
    // Nine copies, with maskCapsule clipping those that miss the mask. One tile of shift is enough
    // only while the stroke stays within a tile's distance of the mask.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
            Point shift{static_cast<float>(ox * mask.width), static_cast<float>(oy * mask.height)};
            maskCapsule(mask, {a.x + shift.x, a.y + shift.y}, {b.x + shift.x, b.y + shift.y}, halfWidth);
        }
}

void maskDiscTiled(Mask& mask, float cx, float cy, float radius)
{
    // On a mask 256 wide, a disc at x = 255 with radius 2 also gets a copy at x = -1, which fills
    // column 0.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            maskDisc(mask, cx + ox * mask.width, cy + oy * mask.height, radius);
}

void paintMask(Canvas& canvas, const Mask& mask, int ox, int oy, const Rgba& c)
{
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (canvas.contains(ox + x, oy + y) && mask.at(x, y) > 0.0f)
                blendOver(canvas.at(ox + x, oy + y), c, mask.at(x, y));
}

void addMaskLight(Canvas& canvas, const Mask& mask, int ox, int oy, const Rgba& light, float strength)
{
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (canvas.contains(ox + x, oy + y))
                addLight(canvas.at(ox + x, oy + y), light, strength * mask.at(x, y));
}

// One box-blur pass along a line of `count` values `stride` apart.
template <typename T>
static void boxLine(T* values, int count, int stride, int radius, bool wrap, std::vector<T>& scratch)
{
    // Results overwrite `values`, so the line is copied first; otherwise later averages would
    // include values already blurred.
    scratch.resize(count);
    for (int i = 0; i < count; ++i)
        scratch[i] = values[static_cast<size_t>(i) * stride];
    // Past the ends, a wrapped line continues from its other end and an unwrapped one repeats its
    // end value. The second modulo handles negative remainders: -1 of 256 becomes 255.
    auto sample = [&](int i) -> const T& {
        if (wrap)
            return scratch[((i % count) + count) % count];
        return scratch[std::min(count - 1, std::max(0, i))];
    };
    // Equal weights that sum to 1 keep a constant line unchanged; radius 1 averages three values.
    float inv = 1.0f / (2 * radius + 1);
    for (int i = 0; i < count; ++i) {
        T sum{};
        for (int k = -radius; k <= radius; ++k)
            sum = sum + sample(i + k);
        values[static_cast<size_t>(i) * stride] = sum * inv;
    }
}

namespace {
// Supplies what boxLine needs of its element type: a zero default, addition and scaling by a
// float.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
    Premultiplied operator+(const Premultiplied& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Premultiplied operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
};
}  // namespace

void blurCanvas(Canvas& canvas, int radius, bool wrap)
{
    if (radius <= 0)
        return;
    // Blur premultiplied colours so transparent pixels do not bleed black into the edges.
    std::vector<Premultiplied> p(canvas.pixels.size());
    for (size_t i = 0; i < p.size(); ++i) {
        const Rgba& c = canvas.pixels[i];
        p[i] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
    std::vector<Premultiplied> scratch;
    // Each pass spreads a value by `radius`, so three passes reach 3 × radius pixels. Rows step by
    // 1 and columns by the canvas width.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < canvas.height; ++y)
            boxLine(&p[static_cast<size_t>(y) * canvas.width], canvas.width, 1, radius, wrap, scratch);
        for (int x = 0; x < canvas.width; ++x)
            boxLine(&p[x], canvas.height, canvas.width, radius, wrap, scratch);
    }
    for (size_t i = 0; i < p.size(); ++i) {
        float a = p[i].a;
        // Back to straight alpha; nearly empty pixels become transparent black rather than being
        // divided by a tiny alpha.
        canvas.pixels[i] = a > 1e-6f ? Rgba{p[i].r / a, p[i].g / a, p[i].b / a, a} : Rgba{0, 0, 0, 0};
    }
}

// Edge values repeat outwards, so a shape touching the border does not fade there; pad the mask
// first if it should.
void blurMask(Mask& mask, int radius)
{
    if (radius <= 0)
        return;
    std::vector<float> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < mask.height; ++y)
            boxLine(&mask.values[static_cast<size_t>(y) * mask.width], mask.width, 1, radius, false, scratch);
        for (int x = 0; x < mask.width; ++x)
            boxLine(&mask.values[x], mask.height, mask.width, radius, false, scratch);
    }
}

// The content moves by `border`, so to keep it in place on a canvas, paint the result at (ox -
// border, oy - border).
Mask padMask(const Mask& mask, int border)
{
    Mask out(mask.width + 2 * border, mask.height + 2 * border);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            out.at(x + border, y + border) = mask.at(x, y);
    return out;
}

}  // namespace assets
