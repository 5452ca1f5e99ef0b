// Rain, credits and cylinder (262.4 s onward): drops and a circling drop on the water, the
// credits rising and sinking under it, a chrome cylinder; from 281 s the picture fades to black
// and stays black until the user quits.
#include "core/random.h"
#include "scenes/final_scenes.h"
#include "scenes/scene_helpers.h"
#include "scenes/script_state.h"
#include "raster/line.h"

#include <cmath>

// One credit picture with the times at which it starts to appear and to vanish. The levels change
// by 63.75 a second, so a full fade takes four seconds, which fits into the 5.222 seconds between
// in and out. Successive credits start 0.75 seconds apart.
struct Credit {
    int image;
    double in, out;
};

static const Credit CREDITS[] = {
    {CREDITS_CREDIT1, 275.551, 280.773},
    {CREDITS_CREDIT2, 276.301, 281.523},
    {CREDITS_CREDIT3, 277.051, 282.273},
    {CREDITS_CREDIT4, 277.801, 283.023},
};

// Carries the water from frame to frame in two height images of creditsSet. New drops go into the
// newest one before waterRipple runs, and the cylinder, fade and border are drawn over the
// finished water.
void runRainScene(float t)
{
    if (within(t, 270.3, 274.9)) {
        const int x = demoRand() % FRAME_WIDTH;
        const int y = demoRand() % FRAME_HEIGHT;
        creditsSet.drawSprite(CREDITS_HEIGHT_NEWEST, CREDITS_RAIN_DROP, x, y, 255);
    }
    // The drop circles with radius 70, so px stays within 89 to 229 and py within 30 to 170. The 2
    // × 2 block written below through a raw pointer thus stays inside the frame.
    const int px = truncToInt(70 * cosDouble(0.5 * t)) + 159;
    const int py = truncToInt(70 * sinDouble(0.5 * t)) + 100;
    uint32_t* newest = creditsSet.pixels(CREDITS_HEIGHT_NEWEST);
    newest[py * FRAME_WIDTH + px] = 0xFF;
    newest[py * FRAME_WIDTH + px + 1] = 0xFF;
    newest[(py + 1) * FRAME_WIDTH + px] = 0xFF;
    newest[(py + 1) * FRAME_WIDTH + px + 1] = 0xFF;

    // Starts from a fresh sea on each frame, so the credits do not pile up. They are blended into
    // this texture before the ripple reads it, which is why they appear under the water.
    creditsSet.copy(CREDITS_RAIN_WATER, CREDITS_DUSK_SEA);
    for (const Credit& credit : CREDITS) {
        // Two seconds after in, the level is 127.
        if (within(t, credit.in, credit.out))
            creditsSet.alphaBlendLevel(CREDITS_RAIN_WATER, credit.image, truncToInt((t - credit.in) * 63.75));
        if (since(t, credit.out))
            creditsSet.alphaBlendLevel(CREDITS_RAIN_WATER, credit.image, truncToInt(255 - (t - credit.out) * 63.75));
    }
    creditsSet.waterRipple(CANVAS, CREDITS_HEIGHT_PREVIOUS, CREDITS_HEIGHT_NEWEST, CREDITS_RAIN_WATER, 4);

    Object3D& cylinder = cylinderObject;
    cylinder.nearZ = -15.0f;
    cylinder.setFieldOfView(120.0f);
    cylinder.setRotation(Vector3(static_cast<float>(0.1 * cosDouble(0.8 * t + 1)), static_cast<float>(-1.3 * t),
                                 static_cast<float>(0.11 * sinDouble(t))));
    cylinder.setPosition(
        Vector3(static_cast<float>(2 * sinDouble(0.2 * t) + 31), 0, static_cast<float>(8 * sinDouble(t) - 75)));
    cylinder.renderMode = RENDER_TEXTURED;
    cylinder.environmentMap = 1;
    cylinder.twistSegments = 0;
    cylinder.render(creditsSet, CANVAS, CREDITS_REFLECTION, CREDITS_HEIGHT_PREVIOUS);

    // Fades in from white over two seconds, the weight falling from 255 to 0.
    if (within(t, 262.4, 264.4))
        creditsSet.crossfade(CANVAS, CANVAS, WHITE_PLATE, truncToInt(255 - (t - 262.4) * 127.5));

    uint32_t* canvas = creditsSet.canvas.pixels;
    const int w = FRAME_WIDTH, h = FRAME_HEIGHT;
    drawLineStride(canvas, 0, 0, w, 0, w, 0x000000);
    drawLineStride(canvas, 0, 0, 0, h, w, 0x000000);
    drawLineStride(canvas, 0, h, w, h, w, 0x000000);
    drawLineStride(canvas, w, 0, w, h, w, 0x000000);

    // The border and the fade below both go through outputSet's canvas, so it has to point at this
    // picture first.
    aimOutputAt(creditsSet.canvas);
    drawWaterBorder(outputSet.canvas.pixels);

    if (since(t, 281.0)) {
        // Reaches 0, full black, about 4.2 seconds after 281 s. Later values are negative and
        // clamped, so the picture stays black.
        const float weight = 255.0f - (t - 281.0f) * 61.0f;
        fadeFromBlack(truncToInt(weight));
    }
}
