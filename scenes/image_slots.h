// The list images of every set, by name: the scenes address pictures through these names, and
// start-up fills each set from its table (scenes/image_slots.cpp) in the table's order, so a
// name's value is the index its picture gets.
//
// Every set is filled as the presentation asks, including the pictures no scene draws (the
// titles, flares, emblem, beamSet and spareSet): the indices of the pictures that are drawn
// depend on them.
#pragma once
#include "scenes/asset_manifest.h"
#include "image/image_set.h"

#include <vector>

// Every set's canvas and plates, before its list images.
constexpr int CANVAS = -1;
constexpr int BLACK_PLATE = -2;
constexpr int WHITE_PLATE = -3;

// Object3D::render names a texture and a sprite slot even in the modes that read neither (the
// flat cubes); those calls still pass the slots the presentation gives, by their names here.

enum OpeningSlot {
    OPENING_LAYER,  // blank: the opening's grain, then the cube block's line bars
    OPENING_LINEBAR,
    OPENING_LINEBAR2,
    OPENING_LINEBAR3,
    OPENING_LIGHT,
    OPENING_LOGO,
    OPENING_TITLE2,
    OPENING_TITLE3,
    OPENING_TITLE4,
    OPENING_NO_END,
    OPENING_CUBE_MASK,  // alpha-blended frame around the cube floor
    OPENING_SCRATCH,    // blank: the titles' mosaic copy, the cube block's grain
    OPENING_EMBLEM,
    OPENING_ALPHA_BLANK,    // blank, alpha-blended; no scene draws it
    OPENING_FLOOR_TEXTURE,  // the cube floor, drawn through the distortion grid
    OPENING_HEXAGON,
    OPENING_SLOT_COUNT
};

enum DuneSlot {
    DUNE_COLOUR_MAP,
    DUNE_HEIGHT_MAP,
    DUNE_FLARE1,
    DUNE_FLARE2,
    DUNE_FLARE3,
    DUNE_FLARE4,
    DUNE_FLARE5,
    DUNE_SPARKLES,  // blank: sparkles, then the film grain window
    DUNE_TILE,      // blank, 256×256
    DUNE_DESERT_SKY,
    DUNE_SPARKLE_SPRITE,
    DUNE_GLOW,   // blank: blocky glow, then the saved sky for the final melt
    DUNE_SPARE,  // blank
    DUNE_SLOT_COUNT
};

enum NoiseSlot {
    NOISE_BACKDROP,
    NOISE_COLUMN_TEXTURE,
    NOISE_COLUMN,          // blank: the tunnel's shaded pass, then the column's spans
    NOISE_COLUMN_OUTLINE,  // blank: the column's outlines
    NOISE_FILM_GRAIN,
    NOISE_SWIRL_TEXTURE,  // texture of the swirl and the tunnel
    NOISE_KEYED_COLUMN,   // blank, colour-keyed: only the column lands on the canvas
    NOISE_SPECTRUM,       // blank, colour-keyed: the tunnel's fade-in, then the spectrum line
    NOISE_SLOT_COUNT
};

enum BeamSlot {
    BEAM_BLANK0,
    BEAM_BLANK1,
    BEAM_BLANK2,
    BEAM_BLANK3,
    BEAM_LIGHT,
    BEAM_BLANK5,
    BEAM_BEAM,
    BEAM_SLOT_COUNT
};

enum WaterSlot {
    WATER_PICTURE,  // blank: the water's grid picture
    WATER_BLANK1,
    WATER_MARBLE,   // the plane's texture (given a grey palette at start-up)
    WATER_SHADING,  // blank: the shading pass subtracted from the picture
    WATER_BLANK4,
    WATER_TEXTURE,
    WATER_SLOT_COUNT
};

// glyphSet: GLYPH_SPACE, then the letters a..z from GLYPH_A (the typewriter's glyph indices).
enum GlyphSlot { GLYPH_SPACE, GLYPH_A, GLYPH_SLOT_COUNT = GLYPH_A + 26 };

enum CreditsSlot {
    CREDITS_HEIGHT_PREVIOUS,  // blank: the ripple height fields
    CREDITS_HEIGHT_NEWEST,    // blank
    CREDITS_DUSK_SEA,
    CREDITS_REFLECTION,  // the cylinder's reflection
    CREDITS_RAIN_DROP,
    CREDITS_LIGHT2,
    CREDITS_WATER_TEXTURE,  // blank, then aimed at the water scene's picture
    CREDITS_BLANK7,
    CREDITS_CREDIT1,  // the four credits follow in order
    CREDITS_CREDIT2,
    CREDITS_CREDIT3,
    CREDITS_CREDIT4,
    CREDITS_RAIN_WATER,  // blank: the rain scene's water texture
    CREDITS_SLOT_COUNT
};

enum TowerSlot {
    TOWER_LIGHTS,  // blank: the lights, blurred
    TOWER_BLANK1,
    TOWER_BLANK2,
    TOWER_BLANK3,
    TOWER_PICTURE,  // blank: the tower picture with its trail
    TOWER_LIGHT,
    TOWER_SPHERE_REFLECTION,
    TOWER_DUSK_SEA,
    TOWER_TEXTURE,
    TOWER_ROBOT_EYE,
    TOWER_SLOT_COUNT
};

enum OutputSlot {
    OUTPUT_FLASH,         // blank: noise flash, the opening's last mosaic copy
    OUTPUT_GRAIN_WINDOW,  // blank: a window of the film grain
    OUTPUT_REFLECTION,    // the flight's sphere reflection
    OUTPUT_BLUE_GLITCH,   // the blue noise background
    OUTPUT_SURFER_ROBOT,  // alpha-blended over the dunes
    OUTPUT_SURFER_ROBOT2,
    OUTPUT_SURFER_ROBOT3,
    OUTPUT_SURFER_ROBOT4,
    OUTPUT_FILM_GRAIN,
    OUTPUT_SLOT_COUNT
};

enum SpareSlot { SPARE_BLANK, SPARE_SLOT_COUNT };

enum CrabsSlot {
    CRABS_GREETINGS,  // blank: the typed greetings
    CRABS_TEXTURE,    // the octopus's texture
    CRABS_PANORAMA,   // scrolling background
    CRABS_FILM_GRAIN,
    CRABS_GRAIN_WINDOW,  // blank
    CRABS_SLOT_COUNT
};

// Blank list images are FRAME_WIDTH × FRAME_HEIGHT unless a slot says otherwise.
constexpr int KEEP_BLEND_MODE = -1;

struct ImageSlot {
    int index;  // the slot's name, as a number
    const char* name;
    int picture;  // a PictureId, or BLANK_SLOT
    int blankWidth, blankHeight;
    int blendMode;  // set right after the image is added, or KEEP_BLEND_MODE
};
constexpr int BLANK_SLOT = -1;

struct SetLayout {
    const char* name;
    ImageSet* set;
    int slotCount;  // the set's *_SLOT_COUNT: the table must have this many rows
    std::vector<ImageSlot> slots;
};

// Every set with list images, in the order start-up builds them (screenSet has none).
const std::vector<SetLayout>& setLayouts();
// The layout of a set, or nullptr for a set without list images.
const SetLayout* findSetLayout(const ImageSet& set);
