// Water over gliding planes (196.8 s to 213 s): level planes gliding by are the texture of a
// water surface kept alive by random rows of heights pushed outward as rings.
#include "core/random.h"
#include "scenes/final_scenes.h"
#include "scenes/scene_helpers.h"
#include "scenes/script_state.h"
#include "raster/line.h"

// The black frame around the water picture (also drawn by the rain scene).
void drawWaterBorder(uint32_t* pixels)
{
    const int right = FRAME_WIDTH - 1, bottom = FRAME_HEIGHT - 1;
    drawLine(pixels, 0, 0, right, 0, 0x000000);
    drawLine(pixels, 0, bottom, right, bottom, 0x000000);
    drawLine(pixels, 0, 0, 0, bottom, 0x000000);
    drawLine(pixels, right, 0, right, bottom, 0x000000);
}

void runWaterScene(float t)
{
    warpGrid.shaded = 0;
    warpGrid.focal = 50.0f;
    warpGrid.planeDistance = 100;
    warpGrid.plane(Vector3(0, 0, static_cast<float>(500.0 * t)), Vector3(0, 0, 0));
    warpGrid.draw(waterSet.pixels(WATER_PICTURE), waterSet.pixels(WATER_TEXTURE));
    warpGrid.shaded = 1;
    warpGrid.draw(waterSet.pixels(WATER_SHADING), waterSet.pixels(WATER_MARBLE));
    waterSet.image(WATER_PICTURE).subtractImage(waterSet.image(WATER_SHADING));

    // The plane picture becomes the water's texture; the sharing stays for the rest of the run.
    creditsSet.image(CREDITS_WATER_TEXTURE).pixels = waterSet.pixels(WATER_PICTURE);

    // A row of random heights in the newest state of the height field.
    const int row = demoRand() % FRAME_HEIGHT;
    uint32_t* newest = creditsSet.pixels(CREDITS_HEIGHT_NEWEST);
    for (int x = 0; x < FRAME_WIDTH; ++x)
        newest[row * FRAME_WIDTH + x] = static_cast<uint32_t>(demoRand() % 255);

    creditsSet.zoomAbout(CREDITS_HEIGHT_NEWEST, 160, 100, -0.005);
    creditsSet.waterRipple(CANVAS, CREDITS_HEIGHT_PREVIOUS, CREDITS_HEIGHT_NEWEST, CREDITS_WATER_TEXTURE, 2);

    handOverToOutput(creditsSet.canvas);
    drawWaterBorder(outputSet.canvas.pixels);
    if (within(t, 196.8, 197.8))
        fadeFromWhite(truncToInt((t - 196.8) * 255));
}
