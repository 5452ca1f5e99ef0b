// Start-up as the timeline relies on it: every picture at the index the scenes address it by,
// the blend modes, the blank images' sizes, the text lines and the random draws it consumes.
#include "core/random.h"
#include "demo/frame_sets.h"
#include "demo/script_state.h"
#include "presentation_once.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The tests share one built presentation and read its global sets, objects and star table
// directly, so a test that changed any of them would affect those that run after it.
class StartUp : public ::testing::Test {
protected:
    // GoogleTest calls this once, ahead of the suite's first test, not before each one.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(buildPresentationOnce()) << "the generated data is missing from " << SABLEWIND_RUN_DIR;
    }
};

// One expected list image: the set that holds it, its index there, and the file its pixels must
// equal. The name serves only the failure messages, as a pointer to a set would say nothing to a
// reader.
struct Slot {
    const char* setName;
    ImageSet* set;
    int index;
    const char* path;  // nullptr: a blank image
};

// Every list image of every set, in order. No scene writes into a loaded picture, so they still
// hold what their files hold whatever frames other tests drew before.
const Slot SLOTS[] = {
    {"openingSet", &openingSet, 0, nullptr},
    {"openingSet", &openingSet, 1, "data/sprites/linebar.png"},
    {"openingSet", &openingSet, 2, "data/sprites/linebar2.png"},
    {"openingSet", &openingSet, 3, "data/sprites/linebar3.png"},
    {"openingSet", &openingSet, 4, "data/sprites/light.png"},
    {"openingSet", &openingSet, 5, "data/textlogo/logo.png"},
    {"openingSet", &openingSet, 6, "data/textlogo/text2.png"},
    {"openingSet", &openingSet, 7, "data/textlogo/text3.png"},
    {"openingSet", &openingSet, 8, "data/textlogo/text4.png"},
    {"openingSet", &openingSet, 9, "data/textlogo/noend.png"},
    {"openingSet", &openingSet, 10, "data/am/cubemask.png"},
    {"openingSet", &openingSet, 11, nullptr},
    {"openingSet", &openingSet, 12, "data/am/exypn.png"},
    {"openingSet", &openingSet, 13, nullptr},
    {"openingSet", &openingSet, 14, "data/textures/darkorange.png"},
    {"openingSet", &openingSet, 15, "data/sprites/hexagon2.png"},
    {"duneSet", &duneSet, 0, "data/voxelscene/dune.png"},
    {"duneSet", &duneSet, 1, "data/voxelscene/duneh.png"},
    {"duneSet", &duneSet, 2, "data/lensflares/flare1.png"},
    {"duneSet", &duneSet, 3, "data/lensflares/flare2.png"},
    {"duneSet", &duneSet, 4, "data/lensflares/flare3.png"},
    {"duneSet", &duneSet, 5, "data/lensflares/flare4.png"},
    {"duneSet", &duneSet, 6, "data/lensflares/flare5.png"},
    {"duneSet", &duneSet, 7, nullptr},
    {"duneSet", &duneSet, 8, nullptr},  // 256 × 256
    {"duneSet", &duneSet, 9, "data/voxelscene/orkenback.png"},
    {"duneSet", &duneSet, 10, "data/sprites/light.png"},
    {"duneSet", &duneSet, 11, nullptr},
    {"duneSet", &duneSet, 12, nullptr},
    {"noiseSet", &noiseSet, 0, "data/am/randombg2.png"},
    {"noiseSet", &noiseSet, 1, "data/soft/gr.png"},
    {"noiseSet", &noiseSet, 2, nullptr},
    {"noiseSet", &noiseSet, 3, nullptr},
    {"noiseSet", &noiseSet, 4, "data/textures/noise.png"},
    {"noiseSet", &noiseSet, 5, "data/soft/gr4.png"},
    {"noiseSet", &noiseSet, 6, nullptr},
    {"noiseSet", &noiseSet, 7, nullptr},
    {"beamSet", &beamSet, 0, nullptr},
    {"beamSet", &beamSet, 1, nullptr},
    {"beamSet", &beamSet, 2, nullptr},
    {"beamSet", &beamSet, 3, nullptr},
    {"beamSet", &beamSet, 4, "data/sprites/light.png"},
    {"beamSet", &beamSet, 5, nullptr},
    {"beamSet", &beamSet, 6, "data/am/beam1.png"},
    {"waterSet", &waterSet, 0, nullptr},
    {"waterSet", &waterSet, 1, nullptr},
    {"waterSet", &waterSet, 2, "data/textures/marble3.png"},
    {"waterSet", &waterSet, 3, nullptr},
    {"waterSet", &waterSet, 4, nullptr},
    {"waterSet", &waterSet, 5, "data/textures/watertex.png"},
    {"creditsSet", &creditsSet, 0, nullptr},
    {"creditsSet", &creditsSet, 1, nullptr},
    {"creditsSet", &creditsSet, 2, "data/images/envbackh2.png"},
    {"creditsSet", &creditsSet, 3, "data/textures/front.png"},
    {"creditsSet", &creditsSet, 4, "data/sprites/light.png"},
    {"creditsSet", &creditsSet, 5, "data/sprites/light2.png"},
    {"creditsSet", &creditsSet, 6, nullptr},
    {"creditsSet", &creditsSet, 7, nullptr},
    {"creditsSet", &creditsSet, 8, "data/text/creds1.png"},
    {"creditsSet", &creditsSet, 9, "data/text/creds2.png"},
    {"creditsSet", &creditsSet, 10, "data/text/creds3.png"},
    {"creditsSet", &creditsSet, 11, "data/text/creds4.png"},
    {"creditsSet", &creditsSet, 12, nullptr},
    {"towerSet", &towerSet, 0, nullptr},
    {"towerSet", &towerSet, 1, nullptr},
    {"towerSet", &towerSet, 2, nullptr},
    {"towerSet", &towerSet, 3, nullptr},
    {"towerSet", &towerSet, 4, nullptr},
    {"towerSet", &towerSet, 5, "data/sprites/light.png"},
    {"towerSet", &towerSet, 6, "data/soft/gr3.png"},
    {"towerSet", &towerSet, 7, "data/images/envbackh2.png"},
    {"towerSet", &towerSet, 8, "data/textures/tower.png"},
    {"towerSet", &towerSet, 9, "data/am/roboeyeoverload.png"},
    {"outputSet", &outputSet, 0, nullptr},
    {"outputSet", &outputSet, 1, nullptr},
    {"outputSet", &outputSet, 2, "data/textures/front.png"},
    {"outputSet", &outputSet, 3, "data/am/randombluecrap.png"},
    {"outputSet", &outputSet, 4, "data/am/surferrobo.png"},
    {"outputSet", &outputSet, 5, "data/am/surferrobo2.png"},
    {"outputSet", &outputSet, 6, "data/am/surferrobo3.png"},
    {"outputSet", &outputSet, 7, "data/am/surferrobo4.png"},
    {"outputSet", &outputSet, 8, "data/textures/noise.png"},
    {"spareSet", &spareSet, 0, nullptr},
    {"crabsSet", &crabsSet, 0, nullptr},
    {"crabsSet", &crabsSet, 1, "data/textures/crabs.png"},
    {"crabsSet", &crabsSet, 2, "data/textures/widepic3.png"},
    {"crabsSet", &crabsSet, 3, "data/textures/noise.png"},
    {"crabsSet", &crabsSet, 4, nullptr},
};

TEST_F(StartUp, EveryImageSitsAtItsIndex)
{
    // The counts catch an image added at the end of a set, which the slot table alone would miss.
    // glyphSet is checked only by its count here, since the table has no rows for it. When a set
    // grows or shrinks, both its count and its rows must change.
    struct Count {
        ImageSet* set;
        int images;
    } counts[] = {{&openingSet, 16}, {&duneSet, 13}, {&noiseSet, 8},  {&beamSet, 7},   {&waterSet, 6},
                  {&glyphSet, 27},   {&creditsSet, 13}, {&towerSet, 10}, {&outputSet, 9}, {&spareSet, 1},
                  {&crabsSet, 5}};
    for (const Count& count : counts)
        EXPECT_EQ(count.set->imageCount, count.images);

    for (const Slot& slot : SLOTS) {
        const Image& image = slot.set->image(slot.index);
        const std::string where = std::string(slot.setName) + " image " + std::to_string(slot.index);
        // A blank image has no file to compare with, so only its size is checked: 320 by 200 for
        // all but image 8 of duneSet.
        if (!slot.path) {
            const bool tile = slot.set == &duneSet && slot.index == 8;
            EXPECT_EQ(image.width, tile ? 256 : 320) << where;
            EXPECT_EQ(image.height, tile ? 256 : 200) << where;
            continue;
        }
        // The file is loaded again into a fresh set of its own, where it is image 0. Both sides
        // have then gone through a set's loading, so a difference points to a wrong picture or
        // changed pixels, not to another way of decoding the PNG.
        ImageSet reference;
        reference.setup(1, 1, 0);
        reference.loadPng(slot.path);
        const Image& file = reference.image(0);
        // The sizes are asserted, not just expected, because the comparison below takes its byte
        // count from the reference: with a smaller image in the set it would read past the end of
        // that image's pixels.
        ASSERT_EQ(image.width, file.width) << where << " is not " << slot.path;
        ASSERT_EQ(image.height, file.height) << where << " is not " << slot.path;
        EXPECT_EQ(std::memcmp(image.pixels, file.pixels, sizeof(uint32_t) * size_t(file.pixelCount)), 0)
            << where << " is not " << slot.path;
    }
}

TEST_F(StartUp, BlendModesAreSetOnTheirImages)
{
    // The light and flare pictures are all additive. A mode belongs to an index, not to a file:
    // image 13 of openingSet and images 6 and 7 of noiseSet are blank, yet carry alpha and
    // colour-key modes. Images not listed here are not checked, so a new blended image needs its
    // own row.
    struct Mode {
        ImageSet* set;
        int index;
        int mode;
    } modes[] = {
        {&openingSet, 4, BLEND_ADD},  {&openingSet, 13, BLEND_ALPHA}, {&duneSet, 2, BLEND_ADD},
        {&duneSet, 3, BLEND_ADD},     {&duneSet, 4, BLEND_ADD},       {&duneSet, 5, BLEND_ADD},
        {&duneSet, 6, BLEND_ADD},     {&duneSet, 10, BLEND_ADD},      {&noiseSet, 6, BLEND_COLOUR_KEY},
        {&noiseSet, 7, BLEND_COLOUR_KEY}, {&beamSet, 4, BLEND_ADD},   {&creditsSet, 4, BLEND_ADD},
        {&creditsSet, 5, BLEND_ADD},  {&towerSet, 5, BLEND_ADD},
    };
    for (const Mode& mode : modes)
        EXPECT_EQ(mode.set->blendMode(mode.index), mode.mode) << "image " << mode.index;
}

// The line height is taken from the glyphs before any text line exists, and the twenty lines
// keep their order: the greetings type them by number.
TEST_F(StartUp, GlyphSetHoldsTheFontAndTwentyLines)
{
    // The maximum runs over images 0 to 25, while the set holds 27. Image 26 is left out, so if it
    // were taller than the others the expected line height would not follow it.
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
// scenes start at the 193rd.
TEST_F(StartUp, StarFieldTakesTheFirst192Draws)
{
    // Rewinding the generator lets the loop replay the draws start-up made and compare them with
    // the finished table. The test leaves the generator advanced by three draws per star.
    resetDemoRand();
    for (int i = 0; i < STAR_COUNT; ++i) {
        // Each star takes three draws in the order x, y, z, so 192 draws make 64 stars. The draws
        // stay in separate statements to fix that order; swapping two of them would give every
        // star other coordinates. A draw of 500 would become x = 180 (500 - 320), y = 4 (500 % 232
        // = 36, less 32) or z = 20 (500 % 32).
        const float x = static_cast<float>(demoRand() % 320);
        const float y = static_cast<float>(demoRand() % 232 - 32);
        const float z = static_cast<float>(demoRand() % 32);
        // These are small whole numbers, which a float holds exactly, so equality is the right
        // test.
        EXPECT_EQ(starField[i].x, x) << "star " << i;
        EXPECT_EQ(starField[i].y, y) << "star " << i;
        EXPECT_EQ(starField[i].z, z) << "star " << i;
    }
}

// Objects the scenes never configure keep what start-up gave them.
TEST_F(StartUp, UndrawnObjectsKeepTheirLoadSettings)
{
    // These four objects share the settings checked in the loop. Their perspectiveTextures values
    // are not all alike, so that field is checked outside it, for the torus and the geosphere.
    for (Object3D* object : {&torusObject, &geosphereObject, &robotHandObject, &robotHandGridObject}) {
        EXPECT_EQ(object->fieldOfView, 60);
        EXPECT_EQ(object->nearZ, -50.0f);
        EXPECT_EQ(object->viewportLeft, 1);
        EXPECT_EQ(object->viewportBottom, 199);
        EXPECT_EQ(object->loadMode, LOAD_SINGLE_OBJECT);
    }
    EXPECT_EQ(torusObject.cullWord, -1);
    EXPECT_EQ(torusObject.perspectiveTextures, 0);
    EXPECT_EQ(geosphereObject.perspectiveTextures, 1);
    // The cubes are loaded in multi-object mode, unlike the four objects above. For the cubes and
    // the cylinder only the load settings named here are compared, not the field of view or the
    // viewport.
    EXPECT_EQ(cubesObject.loadMode, LOAD_MULTI_OBJECT);
    EXPECT_EQ(cubesObject.perspectiveTextures, 1);
    EXPECT_EQ(cylinderObject.perspectiveTextures, 0);
}

}  // namespace
