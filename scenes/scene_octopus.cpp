// Octopus and greetings (213 s to 262.4 s): a twisting octopus over a scrolling panorama,
// with the greetings typed over it.
#include "core/random.h"
#include "scenes/final_scenes.h"
#include "scenes/scene_helpers.h"
#include "scenes/script_state.h"

#include <cmath>

float octopusLift = 0.0f;
float octopusDepth = -100.0f;

// Each window sets one value and leaves the other as it was. Outside both windows the two go back
// to their rest values, 0 and -100.
void updateOctopusPlacement(float t)
{
    // A jump up at 215.3 s and a jump back at 217.2 s, each returning within a second.
    if (within(t, 215.3, 216.3)) {
        // Starts at -35 and eases back linearly: -17.5 at 215.8 s.
        octopusLift = static_cast<float>(-35 * (1 - (t - 215.3)));
    } else if (within(t, 217.2, 218.2)) {
        // Starts at -180 and returns towards -100: -140 at 217.7 s.
        octopusDepth = static_cast<float>(-100 - 80 * (1 - (t - 217.2)));
    } else {
        octopusLift = 0.0f;
        octopusDepth = -100.0f;
    }
}

void runOctopusScene(float t)
{
    const Vector3 turn(static_cast<float>(0.6 * (t - 1)), static_cast<float>(0.7 * (t - 1)),
                       static_cast<float>(0.4 * (t - 1)));
    updateOctopusPlacement(t);

    Object3D& octopus = octopusObject;
    octopus.setFieldOfView(120.0f);
    octopus.setRotation(turn);
    octopus.setPosition(Vector3(0, octopusLift, octopusDepth));
    octopus.cullWord = -1;
    // Red swings between 160 and 224 and blue between 95 and 159, so neither can spill into a
    // neighbouring byte of the packed colour.
    const uint32_t colour =
        (uint32_t(truncToInt(32 * cosDouble(t)) + 192) << 16) | 0xC300u | uint32_t(truncToInt(32 * sinDouble(t)) + 127);
    octopus.setColourMode(1, colour);
    octopus.pointColour = 0xFFFFFF;
    octopus.nearZ = -20.0f;
    octopus.renderMode = RENDER_TEXTURED;
    octopus.environmentMap = 0;

    // The offset grows by 20 a second and wraps at 1024: 4260 at 213 s gives 164, and it is back
    // at 0 at 256 s. The fade that follows comes before the octopus is drawn, so it darkens the
    // panorama alone.
    crabsSet.copyWindow(CANVAS, CRABS_PANORAMA, truncToInt(20 * t) % 1024, 0);
    if (within(t, 215.2, 216.2))
        crabsSet.crossfade(CANVAS, CANVAS, BLACK_PLATE, truncToInt(255 - (t - 215.2) * 255));

    octopus.twistSegments = 1;
    octopus.render(crabsSet, CANVAS, CRABS_TEXTURE, CRABS_GREETINGS);

    if (within(t, 222.0, 242.0)) {
        // The text is set again from its beginning on each frame, so the previous frame's text is
        // cleared first.
        glyphSet.fill(CANVAS, 0);
        glyphSet.typeTextLines(CANVAS, 19, truncToInt((t - 222) * 10), 0.0f, 0.25f);
        crabsSet.copyFromSet(CRABS_GREETINGS, glyphSet, CANVAS);
        crabsSet.alphaBlendLevel(CANVAS, CRABS_GREETINGS, 255);
    }

    crabsSet.copyWindow(CRABS_GRAIN_WINDOW, CRABS_FILM_GRAIN, 0, demoRand() % 600);
    crabsSet.addScaled(CANVAS, CRABS_GRAIN_WINDOW, 255);
    // Reuses the slot of the first window, which must therefore already have been added. Two
    // separate random offsets keep the subtraction from simply undoing the addition.
    crabsSet.copyWindow(CRABS_GRAIN_WINDOW, CRABS_FILM_GRAIN, 0, demoRand() % 600);
    crabsSet.subtractScaled(CANVAS, CRABS_GRAIN_WINDOW, 255);

    if (within(t, 219.4, 220.4))
        crabsSet.crossfade(CANVAS, CANVAS, BLACK_PLATE, truncToInt(255 - (t - 219.4) * 255));
    if (within(t, 213.0, 214.0))
        crabsSet.crossfade(CANVAS, CANVAS, WHITE_PLATE, truncToInt(255 - (t - 213) * 255));

    // Must come before fadeToBlack, which works on whatever outputSet's canvas points at.
    aimOutputAt(crabsSet.canvas);
    if (within(t, 261.4, 262.4))
        fadeToBlack(truncToInt((t - 261.4) * 255));
    if (since(t, 260.0)) {
        // Calm the height field before the rain starts.
        creditsSet.fill(CREDITS_HEIGHT_PREVIOUS, 0);
        creditsSet.fill(CREDITS_HEIGHT_NEWEST, 0);
    }
}
