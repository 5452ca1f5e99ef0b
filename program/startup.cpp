// Start-up: every set, the grid, the objects, the text lines and the star table, in a fixed
// order. Each set is filled from its table in scenes/image_slots.cpp, whose order fixes the image
// indices the scenes address by name; the 192 draws of the star table fix where the scenes'
// share of the random sequence begins.
//
// Reading the files is most of start-up's work, so it comes first and on every core: each
// picture (one per slot that names one) and each model is a job of its own that touches only its
// own result. The sets are then put together in their fixed order on one thread, and the first
// file that failed in that order is the one refused, whichever core read it.
#include "program/presentation.h"

#include "core/random.h"
#include "core/frame_geometry.h"
#include "core/work_sharing.h"
#include "scenes/asset_manifest.h"
#include "program/data_location.h"
#include "scenes/frame_sets.h"
#include "scenes/image_slots.h"
#include "scenes/script_state.h"
#include "image/image_loader.h"

#include <cassert>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// Every refusal of the data, in the one format the program uses: the file, then what is wrong.
void refuseStart(const char* path, const std::string& reason)
{
    std::fprintf(stderr, "sablewind: %s: %s\n", dataFile(path).c_str(), reason.c_str());
}

// A table bound at or past the loader's own limit means "no bound of its own".
int pictureBound(int bound)
{
    return bound >= MAX_PICTURE_SIDE ? 0 : bound;
}

// One slot's picture, read and checked from its header against the uses the asset table
// records for it, ahead of the set that takes it.
struct PictureRead {
    const ImageRequirement* need = nullptr;
    Image image;
    std::string reason;
    bool loaded = false;
};

void readPicture(PictureRead& read)
{
    const ImageRequirement& need = *read.need;
    PictureNeeds needs;
    needs.minWidth = need.minWidth;
    needs.maxWidth = pictureBound(need.maxWidth);
    needs.minHeight = need.minHeight;
    needs.maxHeight = pictureBound(need.maxHeight);
    needs.alpha = need.needsAlpha;
    needs.use = need.reason;
    read.loaded = readPictureFile(dataFile(need.path).c_str(), needs, read.image, read.reason);
}

// Every slot's picture, in the order the sets take them.
std::vector<PictureRead> listPictureReads()
{
    std::vector<PictureRead> reads;
    for (const SetLayout& layout : setLayouts())
        for (const ImageSlot& slot : layout.slots)
            if (slot.picture != BLANK_SLOT) {
                reads.emplace_back();
                reads.back().need = &pictureFile(PictureId(slot.picture));
            }
    return reads;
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
const ObjectLoad OBJECT_LOADS[] = {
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
constexpr int OBJECT_LOAD_COUNT = int(sizeof OBJECT_LOADS / sizeof OBJECT_LOADS[0]);

// Returns why the model could not be loaded, or nothing.
std::string loadObject(const ObjectLoad& load)
{
    Object3D& object = *load.object;
    object.setViewport(1, 1, FRAME_WIDTH - 1, FRAME_HEIGHT - 1);
    if (load.texturedSingle) {
        object.readTexCoords = 1;
        object.readNormals = 1;
    }
    if (load.single)
        object.loadMode = LOAD_SINGLE_OBJECT;
    std::string reason;
    if (!object.loadAse(dataFile(modelPath(load.model)).c_str(), &reason))
        return reason.empty() ? std::string("cannot be loaded") : reason;
    object.setFieldOfView(60.0f);
    object.nearZ = -50.0f;
    object.perspectiveTextures = load.perspective;
    if (load.bothSides)
        object.cullWord = -1;
    return {};
}

// Everything read ahead, and how far the sets have taken the pictures.
struct StartupReads {
    std::vector<PictureRead> pictures;
    size_t nextPicture = 0;
    std::string objectFailures[OBJECT_LOAD_COUNT];
};

// The models first: the largest jobs, so that both cores end at about the same time.
void readEverything(StartupReads& reads)
{
    reads.pictures = listPictureReads();
    const int pictureCount = int(reads.pictures.size());
    runSharedJobs(OBJECT_LOAD_COUNT + pictureCount, [&reads](int job) {
        try {
            if (job < OBJECT_LOAD_COUNT)
                reads.objectFailures[job] = loadObject(OBJECT_LOADS[job]);
            else
                readPicture(reads.pictures[size_t(job - OBJECT_LOAD_COUNT)]);
        } catch (const std::exception&) {
            // Only memory can run out here; the file is refused for it like any other fault.
            if (job < OBJECT_LOAD_COUNT)
                reads.objectFailures[job] = "out of memory";
            else
                reads.pictures[size_t(job - OBJECT_LOAD_COUNT)].reason = "out of memory";
        }
    });
}

// Adds the slots first..end-1 of the set's table as its next list images. False, after the
// refusal, at the first picture that could not be read.
bool addSlots(StartupReads& reads, ImageSet& set, int first, int end)
{
    const SetLayout* layout = findSetLayout(set);
    assert(layout && "every set start-up fills has a table in scenes/image_slots.cpp");
    const std::vector<ImageSlot>& slots = layout->slots;
    for (int i = first; i < end; ++i) {
        const ImageSlot& slot = slots[i];
        if (slot.picture == BLANK_SLOT) {
            set.addBlank(slot.blankWidth, slot.blankHeight, 0);
        } else {
            const PictureRead& read = reads.pictures[reads.nextPicture++];
            assert(read.need == &pictureFile(PictureId(slot.picture)) && "sets take their pictures in table order");
            if (!read.loaded) {
                refuseStart(read.need->path, read.reason);
                return false;
            }
            set.addImage(read.image);
        }
        if (slot.blendMode != KEEP_BLEND_MODE)
            set.setBlendMode(slot.index, slot.blendMode);
    }
    return true;
}

bool buildSet(StartupReads& reads, ImageSet& set, int slotCount)
{
    set.setup(FRAME_WIDTH, FRAME_HEIGHT, 0);
    return addSlots(reads, set, 0, slotCount);
}

// The marble gets its grey palette between the last blank and the water texture.
bool buildWaterSet(StartupReads& reads)
{
    waterSet.setup(FRAME_WIDTH, FRAME_HEIGHT, 0);
    if (!addSlots(reads, waterSet, 0, WATER_TEXTURE))
        return false;
    waterSet.paletteGradient(WATER_MARBLE, 0, 256, 0x000000, 0xFFFFFF);
    return addSlots(reads, waterSet, WATER_TEXTURE, WATER_SLOT_COUNT);
}

// The greetings: an empty line and the heading at the top left, then the names one by one in
// the middle of the picture. Lowercase letters and spaces only: the font has nothing else.
const char* const GREETING_NAMES[15] = {
    "the lantern crew", "northfold",     "quiet static", "marrowbyte",  "velvet ohm",
    "skylark unit",     "dune runners",  "ferrous tide", "paper lions", "the owlery",
    "saltmarsh",        "kilowatt kids", "moth choir",   "tin harbour", "glass atlas",
};

bool buildGlyphSet(StartupReads& reads)
{
    if (!buildSet(reads, glyphSet, GLYPH_SLOT_COUNT))
        return false;
    glyphSet.computeMaxHeight();
    glyphSet.addTextLine("", 30, 40);
    glyphSet.addTextLine("greetings goes to", 30, 40);
    for (const char* name : GREETING_NAMES)
        glyphSet.addTextLine(name, 160, 100);
    glyphSet.addTextLine("and all the rest", 160, 100);
    glyphSet.addTextLine("", 160, 100);
    glyphSet.addTextLine("", 160, 100);
    return true;
}

// The objects were loaded ahead; the first that failed, in their order, is refused.
bool checkObjects(const StartupReads& reads)
{
    for (int i = 0; i < OBJECT_LOAD_COUNT; ++i)
        if (!reads.objectFailures[i].empty()) {
            refuseStart(modelPath(OBJECT_LOADS[i].model), reads.objectFailures[i]);
            return false;
        }
    return true;
}

void fillStarField()
{
    for (Star& star : starField) {
        star.x = static_cast<float>(demoRand() % FRAME_WIDTH);
        star.y = static_cast<float>(demoRand() % 232 - 32);
        star.z = static_cast<float>(demoRand() % 32);
    }
}

}  // namespace

bool buildPresentation()
{
    StartupReads reads;
    readEverything(reads);

    screenSet.setup(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    warpGrid = WarpGrid::create(FRAME_WIDTH, FRAME_HEIGHT);
    const bool built = buildSet(reads, openingSet, OPENING_SLOT_COUNT) && buildSet(reads, duneSet, DUNE_SLOT_COUNT) &&
                       buildSet(reads, noiseSet, NOISE_SLOT_COUNT) && buildSet(reads, beamSet, BEAM_SLOT_COUNT) &&
                       buildWaterSet(reads) && buildGlyphSet(reads) &&
                       buildSet(reads, creditsSet, CREDITS_SLOT_COUNT) && buildSet(reads, towerSet, TOWER_SLOT_COUNT) &&
                       buildSet(reads, outputSet, OUTPUT_SLOT_COUNT) && checkObjects(reads) &&
                       buildSet(reads, spareSet, SPARE_SLOT_COUNT) && buildSet(reads, crabsSet, CRABS_SLOT_COUNT);
    if (!built)
        return false;
    assert(reads.nextPicture == reads.pictures.size() && "every picture read is taken by a set");
    fillStarField();
    return true;
}
