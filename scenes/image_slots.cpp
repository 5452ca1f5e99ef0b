// The set tables: for every list image of every set, its name, its picture (or a blank of a
// given size) and the blend mode it gets. Start-up adds them in this order, and the start-up
// test checks that each name's value is its row.
#include "scenes/image_slots.h"

#include "core/frame_geometry.h"
#include "scenes/frame_sets.h"
#include "scenes/script_state.h"

namespace {

// Makes the row for a slot that is filled from a picture. The blank size stays 0 × 0, because
// those two fields describe blanks only. NAMED supplies the first two arguments from one
// enumerator, so the index and the name in a row cannot disagree.
ImageSlot picture(int index, const char* name, PictureId id, int mode = KEEP_BLEND_MODE)
{
    // The braces fill ImageSlot in the order its fields are declared. Five of the six are plain
    // ints, so swapping fields in the struct would still compile and put values in the wrong
    // place.
    return {index, name, id, 0, 0, mode};
}

// Makes the row for an empty image of the full frame size. A blank of another size has to be
// written out as a plain row, as DUNE_TILE is with its 256 × 256.
ImageSlot blank(int index, const char* name, int mode = KEEP_BLEND_MODE)
{
    return {index, name, BLANK_SLOT, FRAME_WIDTH, FRAME_HEIGHT, mode};
}

// The slot's enumerator and its spelling, so a message can name the slot.
#define NAMED(slot) slot, #slot

// Builds glyphSet's 27 rows: the space at index 0, then the letters at 1 to 26, which agrees with
// GLYPH_SLOT_COUNT = GLYPH_A + 26. The typewriter picks glyphs by index, so the order matters as
// much as the content.
std::vector<ImageSlot> glyphSlots()
{
    std::vector<ImageSlot> slots = {picture(NAMED(GLYPH_SPACE), PICTURE_GLYPH_SPACE)};
    // Spelt out by hand because B to Z have no enumerators of their own, so NAMED cannot produce
    // their names.
    static const char* const LETTER_NAMES[26] = {
        "GLYPH_A", "GLYPH_B", "GLYPH_C", "GLYPH_D", "GLYPH_E", "GLYPH_F", "GLYPH_G", "GLYPH_H", "GLYPH_I",
        "GLYPH_J", "GLYPH_K", "GLYPH_L", "GLYPH_M", "GLYPH_N", "GLYPH_O", "GLYPH_P", "GLYPH_Q", "GLYPH_R",
        "GLYPH_S", "GLYPH_T", "GLYPH_U", "GLYPH_V", "GLYPH_W", "GLYPH_X", "GLYPH_Y", "GLYPH_Z",
    };
    // Letter i pairs slot GLYPH_A + i with picture PICTURE_GLYPH_A + i. For i = 2 that is slot 3,
    // named GLYPH_C, and the second picture after PICTURE_GLYPH_A. This needs the letter pictures
    // to be consecutive and in alphabetical order in PictureId.
    for (int i = 0; i < 26; ++i)
        slots.push_back(picture(GLYPH_A + i, LETTER_NAMES[i], PictureId(PICTURE_GLYPH_A + i)));
    return slots;
}

// Writes out the whole table, one entry per set, with the rows in the order of that set's enum.
// Start-up adds the images in row order, so a row moved or dropped here would shift the index of
// each later picture in the set while the scenes went on using the old names. A new slot needs its
// enumerator and its row at the same position.
std::vector<SetLayout> buildLayouts()
{
    // Only the sets' addresses are taken, so the table can be built before any set has been
    // filled. A picture may serve several sets: PICTURE_LIGHT has a row in five of them, each with
    // its own index and blend mode.
    return {
        {"openingSet",
         &openingSet,
         OPENING_SLOT_COUNT,
         {
             blank(NAMED(OPENING_LAYER)),
             picture(NAMED(OPENING_LINEBAR), PICTURE_LINEBAR),
             picture(NAMED(OPENING_LINEBAR2), PICTURE_LINEBAR2),
             picture(NAMED(OPENING_LINEBAR3), PICTURE_LINEBAR3),
             picture(NAMED(OPENING_LIGHT), PICTURE_LIGHT, BLEND_ADD),
             picture(NAMED(OPENING_LOGO), PICTURE_LOGO),
             picture(NAMED(OPENING_TITLE2), PICTURE_TITLE2),
             picture(NAMED(OPENING_TITLE3), PICTURE_TITLE3),
             picture(NAMED(OPENING_TITLE4), PICTURE_TITLE4),
             picture(NAMED(OPENING_NO_END), PICTURE_NO_END),
             picture(NAMED(OPENING_CUBE_MASK), PICTURE_CUBE_MASK),
             blank(NAMED(OPENING_SCRATCH)),
             picture(NAMED(OPENING_EMBLEM), PICTURE_EMBLEM),
             blank(NAMED(OPENING_ALPHA_BLANK), BLEND_ALPHA),
             picture(NAMED(OPENING_FLOOR_TEXTURE), PICTURE_DARK_ORANGE),
             picture(NAMED(OPENING_HEXAGON), PICTURE_HEXAGON),
         }},
        // The flares' additive mode is set once the last flare is in; nothing reads a mode
        // in between, so setting each right after its picture gives the same set.
        {"duneSet",
         &duneSet,
         DUNE_SLOT_COUNT,
         {
             picture(NAMED(DUNE_COLOUR_MAP), PICTURE_DUNE_COLOURS),
             picture(NAMED(DUNE_HEIGHT_MAP), PICTURE_DUNE_HEIGHTS),
             picture(NAMED(DUNE_FLARE1), PICTURE_FLARE1, BLEND_ADD),
             picture(NAMED(DUNE_FLARE2), PICTURE_FLARE2, BLEND_ADD),
             picture(NAMED(DUNE_FLARE3), PICTURE_FLARE3, BLEND_ADD),
             picture(NAMED(DUNE_FLARE4), PICTURE_FLARE4, BLEND_ADD),
             picture(NAMED(DUNE_FLARE5), PICTURE_FLARE5, BLEND_ADD),
             blank(NAMED(DUNE_SPARKLES)),
             {NAMED(DUNE_TILE), BLANK_SLOT, 256, 256, KEEP_BLEND_MODE},
             picture(NAMED(DUNE_DESERT_SKY), PICTURE_DESERT_SKY),
             picture(NAMED(DUNE_SPARKLE_SPRITE), PICTURE_LIGHT, BLEND_ADD),
             blank(NAMED(DUNE_GLOW)),
             blank(NAMED(DUNE_SPARE)),
         }},
        {"noiseSet",
         &noiseSet,
         NOISE_SLOT_COUNT,
         {
             picture(NAMED(NOISE_BACKDROP), PICTURE_NOISY_BACKDROP),
             picture(NAMED(NOISE_COLUMN_TEXTURE), PICTURE_GREEN_BANDS),
             blank(NAMED(NOISE_COLUMN)),
             blank(NAMED(NOISE_COLUMN_OUTLINE)),
             picture(NAMED(NOISE_FILM_GRAIN), PICTURE_FILM_GRAIN),
             picture(NAMED(NOISE_SWIRL_TEXTURE), PICTURE_VIOLET_TEAL),
             blank(NAMED(NOISE_KEYED_COLUMN), BLEND_COLOUR_KEY),
             blank(NAMED(NOISE_SPECTRUM), BLEND_COLOUR_KEY),
         }},
        // Built and filled as the presentation asks; no scene draws from it.
        {"beamSet",
         &beamSet,
         BEAM_SLOT_COUNT,
         {
             blank(NAMED(BEAM_BLANK0)),
             blank(NAMED(BEAM_BLANK1)),
             blank(NAMED(BEAM_BLANK2)),
             blank(NAMED(BEAM_BLANK3)),
             picture(NAMED(BEAM_LIGHT), PICTURE_LIGHT, BLEND_ADD),
             blank(NAMED(BEAM_BLANK5)),
             picture(NAMED(BEAM_BEAM), PICTURE_BEAM),
         }},
        {"waterSet",
         &waterSet,
         WATER_SLOT_COUNT,
         {
             blank(NAMED(WATER_PICTURE)),
             blank(NAMED(WATER_BLANK1)),
             picture(NAMED(WATER_MARBLE), PICTURE_MARBLE),
             blank(NAMED(WATER_SHADING)),
             blank(NAMED(WATER_BLANK4)),
             picture(NAMED(WATER_TEXTURE), PICTURE_WATER_TEXTURE),
         }},
        {"glyphSet", &glyphSet, GLYPH_SLOT_COUNT, glyphSlots()},
        {"creditsSet",
         &creditsSet,
         CREDITS_SLOT_COUNT,
         {
             blank(NAMED(CREDITS_HEIGHT_PREVIOUS)),
             blank(NAMED(CREDITS_HEIGHT_NEWEST)),
             picture(NAMED(CREDITS_DUSK_SEA), PICTURE_DUSK_SEA),
             picture(NAMED(CREDITS_REFLECTION), PICTURE_REFLECTION),
             picture(NAMED(CREDITS_RAIN_DROP), PICTURE_LIGHT, BLEND_ADD),
             picture(NAMED(CREDITS_LIGHT2), PICTURE_LIGHT2, BLEND_ADD),
             blank(NAMED(CREDITS_WATER_TEXTURE)),
             blank(NAMED(CREDITS_BLANK7)),
             picture(NAMED(CREDITS_CREDIT1), PICTURE_CREDIT1),
             picture(NAMED(CREDITS_CREDIT2), PICTURE_CREDIT2),
             picture(NAMED(CREDITS_CREDIT3), PICTURE_CREDIT3),
             picture(NAMED(CREDITS_CREDIT4), PICTURE_CREDIT4),
             blank(NAMED(CREDITS_RAIN_WATER)),
         }},
        {"towerSet",
         &towerSet,
         TOWER_SLOT_COUNT,
         {
             blank(NAMED(TOWER_LIGHTS)),
             blank(NAMED(TOWER_BLANK1)),
             blank(NAMED(TOWER_BLANK2)),
             blank(NAMED(TOWER_BLANK3)),
             blank(NAMED(TOWER_PICTURE)),
             picture(NAMED(TOWER_LIGHT), PICTURE_LIGHT, BLEND_ADD),
             picture(NAMED(TOWER_SPHERE_REFLECTION), PICTURE_CHROME_COPPER),
             picture(NAMED(TOWER_DUSK_SEA), PICTURE_DUSK_SEA),
             picture(NAMED(TOWER_TEXTURE), PICTURE_TOWER),
             picture(NAMED(TOWER_ROBOT_EYE), PICTURE_ROBOT_EYE),
         }},
        {"outputSet",
         &outputSet,
         OUTPUT_SLOT_COUNT,
         {
             blank(NAMED(OUTPUT_FLASH)),
             blank(NAMED(OUTPUT_GRAIN_WINDOW)),
             picture(NAMED(OUTPUT_REFLECTION), PICTURE_REFLECTION),
             picture(NAMED(OUTPUT_BLUE_GLITCH), PICTURE_BLUE_GLITCH),
             picture(NAMED(OUTPUT_SURFER_ROBOT), PICTURE_SURFER_ROBOT),
             picture(NAMED(OUTPUT_SURFER_ROBOT2), PICTURE_SURFER_ROBOT2),
             picture(NAMED(OUTPUT_SURFER_ROBOT3), PICTURE_SURFER_ROBOT3),
             picture(NAMED(OUTPUT_SURFER_ROBOT4), PICTURE_SURFER_ROBOT4),
             picture(NAMED(OUTPUT_FILM_GRAIN), PICTURE_FILM_GRAIN),
         }},
        // Built and filled as the presentation asks; no scene draws from it.
        {"spareSet",
         &spareSet,
         SPARE_SLOT_COUNT,
         {
             blank(NAMED(SPARE_BLANK)),
         }},
        {"crabsSet",
         &crabsSet,
         CRABS_SLOT_COUNT,
         {
             blank(NAMED(CRABS_GREETINGS)),
             picture(NAMED(CRABS_TEXTURE), PICTURE_CRABS),
             picture(NAMED(CRABS_PANORAMA), PICTURE_PANORAMA),
             picture(NAMED(CRABS_FILM_GRAIN), PICTURE_FILM_GRAIN),
             blank(NAMED(CRABS_GRAIN_WINDOW)),
         }},
    };
}

#undef NAMED

}  // namespace

// Hands out the one shared table, built on the first call rather than at a fixed point of program
// start, so the caller does not depend on the order in which files initialise their globals.
const std::vector<SetLayout>& setLayouts()
{
    // A function-local static is initialised once, even if several threads arrive together. Being
    // const, the vector does not grow afterwards, so the pointers that findSetLayout returns into
    // it stay valid until the program shuts down.
    static const std::vector<SetLayout> layouts = buildLayouts();
    return layouts;
}

// Looks a set up by identity, comparing addresses and not contents, so a copy of a set is not
// found. A set without an entry, such as screenSet, gives nullptr, which the caller must check
// for.
const SetLayout* findSetLayout(const ImageSet& set)
{
    // The loop variable has to be a reference: the address of a copy would dangle after the
    // return. With eleven entries a linear search is enough.
    for (const SetLayout& layout : setLayouts())
        if (layout.set == &set)
            return &layout;
    return nullptr;
}
