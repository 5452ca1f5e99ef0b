// Plane flight (147.5 s to 164 s): a flight between two textured planes with a spiked chrome
// sphere, inversion pulses and noise flashes on the beat.
#include "core/random.h"
#include "scenes/beat_tables.h"
#include "scenes/final_scenes.h"
#include "scenes/scene_helpers.h"
#include "scenes/script_state.h"

#include <cmath>

// One linear pulse of the inversion level. In the table each start equals its from, so a pulse
// begins at its full base. The one at 149.7 s falls from 127.5 by 63.5 a second and ends near 0.5,
// which truncates to 0.
struct Pulse {
    double from, to, start, rate;
    double base;
};

// levelDifference levels: base − (t − start) × rate inside [from, to).
static const Pulse INVERSION_PULSES[] = {
    {147.5, 148.5, 147.5, 255, 255},   {149.7, 151.7, 149.7, 63.5, 127.5}, {151.7, 153.7, 151.7, 63.5, 127.5},
    {155.8, 157.8, 155.8, 127.5, 255}, {157.9, 158.9, 157.9, 255, 255},    {159.9, 161.9, 159.9, 63.5, 127.5},
};

// Draws the planes into waterSet and the sphere through outputSet, whose pointer still holds the
// previous frame's target at that point. The sphere must follow the planes and pulses, or they
// would paint over it.
void runPlaneFlightScene(float t)
{
    const float b = t - 147.5f;
    warpGrid.focal = 30.0f;
    warpGrid.planeDistance = 650;
    warpGrid.shaded = 0;
    warpGrid.plane(Vector3(0, static_cast<float>(150 * sinDouble(2 * b)), static_cast<float>(3000.0 * b)),
                   Vector3(static_cast<float>(25 * cosDouble(1.1 * b)), 0, static_cast<float>(25 * cosDouble(b))));
    warpGrid.draw(waterSet.canvas.pixels, waterSet.pixels(WATER_MARBLE));
    // Only this flag changes between the two passes, so both show the same view and the
    // subtraction lines up pixel for pixel.
    warpGrid.shaded = 1;
    warpGrid.draw(waterSet.pixels(WATER_SHADING), waterSet.pixels(WATER_MARBLE));
    waterSet.canvas.subtractImage(waterSet.image(WATER_SHADING));

    for (const Pulse& pulse : INVERSION_PULSES)
        if (within(t, pulse.from, pulse.to))
            waterSet.levelDifference(CANVAS, CANVAS, truncToInt(pulse.base - (t - pulse.start) * pulse.rate));

    // The sphere goes into the picture outputSet's canvas shows (this scene's, from its second
    // frame on), reflecting outputSet's reflection map.
    Object3D& sphere = spikeSphereObject;
    sphere.setRotation(Vector3(static_cast<float>(0.6 * t), static_cast<float>(-0.3 * t),
                               static_cast<float>(2 * PI_SCRIPT * sinDouble(0.1 * t))));
    const double x = (sinDouble(0.5 * t + PI_SCRIPT) + 0.5) * 140 * cosDouble(0.2 * t * cosDouble(0.05 * t));
    const double y = 50 * sinDouble(0.5 * t * cosDouble(-0.04 * t));
    // The last bracket lies between 0 and 200, so the sphere starts at a z between -350 and -150
    // and recedes by 70 a second on average.
    const double z = (-70 * (t - 147.5) - 150) - (100 * sinDouble(0.2 * t) * cosDouble(0.7 * t + 1) + 100);
    sphere.setPosition(Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
    sphere.renderMode = RENDER_TEXTURED;
    sphere.environmentMap = 1;
    sphere.twistSegments = 0;
    sphere.setColourMode(1, 0xFFFFFF);
    sphere.render(outputSet, CANVAS, OUTPUT_REFLECTION, OUTPUT_FLASH);

    aimOutputAt(waterSet.canvas);

    // The weight reaches 0 at 148.5 s and is negative for the rest of the window, where the
    // crossfade's clamp holds it at 0.
    if (within(t, 147.5, 148.8))
        fadeToWhite(truncToInt(255 - (t - 147.5) * 255));

    for (double start : flightFlashStarts) {
        if (!within(t, start, start + 0.5))
            continue;
        // Falls from 255 to just above -1 within the half second, and truncation turns that last
        // fraction into 0, so the unsigned cast below gets no negative value.
        const int level = truncToInt(255 - (t - start) * 512);
        // The multiplication repeats the level in three bytes: 127 gives 0x7F7F7F.
        outputSet.noise(OUTPUT_FLASH, static_cast<uint32_t>(level) * 0x010101u);
        // The first flash is added at a lower strength. The exact comparison works because start
        // is a copy of that same table element.
        outputSet.addScaled(CANVAS, OUTPUT_FLASH, start == flightFlashStarts[0] ? 192 : 255);
    }
}
