// Start-up as the timeline relies on it: every set filled from its table (each picture at the
// index its slot name gives, the blend modes, the blank images' sizes), the text lines and the
// random draws it consumes.
#include "core/frame_geometry.h"
#include "core/random.h"
#include "scenes/asset_manifest.h"
#include "scenes/frame_sets.h"
#include "scenes/image_slots.h"
#include "scenes/script_state.h"
#include "image/image_loader.h"
#include "presentation_once.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class StartUp : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(buildPresentationOnce()) << "the generated data is missing from " << SABLEWIND_RUN_DIR;
    }
};

// The colour type in a PNG file's header (byte 25) has bit 4 set for the types with alpha.
bool pngHasAlphaChannel(const char* path)
{
    unsigned char header[26] = {};
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    const bool complete = std::fread(header, 1, sizeof header, file) == sizeof header;
    std::fclose(file);
    return complete && (header[25] & 4) != 0;
}

// Every set is filled from its table: rows dense and in order (a slot's name is its index),
// every set holds exactly its rows, blanks have their sizes, and every picture is the file its
// row names. No scene writes into a loaded picture, so they still hold what their files hold
// whatever frames other tests drew before.
TEST_F(StartUp, EverySetHoldsItsTableInOrder)
{
    ASSERT_FALSE(setLayouts().empty());
    for (const SetLayout& layout : setLayouts()) {
        SCOPED_TRACE(layout.name);
        EXPECT_EQ(findSetLayout(*layout.set), &layout);
        ASSERT_EQ(int(layout.slots.size()), layout.slotCount) << "a slot name without a row, or a row without a name";
        ASSERT_EQ(layout.set->imageCount, layout.slotCount);
        for (size_t i = 0; i < layout.slots.size(); ++i) {
            const ImageSlot& slot = layout.slots[i];
            SCOPED_TRACE(slot.name);
            ASSERT_EQ(slot.index, int(i)) << "slot names must be dense and in order";
            const Image& image = layout.set->image(slot.index);
            if (slot.blendMode != KEEP_BLEND_MODE) {
                EXPECT_EQ(image.blendMode, slot.blendMode);
            }
            if (slot.picture == BLANK_SLOT) {
                EXPECT_EQ(image.width, slot.blankWidth);
                EXPECT_EQ(image.height, slot.blankHeight);
                continue;
            }
            ASSERT_GE(slot.picture, 0);
            ASSERT_LT(slot.picture, int(PICTURE_COUNT));
            const ImageRequirement& need = pictureFile(PictureId(slot.picture));
            std::string message;
            EXPECT_TRUE(checkImageSize(need, image.width, image.height, &message)) << message;
            ImageSet reference;
            reference.setup(1, 1, 0);
            reference.loadPng(need.path);
            const Image& file = reference.image(0);
            ASSERT_EQ(image.width, file.width) << "not " << need.path;
            ASSERT_EQ(image.height, file.height) << "not " << need.path;
            EXPECT_EQ(std::memcmp(image.pixels, file.pixels, sizeof(uint32_t) * size_t(file.pixelCount)), 0)
                << "not " << need.path;
            // A picture blended by its own top byte vanishes when its file has no alpha.
            if (need.needsAlpha) {
                EXPECT_TRUE(pngHasAlphaChannel(need.path)) << need.path << " is drawn by its alpha but has none";
            }
        }
    }
}

// The picture and model tables are indexed by their ids, and every file in them is loaded by
// start-up: a picture no set names, or a model no object reads, would be listed for nothing.
TEST_F(StartUp, EveryTableFileIsLoadedAndIndexedByItsId)
{
    ASSERT_EQ(imageRequirements().size(), size_t(PICTURE_COUNT));
    std::vector<int> uses(PICTURE_COUNT, 0);
    for (const SetLayout& layout : setLayouts())
        for (const ImageSlot& slot : layout.slots)
            if (slot.picture != BLANK_SLOT)
                uses[slot.picture] += 1;
    for (int id = 0; id < PICTURE_COUNT; ++id) {
        const ImageRequirement& need = imageRequirements()[id];
        SCOPED_TRACE(need.path);
        EXPECT_EQ(int(need.id), id);
        EXPECT_GT(uses[id], 0) << "no set loads it";
        if (need.needsAlpha) {
            EXPECT_TRUE(need.storedWithAlpha) << "a picture drawn by its alpha must be written with it";
        }
    }

    ASSERT_EQ(modelFiles().size(), size_t(MODEL_COUNT));
    for (int id = 0; id < MODEL_COUNT; ++id)
        EXPECT_EQ(int(modelFiles()[id].id), id) << modelFiles()[id].path;
    // Start-up gives every object the model of the same row, so each loaded mesh is non-empty and
    // the objects' order is the table's.
    const Object3D* objects[MODEL_COUNT] = {
        &torusObject,     &cubesMessObject,     &cubeHoleObject,  &cubesObject,    &excessObject,      &dolvekObject,
        &robotHandObject, &robotHandGridObject, &geosphereObject, &cylinderObject, &spikeSphereObject, &octopusObject,
    };
    for (int id = 0; id < MODEL_COUNT; ++id)
        EXPECT_GT(objects[id]->numFaces, 0) << modelPath(ModelId(id));
}

// The slots the scenes address by name hold what the presentation puts there.
TEST_F(StartUp, NamedSlotsHoldTheirPictures)
{
    struct Case {
        ImageSet* set;
        int slot;
        PictureId picture;
    } cases[] = {
        {&openingSet, OPENING_CUBE_MASK, PICTURE_CUBE_MASK},
        {&openingSet, OPENING_FLOOR_TEXTURE, PICTURE_DARK_ORANGE},
        {&duneSet, DUNE_HEIGHT_MAP, PICTURE_DUNE_HEIGHTS},
        {&noiseSet, NOISE_SWIRL_TEXTURE, PICTURE_VIOLET_TEAL},
        {&creditsSet, CREDITS_CREDIT4, PICTURE_CREDIT4},
        {&towerSet, TOWER_ROBOT_EYE, PICTURE_ROBOT_EYE},
        {&outputSet, OUTPUT_SURFER_ROBOT, PICTURE_SURFER_ROBOT},
        {&outputSet, OUTPUT_FILM_GRAIN, PICTURE_FILM_GRAIN},
        {&crabsSet, CRABS_PANORAMA, PICTURE_PANORAMA},
        {&glyphSet, GLYPH_A + 25, PICTURE_GLYPH_Z},
    };
    for (const Case& c : cases) {
        const SetLayout* layout = findSetLayout(*c.set);
        ASSERT_NE(layout, nullptr);
        SCOPED_TRACE(layout->slots[c.slot].name);
        EXPECT_EQ(layout->slots[c.slot].picture, int(c.picture));
        // What start-up put in the slot is that file's picture: read it again on its own and
        // compare the pixels, so a set filled in another order than its names say fails here.
        const ImageRequirement& file = pictureFile(c.picture);
        Image expected;
        std::string reason;
        ASSERT_TRUE(readPictureFile(file.path, PictureNeeds(), expected, reason)) << file.path << ": " << reason;
        const Image& loaded = c.set->image(c.slot);
        ASSERT_EQ(loaded.width, expected.width) << file.path;
        ASSERT_EQ(loaded.height, expected.height) << file.path;
        EXPECT_EQ(std::memcmp(loaded.pixels, expected.pixels, size_t(expected.pixelCount) * sizeof(uint32_t)), 0)
            << file.path;
    }
}

// The line height is taken from the glyphs before any text line exists, and the twenty lines
// keep their order: the greetings type them by number.
TEST_F(StartUp, GlyphSetHoldsTheFontAndTwentyLines)
{
    int tallest = 0;
    for (int i = 0; i <= 25; ++i)
        tallest = std::max(tallest, glyphSet.height(i));
    EXPECT_EQ(glyphSet.maxImageHeight, tallest);

    ASSERT_EQ(glyphSet.textLines.size(), 20u);
    EXPECT_STREQ(glyphSet.textLines[0].text(), "");
    EXPECT_STREQ(glyphSet.textLines[1].text(), "greetings goes to");
    EXPECT_STREQ(glyphSet.textLines[17].text(), "and all the rest");
    for (int i = 0; i < 20; ++i) {
        const bool heading = i < 2;
        EXPECT_EQ(glyphSet.textLines[i].x, heading ? 30 : 160) << "line " << i;
        EXPECT_EQ(glyphSet.textLines[i].y, heading ? 40 : 100) << "line " << i;
        if (i >= 2 && i <= 16) {
            EXPECT_GT(glyphSet.textLines[i].length(), 0) << "line " << i;
        }
        if (i >= 18) {
            EXPECT_EQ(glyphSet.textLines[i].length(), 0) << "line " << i;
        }
    }
}

// The star table takes the first 192 values of the sequence (nothing before it draws), so the
// scenes start at the 193rd. The sequence is the classic C library one (state × 214013 +
// 2531011, bits 16 to 30, from state 1: 41, 18467, 6334, 26500, 19169, 15724, ...), worked out
// here without the engine's generator.
TEST_F(StartUp, StarFieldTakesTheFirst192Draws)
{
    uint32_t state = 1;
    const auto next = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    for (int i = 0; i < STAR_COUNT; ++i) {
        const float x = static_cast<float>(next() % FRAME_WIDTH);
        const float y = static_cast<float>(next() % 232 - 32);
        const float z = static_cast<float>(next() % 32);
        EXPECT_EQ(starField[i].x, x) << "star " << i;
        EXPECT_EQ(starField[i].y, y) << "star " << i;
        EXPECT_EQ(starField[i].z, z) << "star " << i;
    }
    // 41 % 320, 18467 % 232 − 32, 6334 % 32; then 26500, 19169, 15724.
    EXPECT_EQ(starField[0].x, 41.0f);
    EXPECT_EQ(starField[0].y, 107.0f);
    EXPECT_EQ(starField[0].z, 30.0f);
    EXPECT_EQ(starField[1].x, 260.0f);
    EXPECT_EQ(starField[1].y, 113.0f);
    EXPECT_EQ(starField[1].z, 12.0f);
}

// Objects the scenes never configure keep what start-up gave them.
TEST_F(StartUp, UndrawnObjectsKeepTheirLoadSettings)
{
    for (Object3D* object : {&torusObject, &geosphereObject, &robotHandObject, &robotHandGridObject}) {
        EXPECT_EQ(object->fieldOfView, 60);
        EXPECT_EQ(object->nearZ, -50.0f);
        EXPECT_EQ(object->viewportLeft, 1);
        EXPECT_EQ(object->viewportBottom, FRAME_HEIGHT - 1);
        EXPECT_EQ(object->loadMode, LOAD_SINGLE_OBJECT);
    }
    EXPECT_EQ(torusObject.cullWord, -1);
    EXPECT_EQ(torusObject.perspectiveTextures, 0);
    EXPECT_EQ(geosphereObject.perspectiveTextures, 1);
    EXPECT_EQ(cubesObject.loadMode, LOAD_MULTI_OBJECT);
    EXPECT_EQ(cubesObject.perspectiveTextures, 1);
    EXPECT_EQ(cylinderObject.perspectiveTextures, 0);
}

}  // namespace
