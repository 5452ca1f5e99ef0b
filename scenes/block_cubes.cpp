/*
 * Draws one frame of the cube scene on openingSet's canvas in layers: floor, line bars, mask, the
 * model twice, then noise and the fades. applyCubeBeats turns the music time into a tilt, a kick
 * and a model index held in cubeBlock, and runCubeBlock uses them later in the same frame. That
 * state bridges the gaps between beats, while the camera-like sways and the bar strength from
 * lineBarLevel follow from t.
 */
#include "scenes/block_cubes.h"

#include "scenes/beat_tables.h"
#include "scenes/scene_helpers.h"
#include "scenes/script_state.h"
#include "scenes/timeline.h"

#include <cmath>

CubeBlockState cubeBlock;

// The model chosen by each beat, by beat number modulo 9.
static const int BEAT_MODELS[9] = {1, 1, 2, 1, 1, 2, 1, 2, 2};

void applyCubeBeats(CubeBlockState& state, float t)
{
    // The loop runs on after a match, so where two windows overlap the later beat wins. Beat 11,
    // for example, sets tilt 2.2 and model BEAT_MODELS[2], which is 2.
    for (int i = 0; i < CUBE_BEAT_COUNT; ++i)
        if (t >= cubeBeats[i] && t < cubeBeats[i] + 0.1) {
            state.beatTilt = static_cast<float>(i * 0.2);
            state.beatKick = 100.0f;
            state.cubeIndex = BEAT_MODELS[i % 9];
        }
    // This also runs in the beat's own frames, so the kick shows as 98 during the 0.1 s window and
    // then needs 49 more frames to reach 0. The decay counts frames, not seconds.
    state.beatKick -= 2;
    if (state.beatKick < 0)
        state.beatKick = 0;
}

// The strength climbs linearly from 98.1 and passes 255 at 103.1, restarts from 0 at 105 along a
// sine, holds 255 from 106 and falls to 0 at 114. The tests must stay in time order, since each
// return relies on the earlier bounds having been passed.
static int lineBarLevel(float t)
{
    if (!since(t, 105.0))
        return truncToInt((t - 98.1) * 51);
    if (!since(t, 106.0))
        return truncToInt(sinDouble((t - 105) * PI_SCRIPT * 0.5) * 255);
    if (!since(t, 113.0))
        return 255;
    return truncToInt(255 - (t - 113) * 255);
}

void runCubeBlock(float t)
{
    CubeBlockState& state = cubeBlock;

    // The floor: the texture scrolls, ripples and wobbles through the grid.
    warpGrid.reset(0, static_cast<float>(t * 100.0));
    if (since(t, 90.26))
        warpGrid.reset(static_cast<float>(t * 100.0), static_cast<float>(sinDouble(t - 90.26) * 20));
    warpGrid.ripple(0.5f, static_cast<float>(t * 4.0), 1.0f);
    warpGrid.wobble(0.15f, 0.2f, static_cast<float>(t * 4.0), static_cast<float>(t * 3.0), 15.0f, 0.0f);
    warpGrid.shaded = 0;
    warpGrid.draw(openingSet.canvas.pixels, openingSet.pixels(OPENING_FLOOR_TEXTURE));

    if (since(t, 98.1)) {
        // Black adds nothing to the canvas, so on a cleared layer only the three bars show up in
        // the sum.
        openingSet.fill(OPENING_LAYER, 0);
        openingSet.scrollStrip(OPENING_LAYER, OPENING_LINEBAR3, 94, truncToInt(t * 50.0));
        openingSet.scrollStrip(OPENING_LAYER, OPENING_LINEBAR2, 104, truncToInt(t * 30.0));
        openingSet.scrollStrip(OPENING_LAYER, OPENING_LINEBAR, 112, truncToInt(t * 15.0));
        openingSet.addScaled(CANVAS, OPENING_LAYER, lineBarLevel(t));
    }
    openingSet.alphaBlend(CANVAS, OPENING_CUBE_MASK);

    // The model of the previous frame is reset; a beat may pick another one, which then keeps
    // the matrix of the last frame it was drawn in.
    cubeObjects[state.cubeIndex].resetTransform();
    applyCubeBeats(state, t);
    Object3D& cube = cubeObjects[state.cubeIndex];

    const float a = static_cast<float>(sinDouble(t * 0.3 + 0.1) * cosDouble(-t * 0.8) * PI_SCRIPT);
    const float b = static_cast<float>(sinDouble(t * 0.5 + 0.3) * cosDouble(t * 0.5) * PI_SCRIPT);
    const float c = static_cast<float>(sinDouble(0.2 - t * 0.6) * cosDouble(-t * 0.3) * PI_SCRIPT);
    // From each threshold on, one more turn joins in: its growing angle starts at 0, but its
    // constant 1.0 applies at once.
    if (since(t, 87.4))
        cube.rotate(Vector3(static_cast<float>(t - 87.4), 0, 1.0f));
    if (since(t, 94.37))
        cube.rotate(Vector3(1.0f, static_cast<float>(t - 94.37), 0));
    if (since(t, 98.49))
        cube.rotate(Vector3(0, 1.0f, static_cast<float>(t - 98.49)));
    cube.rotate(Vector3(a + state.beatTilt, 0, 0));
    cube.rotate(Vector3(0, b, 0));
    cube.rotate(Vector3(0, 0, c));
    cube.rotate(Vector3(t, 0, 0));
    cube.rotate(Vector3(0, t, 0));
    cube.rotate(Vector3(0, 0, t));

    if (since(t, 112.8))
        state.dive = static_cast<float>((t - 112.8) * 30);
    cube.setFieldOfView(140.0f);
    if (since(t, 89.7)) {
        state.swayX = static_cast<float>(sinDouble(t - 89.7) * 50);
        if (since(t, 94.6))
            state.swayY = static_cast<float>(sinDouble(t - 94.6) * 15);
    }
    // Inside this window the value set just above is replaced by the same swing with a later
    // phase; after 105.6 the first formula counts again.
    if (within(t, 95.6, 105.6))
        state.swayY = static_cast<float>(sinDouble(t - 95.67) * 15);

    cube.translate(Vector3(state.swayX, state.swayY, 0));
    // Without a kick or dive the model sits at z -240; a fresh kick of 98 moves it to -142, and
    // the dive adds up to 60 by 114.8.
    cube.translate(Vector3(0, 0, state.beatKick - 240 + state.dive));
    if (since(t, 114.0))
        cube.translate(Vector3(0, static_cast<float>((t - 114) * -175), 0));

    // The black copy keeps the render mode and near plane the object had from its last frame.
    cube.setColourMode(0, 0x000000);
    cube.render(openingSet, CANVAS, OPENING_LAYER, OPENING_LIGHT);
    cube.setColourMode(1, 0xFFFFFF);
    cube.nearZ = -20.0f;
    cube.renderMode = RENDER_FLAT;
    cube.environmentMap = 0;
    cube.translate(Vector3(0, 0, -8));
    cube.render(openingSet, CANVAS, OPENING_LAYER, OPENING_LIGHT);

    openingSet.fill(OPENING_SCRATCH, 0);
    openingSet.noise(OPENING_SCRATCH, 0x626262);
    // The strength swings between 0 and 254. At 82.1 the inner product is 0, so the sine is -1 and
    // the noise starts from nothing; the factor (t - 82.1) makes it flicker faster as the block
    // goes on.
    openingSet.addScaled(CANVAS, OPENING_SCRATCH,
                         truncToInt(sinDouble(cosDouble(t * 1.5) * (t - 82.1) * 3 - 1.570796326795) * 127 + 127));

    aimOutputAt(openingSet.canvas);

    if (within(t, 82.1, 84.1))
        fadeFromWhite(truncToInt((t - 82.1) * 127));
    if (within(t, 113.8, 114.8))
        fadeFromBlack(truncToInt((t - 113.8) * 255));
}
