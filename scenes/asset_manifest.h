// The presentation's data files: every picture and model start-up loads, each listed once with
// its path and, for pictures, the size and alpha its uses need.
//
// The generators in tools/ write each file by its id (one maker per id), start-up loads the
// files through the set tables of scenes/image_slots.h and checks every picture against its row,
// so a replaced picture of the wrong size stops the program with a clear message instead of a
// crash or a corrupted frame later.
#pragma once
#include <string>
#include <vector>

enum PictureId {
    PICTURE_LINEBAR,
    PICTURE_LINEBAR2,
    PICTURE_LINEBAR3,
    PICTURE_LIGHT,
    PICTURE_LOGO,
    PICTURE_TITLE2,
    PICTURE_TITLE3,
    PICTURE_TITLE4,
    PICTURE_NO_END,
    PICTURE_CUBE_MASK,
    PICTURE_EMBLEM,
    PICTURE_DARK_ORANGE,
    PICTURE_HEXAGON,
    PICTURE_DUNE_COLOURS,
    PICTURE_DUNE_HEIGHTS,
    PICTURE_FLARE1,
    PICTURE_FLARE2,
    PICTURE_FLARE3,
    PICTURE_FLARE4,
    PICTURE_FLARE5,
    PICTURE_DESERT_SKY,
    PICTURE_NOISY_BACKDROP,
    PICTURE_GREEN_BANDS,
    PICTURE_FILM_GRAIN,
    PICTURE_VIOLET_TEAL,
    PICTURE_BEAM,
    PICTURE_MARBLE,
    PICTURE_WATER_TEXTURE,
    PICTURE_DUSK_SEA,
    PICTURE_REFLECTION,
    PICTURE_LIGHT2,
    PICTURE_CREDIT1,
    PICTURE_CREDIT2,
    PICTURE_CREDIT3,
    PICTURE_CREDIT4,
    PICTURE_CHROME_COPPER,
    PICTURE_TOWER,
    PICTURE_ROBOT_EYE,
    PICTURE_BLUE_GLITCH,
    PICTURE_SURFER_ROBOT,
    PICTURE_SURFER_ROBOT2,
    PICTURE_SURFER_ROBOT3,
    PICTURE_SURFER_ROBOT4,
    PICTURE_CRABS,
    PICTURE_PANORAMA,
    PICTURE_GLYPH_SPACE,  // every character the font has no letter for
    PICTURE_GLYPH_A,      // the letters a..z follow in order
    PICTURE_GLYPH_Z = PICTURE_GLYPH_A + 25,
    PICTURE_COUNT
};

enum ModelId {
    MODEL_TORUS,
    MODEL_CUBES_MESS,
    MODEL_CUBE_HOLE,
    MODEL_CUBE_LATTICE,
    MODEL_EXCESS,
    MODEL_DOLVEK,
    MODEL_ROBOT_HAND,
    MODEL_ROBOT_HAND_GRID,
    MODEL_GEOSPHERE,
    MODEL_CYLINDER,
    MODEL_SPIKE_SPHERE,
    MODEL_OCTOPUS,
    MODEL_COUNT
};

struct ImageRequirement {
    PictureId id;
    const char* path;        // relative to the run folder, as start-up loads it
    int minWidth, maxWidth;  // inclusive bounds; equal for an exact size
    int minHeight, maxHeight;
    bool needsAlpha;       // a use blends by the top byte, so the file must carry alpha
    bool storedWithAlpha;  // the file carries alpha (every picture that needs it, and a few more)
    const char* reason;    // which use fixes the size
};

struct ModelFile {
    ModelId id;
    const char* path;
};

// Every picture start-up loads, in PictureId order (each path once).
const std::vector<ImageRequirement>& imageRequirements();
const ImageRequirement& pictureFile(PictureId id);

// Every model file start-up loads, in ModelId order.
const std::vector<ModelFile>& modelFiles();
const char* modelPath(ModelId id);

extern const char* const MUSIC_PATH;  // "tolmefixed.ogg"

// True when width × height satisfies the requirement; otherwise false with a one-line message
// naming the file, the size found and the size needed.
bool checkImageSize(const ImageRequirement& need, int width, int height, std::string* message);
