/*
 * Builds the opening picture on openingSet's canvas: the cube cluster with its flashing shadow,
 * subtracted grain, one of two jittering models from 16.815 on, and a zoom blur over it all. The
 * finished picture then goes through a mosaic and a fade picked by time, from TITLE_SECTIONS up to
 * 24.692 and from a closing branch after that. OPENING_LAYER serves both the grain and the model
 * renders, so its content does not outlast a step.
 */
#include "scenes/block_opening.h"

#include "core/random.h"
#include "scenes/beat_tables.h"
#include "scenes/cube_cluster.h"
#include "scenes/scene_helpers.h"
#include "scenes/script_state.h"
#include "scenes/timeline.h"

#include <cmath>

uint32_t openingFlashColour(float t)
{
    uint32_t colour = 0xFFFFFF;
    for (float beat : openingBeats)
        if (t >= beat && t < beat + 0.25)
            colour = 0xFF5F5F;
    return colour;
}

// The two jittering models share their set-up; between the rotation and the position come
// three draws: whole-unit offsets h and m, and a coin for wireframe or flat.
struct Jitter {
    int h, m, r;
};

static Jitter turnJitteringModel(Object3D& model, float turnY)
{
    model.setFieldOfView(120.0f);
    model.setRotation(Vector3(-1.5707964f, turnY, 0.0f));
    Jitter jitter;
    // The three draws happen in this order on every frame, so the offsets change from frame to
    // frame and the model shakes.
    jitter.h = demoRand() % 4;
    jitter.m = demoRand() % 4;
    jitter.r = demoRand() % 2;
    return jitter;
}

static void drawJitteringModel(Object3D& model, const Jitter& jitter)
{
    // Turns the coin 0 or 1 into render mode 1 or 2.
    model.renderMode = jitter.r + 1;
    model.environmentMap = 0;
    model.nearZ = -20.0f;
    model.setColourMode(1, 0xFFFFFF);
    model.render(openingSet, CANVAS, OPENING_LAYER, OPENING_LIGHT);
}

// One time window with its mosaic block size and fade direction; the weight is (t - start) * rate.
// Each row begins where the one before ends, and the last ends where the closing branch of
// runOpeningBlock takes over, so a gap would show the picture without mosaic or fade.
struct TitleSection {
    double from, to;
    int block;
    bool fromBlack;
    double start, rate;
};

// Each rate is 255 divided by the window's length, so every fade completes at its window's end.
static const TitleSection TITLE_SECTIONS[] = {
    {0.0, 4.6, 10, true, 0.0, 55.5},
    {4.6, 8.86, 10, false, 4.6, 59.85915492957747},
    {8.86, 15.373, 4, true, 8.86, 39.1524643021649},
    {15.373, 16.815, 3, false, 15.373, 176.83772538141446},
    {16.815, 23.481, 2, true, 16.815, 38.25382538253825},
    {23.481, 24.692, 2, false, 23.481, 210.56977704376575},
};

void runOpeningBlock(float t)
{
    openingSet.fill(CANVAS, 0x292944);
    drawCubeClusterShadow(cubesMessObject, openingSet, t, static_cast<float>(0.2 * t), openingFlashColour(t));
    cubesMessObject.render(openingSet, CANVAS, OPENING_LAYER, OPENING_LIGHT);

    // Grain: a level that is 0 or negative throughout the opening becomes a mask near 0xFFFFFF.
    const double s = sinDouble((t - 32.5) * 0.04) * 0.5 * 0.5;
    const int level = truncToInt((sinDouble(cosDouble(t * -1.5) * t * 2.5) * 127 + 127) * s);
    // Unsigned arithmetic wraps, so a negative level gives a bright mask: -10 becomes 0xFFF5F5F6.
    const uint32_t mask = uint32_t(level) * 65536u | uint32_t(level) * 256u | uint32_t(level);
    openingSet.noise(OPENING_LAYER, mask);
    openingSet.subtractScaled(CANVAS, OPENING_LAYER, 255);

    if (within(t, 16.815, 24.692)) {
        Object3D& model = dolvekObject;
        const Jitter jitter = turnJitteringModel(model, static_cast<float>(4.7 - (t - 16.815) * 0.3545815636106095));
        // The position needs the jitter, so it is set between the turn and the drawing. Without
        // the jitter, y sinks from about -7.7 to -10.5 during this window.
        model.setPosition(Vector3(static_cast<float>(jitter.m - 1.570796326795),
                                  static_cast<float>(jitter.h - t * 0.3545815636106095 - 1.770796326795), -250.0f));
        drawJitteringModel(model, jitter);
    }
    if (since(t, 24.692)) {
        Object3D& model = excessObject;
        const Jitter jitter = turnJitteringModel(model, static_cast<float>(-t * 0.3545815636106095 - 5.370796326795));
        model.setPosition(Vector3(static_cast<float>(jitter.m - 2), static_cast<float>(jitter.h - 5), -250.0f));
        drawJitteringModel(model, jitter);
    }

    openingSet.zoomBlur(CANVAS, 0.05f);
    aimOutputAt(openingSet.canvas);

    for (const TitleSection& section : TITLE_SECTIONS) {
        if (!within(t, section.from, section.to))
            continue;
        // The mosaic reads from one image and writes to another, so the canvas is copied to
        // scratch first.
        openingSet.copy(OPENING_SCRATCH, CANVAS);
        openingSet.mosaic(CANVAS, OPENING_SCRATCH, section.block);
        // Halfway through the second row, at 6.73, this gives 2.13 * 59.859, cut to 127.
        const int weight = truncToInt((t - section.start) * section.rate);
        if (section.fromBlack)
            fadeFromBlack(weight);
        else
            fadeToBlack(weight);
    }
    if (since(t, 24.692)) {
        // The last section's scratch copy goes through outputSet; the picture is the same.
        outputSet.copy(OUTPUT_FLASH, CANVAS);
        outputSet.mosaic(CANVAS, OUTPUT_FLASH, 2);
        // The weight passes 255 at about 30.2, before the opening ends.
        fadeFromBlack(truncToInt((t - 24.692) * 46.296296296296305));
    }
}
