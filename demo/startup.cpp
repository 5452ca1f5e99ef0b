// Start-up: every set, the grid, the objects, the text lines and the star table, in a fixed
// order. The order fixes the image indices the scenes address, and the 192 draws of the star
// table fix where the scenes' share of the random sequence begins.
#include "demo/presentation.h"

#include "core/random.h"
#include "demo/asset_manifest.h"
#include "demo/frame_sets.h"
#include "demo/script_state.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Every refusal of the data, in the one format the program uses: the file, then what is wrong.
[[noreturn]] static void refuseStart(const char* path, const std::string& reason)
{
    std::fprintf(stderr, "sablewind: %s: %s\n", path, reason.c_str());
    std::exit(1);
}

// Loads a picture as the set's next image, refused from its header when its size or alpha
// does not suit the uses the asset table records for it.
static void loadChecked(ImageSet& set, const char* path)
{
    PictureNeeds needs;
    if (const ImageRequirement* need = findImageRequirement(path)) {
        needs.minWidth = need->minWidth;
        needs.maxWidth = need->maxWidth;
        needs.minHeight = need->minHeight;
        needs.maxHeight = need->maxHeight;
        needs.alpha = need->needsAlpha;
        needs.use = need->reason;
    }
    std::string reason;
    if (!set.loadPng(path, &reason, needs))
        refuseStart(path, reason);
}

static void blank(ImageSet& set)
{
    set.addBlank(320, 200, 0);
}

static void buildOpeningSet()
{
    openingSet.setup(320, 200, 0);
    blank(openingSet);                                      // 0 line bars' strip
    loadChecked(openingSet, "data/sprites/linebar.png");    // 1
    loadChecked(openingSet, "data/sprites/linebar2.png");   // 2
    loadChecked(openingSet, "data/sprites/linebar3.png");   // 3
    loadChecked(openingSet, "data/sprites/light.png");      // 4
    openingSet.setBlendMode(4, BLEND_ADD);
    loadChecked(openingSet, "data/textlogo/logo.png");      // 5
    loadChecked(openingSet, "data/textlogo/text2.png");     // 6
    loadChecked(openingSet, "data/textlogo/text3.png");     // 7
    loadChecked(openingSet, "data/textlogo/text4.png");     // 8
    loadChecked(openingSet, "data/textlogo/noend.png");     // 9
    loadChecked(openingSet, "data/am/cubemask.png");        // 10
    blank(openingSet);                                      // 11 scratch
    loadChecked(openingSet, "data/am/exypn.png");           // 12
    blank(openingSet);                                      // 13
    openingSet.setBlendMode(13, BLEND_ALPHA);
    loadChecked(openingSet, "data/textures/darkorange.png"); // 14 floor texture
    loadChecked(openingSet, "data/sprites/hexagon2.png");   // 15
}

static void buildDuneSet()
{
    duneSet.setup(320, 200, 0);
    loadChecked(duneSet, "data/voxelscene/dune.png");       // 0 colour map
    loadChecked(duneSet, "data/voxelscene/duneh.png");      // 1 height map
    loadChecked(duneSet, "data/lensflares/flare1.png");     // 2
    loadChecked(duneSet, "data/lensflares/flare2.png");     // 3
    loadChecked(duneSet, "data/lensflares/flare3.png");     // 4
    loadChecked(duneSet, "data/lensflares/flare4.png");     // 5
    loadChecked(duneSet, "data/lensflares/flare5.png");     // 6
    for (int i = 2; i <= 6; ++i)
        duneSet.setBlendMode(i, BLEND_ADD);
    blank(duneSet);                                         // 7 sparkles, then grain
    duneSet.addBlank(256, 256, 0);                          // 8
    loadChecked(duneSet, "data/voxelscene/orkenback.png");  // 9
    loadChecked(duneSet, "data/sprites/light.png");         // 10 sparkle sprite
    duneSet.setBlendMode(10, BLEND_ADD);
    blank(duneSet);                                         // 11 blocky glow, saved sky
    blank(duneSet);                                         // 12
}

static void buildNoiseSet()
{
    noiseSet.setup(320, 200, 0);
    loadChecked(noiseSet, "data/am/randombg2.png");         // 0
    loadChecked(noiseSet, "data/soft/gr.png");              // 1 column texture
    blank(noiseSet);                                        // 2
    blank(noiseSet);                                        // 3
    loadChecked(noiseSet, "data/textures/noise.png");       // 4
    loadChecked(noiseSet, "data/soft/gr4.png");             // 5 swirl and tunnel texture
    blank(noiseSet);                                        // 6
    noiseSet.setBlendMode(6, BLEND_COLOUR_KEY);
    blank(noiseSet);                                        // 7
    noiseSet.setBlendMode(7, BLEND_COLOUR_KEY);
}

static void buildBeamSet()
{
    beamSet.setup(320, 200, 0);
    for (int i = 0; i < 4; ++i)
        blank(beamSet);                                     // 0-3
    loadChecked(beamSet, "data/sprites/light.png");         // 4
    beamSet.setBlendMode(4, BLEND_ADD);
    blank(beamSet);                                         // 5
    loadChecked(beamSet, "data/am/beam1.png");              // 6
}

static void buildWaterSet()
{
    waterSet.setup(320, 200, 0);
    blank(waterSet);                                        // 0 plane picture
    blank(waterSet);                                        // 1
    loadChecked(waterSet, "data/textures/marble3.png");     // 2 plane texture
    blank(waterSet);                                        // 3 shading pass
    blank(waterSet);                                        // 4
    waterSet.paletteGradient(2, 0, 256, 0x000000, 0xFFFFFF);
    loadChecked(waterSet, "data/textures/watertex.png");    // 5 water texture
}

// The greetings: an empty line and the heading at the top left, then the names one by one in
// the middle of the picture. Lowercase letters and spaces only: the font has nothing else.
static const char* const GREETING_NAMES[15] = {
    "the lantern crew", "northfold",     "quiet static",  "marrowbyte",    "velvet ohm",
    "skylark unit",     "dune runners",  "ferrous tide",  "paper lions",   "the owlery",
    "saltmarsh",        "kilowatt kids", "moth choir",    "tin harbour",   "glass atlas",
};

static void buildGlyphSet()
{
    glyphSet.setup(320, 200, 0);
    loadChecked(glyphSet, "data/fonts/agency_fb_23/0.png");
    for (int code = 'a'; code <= 'z'; ++code) {
        char path[64];
        std::snprintf(path, sizeof path, "data/fonts/agency_fb_23/%02x.png", code);
        loadChecked(glyphSet, path);
    }
    glyphSet.computeMaxHeight();
    glyphSet.addTextLine("", 30, 40);
    glyphSet.addTextLine("greetings goes to", 30, 40);
    for (const char* name : GREETING_NAMES)
        glyphSet.addTextLine(name, 160, 100);
    glyphSet.addTextLine("and all the rest", 160, 100);
    glyphSet.addTextLine("", 160, 100);
    glyphSet.addTextLine("", 160, 100);
}

static void buildCreditsSet()
{
    creditsSet.setup(320, 200, 0);
    blank(creditsSet);                                      // 0 height field, previous
    blank(creditsSet);                                      // 1 height field, newest
    loadChecked(creditsSet, "data/images/envbackh2.png");   // 2 background
    loadChecked(creditsSet, "data/textures/front.png");     // 3 cylinder reflection
    loadChecked(creditsSet, "data/sprites/light.png");      // 4 rain drop
    creditsSet.setBlendMode(4, BLEND_ADD);
    loadChecked(creditsSet, "data/sprites/light2.png");     // 5
    creditsSet.setBlendMode(5, BLEND_ADD);
    blank(creditsSet);                                      // 6 water texture (shared)
    blank(creditsSet);                                      // 7
    loadChecked(creditsSet, "data/text/creds1.png");        // 8
    loadChecked(creditsSet, "data/text/creds2.png");        // 9
    loadChecked(creditsSet, "data/text/creds3.png");        // 10
    loadChecked(creditsSet, "data/text/creds4.png");        // 11
    blank(creditsSet);                                      // 12 rain water texture
}

static void buildTowerSet()
{
    towerSet.setup(320, 200, 0);
    for (int i = 0; i < 5; ++i)
        blank(towerSet);                                    // 0 lights, 4 tower picture
    loadChecked(towerSet, "data/sprites/light.png");        // 5
    towerSet.setBlendMode(5, BLEND_ADD);
    loadChecked(towerSet, "data/soft/gr3.png");             // 6 sphere reflection
    loadChecked(towerSet, "data/images/envbackh2.png");     // 7
    loadChecked(towerSet, "data/textures/tower.png");       // 8 tower texture
    loadChecked(towerSet, "data/am/roboeyeoverload.png");   // 9
}

static void buildOutputSet()
{
    outputSet.setup(320, 200, 0);
    blank(outputSet);                                       // 0 noise flash
    blank(outputSet);                                       // 1 grain window
    loadChecked(outputSet, "data/textures/front.png");      // 2 sphere reflection
    loadChecked(outputSet, "data/am/randombluecrap.png");   // 3 blue noise picture
    loadChecked(outputSet, "data/am/surferrobo.png");       // 4 robot picture
    loadChecked(outputSet, "data/am/surferrobo2.png");      // 5
    loadChecked(outputSet, "data/am/surferrobo3.png");      // 6
    loadChecked(outputSet, "data/am/surferrobo4.png");      // 7
    loadChecked(outputSet, "data/textures/noise.png");      // 8 film grain
}

static void buildSpareSet()
{
    spareSet.setup(320, 200, 0);
    blank(spareSet);
}

static void buildCrabsSet()
{
    crabsSet.setup(320, 200, 0);
    blank(crabsSet);                                        // 0 typed greetings
    loadChecked(crabsSet, "data/textures/crabs.png");       // 1 octopus texture
    loadChecked(crabsSet, "data/textures/widepic3.png");    // 2 scrolling panorama
    loadChecked(crabsSet, "data/textures/noise.png");       // 3 film grain
    blank(crabsSet);                                        // 4 grain window
}

struct ObjectLoad {
    Object3D* object;
    const char* path;
    bool texturedSingle;  // texture coordinates and normals, single-object reading
    bool single;          // single-object reading
    uint8_t perspective;  // perspectiveTextures after loading
    bool bothSides;       // cullWord −1 after loading
};

static void loadObjects()
{
    const ObjectLoad loads[] = {
        {&torusObject, "data/3dobjects/torus.ASE", true, true, 0, true},
        {&cubesMessObject, "data/3dobjects/cubesmess2.ASE", false, false, 1, false},
        {&cubeHoleObject, "data/3dobjects/cubehole.ASE", false, false, 1, false},
        {&cubesObject, "data/3dobjects/cubes-.ASE", false, false, 1, false},
        {&excessObject, "data/3dobjects/excess.ASE", false, true, 1, false},
        {&dolvekObject, "data/3dobjects/dolvek2.ASE", false, true, 1, false},
        {&robotHandObject, "data/3dobjects/robothand4.ASE", false, true, 1, false},
        {&robotHandGridObject, "data/3dobjects/robothandgrid.ASE", false, true, 1, false},
        {&geosphereObject, "data/3dobjects/geosphere.ASE", false, true, 1, false},
        {&cylinderObject, "data/3dobjects/cylinder4.ase", true, true, 0, false},
        {&spikeSphereObject, "data/3dobjects/sphere_spike_faces4.ASE", true, true, 0, false},
        {&octopusObject, "data/3dobjects/octopus_5.ASE", true, true, 0, false},
    };
    for (const ObjectLoad& load : loads) {
        Object3D& object = *load.object;
        object.setViewport(1, 1, 319, 199);
        if (load.texturedSingle) {
            object.readTexCoords = 1;
            object.readNormals = 1;
        }
        if (load.single)
            object.loadMode = LOAD_SINGLE_OBJECT;
        std::string reason;
        if (!object.loadAse(load.path, &reason))
            refuseStart(load.path, reason);
        object.setFieldOfView(60.0f);
        object.nearZ = -50.0f;
        object.perspectiveTextures = load.perspective;
        if (load.bothSides)
            object.cullWord = -1;
    }
}

static void fillStarField()
{
    for (Star& star : starField) {
        star.x = static_cast<float>(demoRand() % 320);
        star.y = static_cast<float>(demoRand() % 232 - 32);
        star.z = static_cast<float>(demoRand() % 32);
    }
}

void buildPresentation()
{
    screenSet.setup(640, 480, 0);
    warpGrid = WarpGrid::create(320, 200);
    buildOpeningSet();
    buildDuneSet();
    buildNoiseSet();
    buildBeamSet();
    buildWaterSet();
    buildGlyphSet();
    buildCreditsSet();
    buildTowerSet();
    buildOutputSet();
    loadObjects();
    buildSpareSet();
    buildCrabsSet();
    fillStarField();
}
