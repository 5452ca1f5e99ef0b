// The table of every picture start-up loads, with the size and alpha its uses need, and the
// table of model files. The sizes follow from how the scenes read each picture:
//   - grid textures and the twisting column's texture are read with a row stride of 256 and
//     rows wrapped to 0..255, so they must be exactly 256 wide and at least 256 tall;
//   - textures of 3D objects are read as (u & 255) + (v & 255) × their own width: at least
//     256×256;
//   - pictures blended, copied or cross-faded whole into a 320×200 image walk both images with
//     one running index: exactly 320×200;
//   - windows taken with copyWindow must lie inside the source wherever the window may start.
// Alpha is needed only where a scene blends a picture by its own top byte: the cube mask, the
// robot over the dunes, the credits over the rain water and the typewriter's glyphs (typed
// whole into a canvas that is then alpha-blended over the octopus). The title lines, the
// emblem and the other robots carry alpha in their files but are never drawn.
#include "scenes/asset_manifest.h"

#include "core/frame_geometry.h"

#include <cstdio>

const char* const MUSIC_PATH = "tolmefixed.ogg";

namespace {

constexpr int NO_LIMIT = 1 << 16;
constexpr bool NEEDS_ALPHA = true;
constexpr bool NO_ALPHA = false;

const char* const GRID_TEXTURE = "drawn by the distortion grid, which reads rows of 256 texels";
const char* const OBJECT_TEXTURE = "texture of a 3D object, read as a 256×256 tile of its own width";
const char* const NOT_DRAWN = "loaded into a 320×200 set but drawn by no scene";
const char* const CREDIT_OVER_WATER = "alpha-blended whole over the 320×200 water texture";

ImageRequirement exact(PictureId id, const char* path, int width, int height, bool alpha, const char* reason)
{
    return {id, path, width, width, height, height, alpha, alpha, reason};
}

ImageRequirement bounded(PictureId id, const char* path, int maxWidth, int maxHeight, const char* reason)
{
    return {id, path, 1, maxWidth, 1, maxHeight, NO_ALPHA, NO_ALPHA, reason};
}

// A picture no scene draws whose file carries alpha all the same; its use needs none.
ImageRequirement undrawnWithAlpha(PictureId id, const char* path, int maxWidth, int maxHeight)
{
    return {id, path, 1, maxWidth, 1, maxHeight, NO_ALPHA, true, NOT_DRAWN};
}

ImageRequirement gridTexture(PictureId id, const char* path)
{
    return {id, path, 256, 256, 256, NO_LIMIT, NO_ALPHA, NO_ALPHA, GRID_TEXTURE};
}

ImageRequirement objectTexture(PictureId id, const char* path)
{
    return {id, path, 256, NO_LIMIT, 256, NO_LIMIT, NO_ALPHA, NO_ALPHA, OBJECT_TEXTURE};
}

ImageRequirement glyph(PictureId id, const char* path)
{
    // 27 glyphs set side by side from column 160 must fit a 320-wide line; the line height is
    // the tallest glyph and the typed text is laid over the picture by the glyphs' alpha.
    return {id, path, 1, 20, 1, 24, NEEDS_ALPHA, NEEDS_ALPHA, "glyph of the typewriter font: narrow, at most 24 tall"};
}

std::vector<ImageRequirement> buildTable()
{
    std::vector<ImageRequirement> table = {
        // Line bars scroll into rows 94, 104 and 112 of a 320×200 image, each wrapping across
        // its own width; a bar must end before the next one starts and inside the image.
        {PICTURE_LINEBAR, "data/sprites/linebar.png", 1, FRAME_WIDTH, 1, 88, NO_ALPHA, NO_ALPHA,
         "scrolled into rows 112.. of a 320×200 image: at most 320 wide, must end by row 200"},
        {PICTURE_LINEBAR2, "data/sprites/linebar2.png", 1, FRAME_WIDTH, 1, 8, NO_ALPHA, NO_ALPHA,
         "scrolled into rows 104..111 of a 320×200 image, above the bar at row 112"},
        {PICTURE_LINEBAR3, "data/sprites/linebar3.png", 1, FRAME_WIDTH, 1, 10, NO_ALPHA, NO_ALPHA,
         "scrolled into rows 94..103 of a 320×200 image, above the bar at row 104"},
        bounded(PICTURE_LIGHT, "data/sprites/light.png", 64, 64,
                "added sprite: sparkles, tower lights and rain drops in the height field"),
        undrawnWithAlpha(PICTURE_LOGO, "data/textlogo/logo.png", FRAME_WIDTH, FRAME_HEIGHT),
        undrawnWithAlpha(PICTURE_TITLE2, "data/textlogo/text2.png", FRAME_WIDTH, FRAME_HEIGHT),
        undrawnWithAlpha(PICTURE_TITLE3, "data/textlogo/text3.png", FRAME_WIDTH, FRAME_HEIGHT),
        undrawnWithAlpha(PICTURE_TITLE4, "data/textlogo/text4.png", FRAME_WIDTH, FRAME_HEIGHT),
        undrawnWithAlpha(PICTURE_NO_END, "data/textlogo/noend.png", FRAME_WIDTH, FRAME_HEIGHT),
        exact(PICTURE_CUBE_MASK, "data/am/cubemask.png", FRAME_WIDTH, FRAME_HEIGHT, NEEDS_ALPHA,
              "alpha-blended whole over the 320×200 cube floor"),
        undrawnWithAlpha(PICTURE_EMBLEM, "data/am/exypn.png", 128, 128),
        gridTexture(PICTURE_DARK_ORANGE, "data/textures/darkorange.png"),
        bounded(PICTURE_HEXAGON, "data/sprites/hexagon2.png", 128, 128, NOT_DRAWN),

        exact(PICTURE_DUNE_COLOURS, "data/voxelscene/dune.png", 256, 256, NO_ALPHA,
              "colour map of the voxel landscape, looked up with a row stride of 256 and 8-bit masks"),
        exact(PICTURE_DUNE_HEIGHTS, "data/voxelscene/duneh.png", 256, 256, NO_ALPHA,
              "height map of the voxel landscape, looked up with a row stride of 256 and 8-bit masks"),
        bounded(PICTURE_FLARE1, "data/lensflares/flare1.png", 128, 128, NOT_DRAWN),
        bounded(PICTURE_FLARE2, "data/lensflares/flare2.png", 128, 128, NOT_DRAWN),
        bounded(PICTURE_FLARE3, "data/lensflares/flare3.png", 128, 128, NOT_DRAWN),
        bounded(PICTURE_FLARE4, "data/lensflares/flare4.png", 128, 128, NOT_DRAWN),
        bounded(PICTURE_FLARE5, "data/lensflares/flare5.png", 128, 128, NOT_DRAWN),
        exact(PICTURE_DESERT_SKY, "data/voxelscene/orkenback.png", FRAME_WIDTH, FRAME_HEIGHT, NO_ALPHA, NOT_DRAWN),

        exact(PICTURE_NOISY_BACKDROP, "data/am/randombg2.png", FRAME_WIDTH, FRAME_HEIGHT, NO_ALPHA, NOT_DRAWN),
        {PICTURE_GREEN_BANDS, "data/soft/gr.png", 256, 256, 256, NO_LIMIT, NO_ALPHA, NO_ALPHA,
         "texture of the twisting column's spans, read with a row stride of 256 at rows 0..255"},
        {PICTURE_FILM_GRAIN, "data/textures/noise.png", FRAME_WIDTH, NO_LIMIT, 600 + FRAME_HEIGHT, NO_LIMIT, NO_ALPHA,
         NO_ALPHA, "film grain: 320×200 windows copied from any row below 600"},
        gridTexture(PICTURE_VIOLET_TEAL, "data/soft/gr4.png"),

        bounded(PICTURE_BEAM, "data/am/beam1.png", FRAME_WIDTH, FRAME_HEIGHT, NOT_DRAWN),

        gridTexture(PICTURE_MARBLE, "data/textures/marble3.png"),
        gridTexture(PICTURE_WATER_TEXTURE, "data/textures/watertex.png"),

        exact(PICTURE_DUSK_SEA, "data/images/envbackh2.png", FRAME_WIDTH, FRAME_HEIGHT, NO_ALPHA,
              "copied whole into the 320×200 water texture of the rain scene"),
        objectTexture(PICTURE_REFLECTION, "data/textures/front.png"),
        bounded(PICTURE_LIGHT2, "data/sprites/light2.png", 64, 64, NOT_DRAWN),
        exact(PICTURE_CREDIT1, "data/text/creds1.png", FRAME_WIDTH, FRAME_HEIGHT, NEEDS_ALPHA, CREDIT_OVER_WATER),
        exact(PICTURE_CREDIT2, "data/text/creds2.png", FRAME_WIDTH, FRAME_HEIGHT, NEEDS_ALPHA, CREDIT_OVER_WATER),
        exact(PICTURE_CREDIT3, "data/text/creds3.png", FRAME_WIDTH, FRAME_HEIGHT, NEEDS_ALPHA, CREDIT_OVER_WATER),
        exact(PICTURE_CREDIT4, "data/text/creds4.png", FRAME_WIDTH, FRAME_HEIGHT, NEEDS_ALPHA, CREDIT_OVER_WATER),

        objectTexture(PICTURE_CHROME_COPPER, "data/soft/gr3.png"),
        gridTexture(PICTURE_TOWER, "data/textures/tower.png"),
        exact(PICTURE_ROBOT_EYE, "data/am/roboeyeoverload.png", FRAME_WIDTH, FRAME_HEIGHT, NO_ALPHA,
              "cross-faded whole into the 320×200 tower picture"),

        exact(PICTURE_BLUE_GLITCH, "data/am/randombluecrap.png", FRAME_WIDTH, FRAME_HEIGHT, NO_ALPHA,
              "copied whole as the 320×200 background"),
        exact(PICTURE_SURFER_ROBOT, "data/am/surferrobo.png", FRAME_WIDTH, FRAME_HEIGHT, NEEDS_ALPHA,
              "alpha-blended whole over the 320×200 dunes"),
        {PICTURE_SURFER_ROBOT2, "data/am/surferrobo2.png", FRAME_WIDTH, FRAME_WIDTH, FRAME_HEIGHT, FRAME_HEIGHT,
         NO_ALPHA, true, NOT_DRAWN},
        {PICTURE_SURFER_ROBOT3, "data/am/surferrobo3.png", FRAME_WIDTH, FRAME_WIDTH, FRAME_HEIGHT, FRAME_HEIGHT,
         NO_ALPHA, true, NOT_DRAWN},
        {PICTURE_SURFER_ROBOT4, "data/am/surferrobo4.png", FRAME_WIDTH, FRAME_WIDTH, FRAME_HEIGHT, FRAME_HEIGHT,
         NO_ALPHA, true, NOT_DRAWN},

        objectTexture(PICTURE_CRABS, "data/textures/crabs.png"),
        {PICTURE_PANORAMA, "data/textures/widepic3.png", 1024 + FRAME_WIDTH, NO_LIMIT, FRAME_HEIGHT, NO_LIMIT, NO_ALPHA,
         NO_ALPHA, "320×200 windows copied from any column below 1024"},

        glyph(PICTURE_GLYPH_SPACE, "data/fonts/agency_fb_23/0.png"),
    };
    // The letters a..z, named by their character code in lower-case hexadecimal.
    static char letterPaths[26][40];
    for (int i = 0; i < 26; ++i) {
        std::snprintf(letterPaths[i], sizeof letterPaths[i], "data/fonts/agency_fb_23/%x.png", 0x61 + i);
        table.push_back(glyph(PictureId(PICTURE_GLYPH_A + i), letterPaths[i]));
    }
    return table;
}

std::string sideText(int minimum, int maximum)
{
    if (minimum == maximum)
        return std::to_string(minimum);
    if (maximum >= NO_LIMIT)
        return "at least " + std::to_string(minimum);
    if (minimum <= 1)
        return "at most " + std::to_string(maximum);
    return std::to_string(minimum) + " to " + std::to_string(maximum);
}

}  // namespace

const std::vector<ImageRequirement>& imageRequirements()
{
    static const std::vector<ImageRequirement> table = buildTable();
    return table;
}

const ImageRequirement& pictureFile(PictureId id)
{
    return imageRequirements()[id];
}

const std::vector<ModelFile>& modelFiles()
{
    static const std::vector<ModelFile> files = {
        {MODEL_TORUS, "data/3dobjects/torus.ASE"},
        {MODEL_CUBES_MESS, "data/3dobjects/cubesmess2.ASE"},
        {MODEL_CUBE_HOLE, "data/3dobjects/cubehole.ASE"},
        {MODEL_CUBE_LATTICE, "data/3dobjects/cubes-.ASE"},
        {MODEL_EXCESS, "data/3dobjects/excess.ASE"},
        {MODEL_DOLVEK, "data/3dobjects/dolvek2.ASE"},
        {MODEL_ROBOT_HAND, "data/3dobjects/robothand4.ASE"},
        {MODEL_ROBOT_HAND_GRID, "data/3dobjects/robothandgrid.ASE"},
        {MODEL_GEOSPHERE, "data/3dobjects/geosphere.ASE"},
        {MODEL_CYLINDER, "data/3dobjects/cylinder4.ase"},
        {MODEL_SPIKE_SPHERE, "data/3dobjects/sphere_spike_faces4.ASE"},
        {MODEL_OCTOPUS, "data/3dobjects/octopus_5.ASE"},
    };
    return files;
}

const char* modelPath(ModelId id)
{
    return modelFiles()[id].path;
}

bool checkImageSize(const ImageRequirement& need, int width, int height, std::string* message)
{
    bool fits =
        width >= need.minWidth && width <= need.maxWidth && height >= need.minHeight && height <= need.maxHeight;
    if (!fits && message)
        *message = std::string(need.path) + ": picture is " + std::to_string(width) + "×" + std::to_string(height) +
                   ", needs width " + sideText(need.minWidth, need.maxWidth) + " and height " +
                   sideText(need.minHeight, need.maxHeight) + " (" + need.reason + ")";
    return fits;
}
