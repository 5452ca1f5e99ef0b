/*
 * Composes the frame on noiseSet's canvas: a swirl that gives way to a tunnel, both made with the
 * shared warpGrid, then a jittering frame, the music spectrum as a dark line, and the twisting
 * column on top. NOISE_SPECTRUM and NOISE_COLUMN are used twice per frame, first as targets for
 * the tunnel and then, once cleared, for the spectrum and the column, so those steps cannot trade
 * places. twisterBlock keeps the spectrum drop and the swirl bias between frames.
 */
#include "scenes/block_twister.h"

#include "core/random.h"
#include "scenes/scene_helpers.h"
#include "scenes/script_state.h"
#include "scenes/timeline.h"
#include "scenes/twister_column.h"
#include "raster/line.h"

#include <cmath>
#include <cstdint>

TwisterBlockState twisterBlock;

// Each window restarts the drop at 40 and lowers it by 60 a second, so 0.5 s in it is 10 and after
// about 0.67 s the clamp holds it at 0. The first two windows overlap briefly near 118.95, where
// the later test wins. Outside the windows the stored value stays.
void updateSpectrumDrop(TwisterBlockState& state, float t)
{
    if (within(t, 116.95, 118.997))
        state.spectrumDrop = truncToInt(40 - (t - 116.95) * 60);
    if (within(t, 118.95, 121.0))
        state.spectrumDrop = truncToInt(40 - (t - 118.95) * 60);
    if (since(t, 123.0))
        state.spectrumDrop = truncToInt(40 - (t - 123) * 60);
    if (state.spectrumDrop < 0)
        state.spectrumDrop = 0;
}

// The spectrum as a white line with mirrored bars: one side grows upward, the other downward.
static void drawSpectrumLine(uint32_t* pixels, int drop)
{
    const int right = FRAME_WIDTH - 1;
    for (int x = 0; x < FRAME_WIDTH; ++x) {
        // Halving x lets two neighbouring columns share one spectrum entry. The factors make 2240,
        // so an entry of 0.05 gives a bar of 112.
        const double scaled = spectrum[truncToInt(x * 0.5)] * 32000 * 0.07;
        // A 64-bit integer cut to its low 32 bits, then the signed remainder by 200.
        const double bounded = scaled > 9.0e18 ? 9.0e18 : (scaled < -9.0e18 ? -9.0e18 : scaled);
        // Only NaN differs from itself, so it becomes 0 here; together with the bounds above this
        // keeps the conversion to an integer defined.
        const int64_t wide = bounded == bounded ? static_cast<int64_t>(bounded) : 0;
        // The remainder wraps tall bars instead of capping them: 224 becomes 24. It keeps the
        // sign, so a negative value flips the bar to the other side of the line.
        const int v = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide))) % 200;
        drawLine(pixels, x, drop - v + 40, x, drop + 40, 0xFFFFFF);
        drawLine(pixels, right - x, drop + v + 40, right - x, drop + 40, 0xFFFFFF);
    }
    drawLine(pixels, 0, drop + 40, FRAME_WIDTH, drop + 40, 0xFFFFFF);
}

// The frame drops to level 0 at 123.0 and again at 127.13, and each time takes a second to return
// to 255.
static int frameLevel(float t)
{
    if (within(t, 123.0, 124.0))
        return truncToInt((t - 123) * 255);
    if (within(t, 127.13, 128.13))
        return truncToInt((t - 127.13) * 255);
    return 255;
}

static void drawJitteringFrame(float phase, int level)
{
    // The corners shake by up to 3 pixels: the first within 50..53 by 80..83, the second within
    // 130..133 by 140..143.
    const int y1 = demoRand() % 4 + 140;
    const int x1 = demoRand() % 4 + 130;
    const int y0 = demoRand() % 4 + 80;
    const int x0 = demoRand() % 4 + 50;
    noiseSet.frameReveal(CANVAS, x0, y0, x1, y1, 0xFFFFFF, phase, CANVAS, level);
}

void runTwisterBlock(float t)
{
    TwisterBlockState& state = twisterBlock;

    // The column's centre moves from 30 at 75 units a second and stops at 210 from 117.2 on. The
    // later assignment for 127.1 follows the cap, so it can carry the column past 210.
    int ribbonCentreX = truncToInt((t - 114.8) * 75 + 30);
    if (ribbonCentreX > 210)
        ribbonCentreX = 210;
    if (since(t, 127.1))
        ribbonCentreX = truncToInt((t - 127.1) * 75 + 210);

    if (since(t, 116.92))
        state.swirlBias = 3.1415927f;
    // After 118.9 both conditions hold, so this one must come second to end the half-turn bias.
    if (since(t, 118.9))
        state.swirlBias = 0.0f;

    // The swirl can stop here because the tunnel's crossfade weight has been above 255 since about
    // 123.5.
    if (!since(t, 127.1)) {
        warpGrid.shaded = 0;
        warpGrid.reset(0, 0);
        warpGrid.swirl(static_cast<float>((t - 71) * 2 + state.swirlBias));
        warpGrid.draw(noiseSet.canvas.pixels, noiseSet.pixels(NOISE_SWIRL_TEXTURE));
    }

    const float tunnelLift = since(t, 131.25) ? static_cast<float>(sinDouble(t - 132.5) * 40) : 0.0f;
    if (since(t, 122.52)) {
        // The grid is shared and the second tunnel pass leaves shaded at 1, so it is set again
        // before each plain drawing.
        warpGrid.shaded = 0;
        warpGrid.focal = static_cast<float>(sinDouble(t - 122.52) * 40 + 50);
        warpGrid.tunnelRadius = 200;
        warpGrid.tunnel(
            Vector3(0, static_cast<float>(sinDouble(t) * 150), static_cast<float>(t * 3000.0)),
            Vector3(static_cast<float>(cosDouble(t * 0.3) * 15), tunnelLift, static_cast<float>(cosDouble(t) * 45)));
        warpGrid.draw(noiseSet.pixels(NOISE_SPECTRUM), noiseSet.pixels(NOISE_SWIRL_TEXTURE));
        noiseSet.crossfade(CANVAS, CANVAS, NOISE_SPECTRUM, truncToInt((t - 122.52) * 255));

        // The same tunnel is drawn again with shading on and added to the canvas over the plain
        // one.
        warpGrid.shaded = 1;
        warpGrid.draw(noiseSet.pixels(NOISE_COLUMN), noiseSet.pixels(NOISE_SWIRL_TEXTURE));
        noiseSet.canvas.addMasked(noiseSet.image(NOISE_COLUMN));
    }

    if (within(t, 139.493, 140.493))
        noiseSet.levelDifference(CANVAS, CANVAS, truncToInt(255 - (t - 139.493) * 255));

    const int level = frameLevel(t);
    if (within(t, 118.9, 130.8))
        drawJitteringFrame(static_cast<float>(t - 118.9), level);
    // Runs the phase backward from 1 to 0, so the frame closes within a second.
    if (within(t, 130.8, 131.8))
        drawJitteringFrame(static_cast<float>(1 - (t - 130.8)), level);

    updateSpectrumDrop(state, t);
    noiseSet.fill(NOISE_SPECTRUM, 0);
    drawSpectrumLine(noiseSet.pixels(NOISE_SPECTRUM), state.spectrumDrop);
    // Subtracting white leaves the line dark; from 124.1 its strength falls, reaching 0 at 128.1.
    noiseSet.subtractScaled(CANVAS, NOISE_SPECTRUM, since(t, 124.1) ? truncToInt(255 - (t - 124.1) * 63.75) : 255);

    // The shaded tunnel may still be in NOISE_COLUMN, and leftovers in any of the three images
    // would reach the canvas along with the column.
    noiseSet.fill(NOISE_COLUMN, 0);
    noiseSet.fill(NOISE_COLUMN_OUTLINE, 0);
    noiseSet.fill(NOISE_KEYED_COLUMN, 0);
    drawTwistingColumn(noiseSet.pixels(NOISE_COLUMN), noiseSet.pixels(NOISE_COLUMN_OUTLINE),
                       noiseSet.pixels(NOISE_COLUMN_TEXTURE), ribbonCentreX, t);
    noiseSet.image(NOISE_COLUMN).addMasked(noiseSet.image(NOISE_COLUMN_OUTLINE));
    noiseSet.image(NOISE_KEYED_COLUMN).addMasked(noiseSet.image(NOISE_COLUMN));
    noiseSet.copy(CANVAS, NOISE_KEYED_COLUMN);  // colour-keyed: only the column lands on the canvas

    aimOutputAt(noiseSet.canvas);

    if (since(t, 127.674)) {
        outputSet.copyWindow(OUTPUT_GRAIN_WINDOW, OUTPUT_FILM_GRAIN, 0, demoRand() % 600);
        // The grain builds up over four seconds, reaching 255 at 131.674.
        outputSet.addScaled(CANVAS, OUTPUT_GRAIN_WINDOW, truncToInt((t - 127.674) * 63.75));
    }
    if (within(t, 146.5, 147.5))
        fadeFromBlack(truncToInt((t - 146.6) * 255));
}
