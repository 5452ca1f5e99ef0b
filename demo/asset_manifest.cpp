// The table of every picture start-up loads, with the size its uses need, and the lists of model
// files and the music. The sizes follow from how the scenes read each picture:
//   - grid textures and the twisting column's texture are read with a row stride of 256 and
//     rows wrapped to 0..255, so they must be exactly 256 wide and at least 256 tall;
//   - textures of 3D objects are read as (u & 255) + (v & 255) × their own width: at least
//     256×256;
//   - pictures blended, copied or cross-faded whole into a 320×200 image walk both images with
//     one running index: exactly 320×200;
//   - windows taken with copyWindow must lie inside the source wherever the window may start.
#include "demo/asset_manifest.h"

#include <cstdio>

const char* const MUSIC_PATH = "tolmefixed.ogg";

namespace {

constexpr int NO_LIMIT = 1 << 16;

const char* const GRID_TEXTURE = "drawn by the distortion grid, which reads rows of 256 texels";
const char* const OBJECT_TEXTURE = "texture of a 3D object, read as a 256×256 tile of its own width";
const char* const WHOLE_FRAME = "combined pixel for pixel with a 320×200 frame";
const char* const NOT_DRAWN = "loaded into a 320×200 set but drawn by no scene";

ImageRequirement exact(const char* path, int width, int height, bool alpha, const char* reason)
{
    return {path, width, width, height, height, alpha, reason};
}

ImageRequirement gridTexture(const char* path)
{
    return {path, 256, 256, 256, NO_LIMIT, false, GRID_TEXTURE};
}

ImageRequirement objectTexture(const char* path)
{
    return {path, 256, NO_LIMIT, 256, NO_LIMIT, false, OBJECT_TEXTURE};
}

ImageRequirement sprite(const char* path, int maxSide, bool alpha, const char* reason)
{
    return {path, 1, maxSide, 1, maxSide, alpha, reason};
}

ImageRequirement glyph(const char* path)
{
    // 27 glyphs set side by side from column 160 must fit a 320-wide line; the line height is
    // the tallest glyph and the typed text is laid over the picture by the glyphs' alpha.
    return {path, 1, 20, 1, 24, true, "glyph of the typewriter font: narrow, at most 24 tall"};
}

std::vector<ImageRequirement> buildTable()
{
    std::vector<ImageRequirement> table = {
        // Line bars scroll into rows 94, 104 and 112 of a 320×200 image, each wrapping across
        // its own width; a bar must end before the next one starts and inside the image.
        {"data/sprites/linebar.png", 1, 320, 1, 88, false,
         "scrolled into rows 112.. of a 320×200 image: at most 320 wide, must end by row 200"},
        {"data/sprites/linebar2.png", 1, 320, 1, 8, false,
         "scrolled into rows 104..111 of a 320×200 image, above the bar at row 112"},
        {"data/sprites/linebar3.png", 1, 320, 1, 10, false,
         "scrolled into rows 94..103 of a 320×200 image, above the bar at row 104"},
        sprite("data/sprites/light.png", 64, false,
               "added sprite: sparkles, tower lights and rain drops in the height field"),
        {"data/textlogo/logo.png", 1, 320, 1, 200, true, NOT_DRAWN},
        {"data/textlogo/text2.png", 1, 320, 1, 200, true, NOT_DRAWN},
        {"data/textlogo/text3.png", 1, 320, 1, 200, true, NOT_DRAWN},
        {"data/textlogo/text4.png", 1, 320, 1, 200, true, NOT_DRAWN},
        {"data/textlogo/noend.png", 1, 320, 1, 200, true, NOT_DRAWN},
        exact("data/am/cubemask.png", 320, 200, true, "alpha-blended whole over the 320×200 cube floor"),
        sprite("data/am/exypn.png", 128, true, NOT_DRAWN),
        gridTexture("data/textures/darkorange.png"),
        sprite("data/sprites/hexagon2.png", 128, false, NOT_DRAWN),

        exact("data/voxelscene/dune.png", 256, 256, false,
              "colour map of the voxel landscape, looked up with a row stride of 256 and 8-bit masks"),
        exact("data/voxelscene/duneh.png", 256, 256, false,
              "height map of the voxel landscape, looked up with a row stride of 256 and 8-bit masks"),
        sprite("data/lensflares/flare1.png", 128, false, NOT_DRAWN),
        sprite("data/lensflares/flare2.png", 128, false, NOT_DRAWN),
        sprite("data/lensflares/flare3.png", 128, false, NOT_DRAWN),
        sprite("data/lensflares/flare4.png", 128, false, NOT_DRAWN),
        sprite("data/lensflares/flare5.png", 128, false, NOT_DRAWN),
        exact("data/voxelscene/orkenback.png", 320, 200, false, NOT_DRAWN),

        exact("data/am/randombg2.png", 320, 200, false, NOT_DRAWN),
        {"data/soft/gr.png", 256, 256, 256, NO_LIMIT, false,
         "texture of the twisting column's spans, read with a row stride of 256 at rows 0..255"},
        {"data/textures/noise.png", 320, NO_LIMIT, 800, NO_LIMIT, false,
         "film grain: 320×200 windows copied from any row below 600"},
        gridTexture("data/soft/gr4.png"),

        {"data/am/beam1.png", 1, 320, 1, 200, false, NOT_DRAWN},

        gridTexture("data/textures/marble3.png"),
        gridTexture("data/textures/watertex.png"),

        exact("data/images/envbackh2.png", 320, 200, false,
              "copied whole into the 320×200 water texture of the rain scene"),
        objectTexture("data/textures/front.png"),
        sprite("data/sprites/light2.png", 64, false, NOT_DRAWN),
        exact("data/text/creds1.png", 320, 200, true, "alpha-blended whole over the 320×200 water texture"),
        exact("data/text/creds2.png", 320, 200, true, "alpha-blended whole over the 320×200 water texture"),
        exact("data/text/creds3.png", 320, 200, true, "alpha-blended whole over the 320×200 water texture"),
        exact("data/text/creds4.png", 320, 200, true, "alpha-blended whole over the 320×200 water texture"),

        objectTexture("data/soft/gr3.png"),
        gridTexture("data/textures/tower.png"),
        exact("data/am/roboeyeoverload.png", 320, 200, false,
              "cross-faded whole into the 320×200 tower picture"),

        exact("data/am/randombluecrap.png", 320, 200, false, "copied whole as the 320×200 background"),
        exact("data/am/surferrobo.png", 320, 200, true, "alpha-blended whole over the 320×200 dunes"),
        exact("data/am/surferrobo2.png", 320, 200, true, NOT_DRAWN),
        exact("data/am/surferrobo3.png", 320, 200, true, NOT_DRAWN),
        exact("data/am/surferrobo4.png", 320, 200, true, NOT_DRAWN),

        objectTexture("data/textures/crabs.png"),
        {"data/textures/widepic3.png", 1344, NO_LIMIT, 200, NO_LIMIT, false,
         "320×200 windows copied from any column below 1024"},

        glyph("data/fonts/agency_fb_23/0.png"),
    };
    // The letters a..z, named by their character code in lower-case hexadecimal.
    static char letterPaths[26][40];
    for (int i = 0; i < 26; ++i) {
        std::snprintf(letterPaths[i], sizeof letterPaths[i], "data/fonts/agency_fb_23/%x.png", 0x61 + i);
        table.push_back(glyph(letterPaths[i]));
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

const std::vector<const char*>& modelPaths()
{
    static const std::vector<const char*> paths = {
        "data/3dobjects/torus.ASE",
        "data/3dobjects/cubesmess2.ASE",
        "data/3dobjects/cubehole.ASE",
        "data/3dobjects/cubes-.ASE",
        "data/3dobjects/excess.ASE",
        "data/3dobjects/dolvek2.ASE",
        "data/3dobjects/robothand4.ASE",
        "data/3dobjects/robothandgrid.ASE",
        "data/3dobjects/geosphere.ASE",
        "data/3dobjects/cylinder4.ase",
        "data/3dobjects/sphere_spike_faces4.ASE",
        "data/3dobjects/octopus_5.ASE",
    };
    return paths;
}

const ImageRequirement* findImageRequirement(const std::string& path)
{
    for (const ImageRequirement& need : imageRequirements())
        if (path == need.path)
            return &need;
    return nullptr;
}

bool checkImageSize(const ImageRequirement& need, int width, int height, std::string* message)
{
    bool fits = width >= need.minWidth && width <= need.maxWidth && height >= need.minHeight &&
                height <= need.maxHeight;
    if (!fits && message)
        *message = std::string(need.path) + ": picture is " + std::to_string(width) + "×" +
                   std::to_string(height) + ", needs width " + sideText(need.minWidth, need.maxWidth) +
                   " and height " + sideText(need.minHeight, need.maxHeight) + " (" + need.reason + ")";
    return fits;
}
