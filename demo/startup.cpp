// Start-up: every set, the grid, the objects, the text lines and the star table, in a fixed
// order. Each set is filled from its table in demo/image_slots.cpp, whose order fixes the image
// indices the scenes address by name; the 192 draws of the star table fix where the scenes'
// share of the random sequence begins.
#include "demo/presentation.h"

#include "core/random.h"
#include "core/frame_geometry.h"
#include "demo/asset_manifest.h"
#include "demo/frame_sets.h"
#include "demo/image_slots.h"
#include "demo/script_state.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <string>

// Every refusal of the data, in the one format the program uses: the file, then what is wrong.
[[noreturn]] static void refuseStart(const char* path, const std::string& reason)
{
    std::fprintf(stderr, "sablewind: %s: %s\n", path, reason.c_str());
    std::exit(1);
}

// A table bound at or past the loader's own limit means "no bound of its own".
static int pictureBound(int bound)
{
    return bound >= MAX_PICTURE_SIDE ? 0 : bound;
}

// Loads a slot's picture as the set's next image, refused from its header when its size or
// alpha does not suit the uses the asset table records for it.
static void loadChecked(ImageSet& set, const ImageRequirement& need)
{
    PictureNeeds needs;
    needs.minWidth = need.minWidth;
    needs.maxWidth = pictureBound(need.maxWidth);
    needs.minHeight = need.minHeight;
    needs.maxHeight = pictureBound(need.maxHeight);
    needs.alpha = need.needsAlpha;
    needs.use = need.reason;
    std::string reason;
    if (!set.loadPng(need.path, &reason, needs))
        refuseStart(need.path, reason);
}

// Adds the slots first..end-1 of the set's table as its next list images.
static void addSlots(ImageSet& set, int first, int end)
{
    const SetLayout* layout = findSetLayout(set);
    assert(layout && "every set start-up fills has a table in demo/image_slots.cpp");
    const std::vector<ImageSlot>& slots = layout->slots;
    for (int i = first; i < end; ++i) {
        const ImageSlot& slot = slots[i];
        if (slot.picture == BLANK_SLOT)
            set.addBlank(slot.blankWidth, slot.blankHeight, 0);
        else
            loadChecked(set, pictureFile(PictureId(slot.picture)));
        if (slot.blendMode != KEEP_BLEND_MODE)
            set.setBlendMode(slot.index, slot.blendMode);
    }
}

static void buildSet(ImageSet& set, int slotCount)
{
    set.setup(FRAME_WIDTH, FRAME_HEIGHT, 0);
    addSlots(set, 0, slotCount);
}

// The marble gets its grey palette between the last blank and the water texture.
static void buildWaterSet()
{
    waterSet.setup(FRAME_WIDTH, FRAME_HEIGHT, 0);
    addSlots(waterSet, 0, WATER_TEXTURE);
    waterSet.paletteGradient(WATER_MARBLE, 0, 256, 0x000000, 0xFFFFFF);
    addSlots(waterSet, WATER_TEXTURE, WATER_SLOT_COUNT);
}

// The greetings: an empty line and the heading at the top left, then the names one by one in
// the middle of the picture. Lowercase letters and spaces only: the font has nothing else.
static const char* const GREETING_NAMES[15] = {
    "the lantern crew", "northfold",     "quiet static", "marrowbyte",  "velvet ohm",
    "skylark unit",     "dune runners",  "ferrous tide", "paper lions", "the owlery",
    "saltmarsh",        "kilowatt kids", "moth choir",   "tin harbour", "glass atlas",
};

static void buildGlyphSet()
{
    buildSet(glyphSet, GLYPH_SLOT_COUNT);
    glyphSet.computeMaxHeight();
    glyphSet.addTextLine("", 30, 40);
    glyphSet.addTextLine("greetings goes to", 30, 40);
    for (const char* name : GREETING_NAMES)
        glyphSet.addTextLine(name, 160, 100);
    glyphSet.addTextLine("and all the rest", 160, 100);
    glyphSet.addTextLine("", 160, 100);
    glyphSet.addTextLine("", 160, 100);
}

struct ObjectLoad {
    Object3D* object;
    ModelId model;
    bool texturedSingle;  // texture coordinates and normals, single-object reading
    bool single;          // single-object reading
    uint8_t perspective;  // perspectiveTextures after loading
    bool bothSides;       // cullWord −1 after loading
};

// The torus, the geosphere and both robot hands are loaded as the presentation asks, though no
// scene draws them.
static void loadObjects()
{
    const ObjectLoad loads[] = {
        {&torusObject, MODEL_TORUS, true, true, 0, true},
        {&cubesMessObject, MODEL_CUBES_MESS, false, false, 1, false},
        {&cubeHoleObject, MODEL_CUBE_HOLE, false, false, 1, false},
        {&cubesObject, MODEL_CUBE_LATTICE, false, false, 1, false},
        {&excessObject, MODEL_EXCESS, false, true, 1, false},
        {&dolvekObject, MODEL_DOLVEK, false, true, 1, false},
        {&robotHandObject, MODEL_ROBOT_HAND, false, true, 1, false},
        {&robotHandGridObject, MODEL_ROBOT_HAND_GRID, false, true, 1, false},
        {&geosphereObject, MODEL_GEOSPHERE, false, true, 1, false},
        {&cylinderObject, MODEL_CYLINDER, true, true, 0, false},
        {&spikeSphereObject, MODEL_SPIKE_SPHERE, true, true, 0, false},
        {&octopusObject, MODEL_OCTOPUS, true, true, 0, false},
    };
    for (const ObjectLoad& load : loads) {
        Object3D& object = *load.object;
        object.setViewport(1, 1, FRAME_WIDTH - 1, FRAME_HEIGHT - 1);
        if (load.texturedSingle) {
            object.readTexCoords = 1;
            object.readNormals = 1;
        }
        if (load.single)
            object.loadMode = LOAD_SINGLE_OBJECT;
        std::string reason;
        if (!object.loadAse(modelPath(load.model), &reason))
            refuseStart(modelPath(load.model), reason);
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
        star.x = static_cast<float>(demoRand() % FRAME_WIDTH);
        star.y = static_cast<float>(demoRand() % 232 - 32);
        star.z = static_cast<float>(demoRand() % 32);
    }
}

void buildPresentation()
{
    screenSet.setup(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    warpGrid = WarpGrid::create(FRAME_WIDTH, FRAME_HEIGHT);
    buildSet(openingSet, OPENING_SLOT_COUNT);
    buildSet(duneSet, DUNE_SLOT_COUNT);
    buildSet(noiseSet, NOISE_SLOT_COUNT);
    buildSet(beamSet, BEAM_SLOT_COUNT);
    buildWaterSet();
    buildGlyphSet();
    buildSet(creditsSet, CREDITS_SLOT_COUNT);
    buildSet(towerSet, TOWER_SLOT_COUNT);
    buildSet(outputSet, OUTPUT_SLOT_COUNT);
    loadObjects();
    buildSet(spareSet, SPARE_SLOT_COUNT);
    buildSet(crabsSet, CRABS_SLOT_COUNT);
    fillStarField();
}
