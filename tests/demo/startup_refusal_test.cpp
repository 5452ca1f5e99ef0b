// Start-up with a damaged copy of the data: a replaced picture of the wrong size or without the
// alpha its use needs, a missing picture, damaged models. Each stops the program with exit
// status 1 and exactly one line "sablewind: FILE: reason" on stderr, before anything is drawn.
#include "demo/asset_manifest.h"
#include "demo/image_slots.h"
#include "image/png_writer.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

namespace fs = std::filesystem;

namespace {

class DamagedData : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path data = fs::path(SABLEWIND_RUN_DIR) / "data";
        if (!fs::exists(data / "3dobjects"))
            GTEST_SKIP() << "no generated data in " << SABLEWIND_RUN_DIR;
        folder = makeTemporaryFolder("sablewind-damaged");
        fs::copy(data, fs::path(folder) / "data", fs::copy_options::recursive);
    }
    void TearDown() override
    {
        if (!folder.empty())
            fs::remove_all(folder);
    }

    // The first line of stderr and the exit status of a one-frame capture in the damaged folder.
    ProgramResult start() { return runPresentationIn(folder, {"--capture", folder + "/frames", "--to", "0.01"}); }

    std::string folder;
};

// The whole of stderr is one line in the program's one format, naming `file`.
void expectOneLine(const ProgramResult& run, const std::string& file, const std::string& reasonPattern)
{
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(std::regex_match(run.errorText, std::regex("sablewind: " + file + ": " + reasonPattern + "\n")))
        << run.errorText;
}

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(DamagedData, APictureWithoutTheAlphaItsUseNeedsIsRefused)
{
    // The cube floor's mask is alpha-blended: an RGB file of the right size would blend nothing.
    std::vector<uint32_t> opaque(320 * 200, 0x808080);
    ASSERT_TRUE(writePngRgb(folder + "/data/am/cubemask.png", opaque.data(), 320, 200));
    expectOneLine(start(), "data/am/cubemask\\.png", "picture has no alpha channel, but its use needs one \\(.+\\)");
}

TEST_F(DamagedData, DamagedModelsAreNamedWithWhatIsWrong)
{
    struct Case {
        const char* file;
        const char* pattern;  // of the file in the message
        std::string (*damage)(const std::string& text);
        const char* reason;
    };
    const Case cases[] = {
        {"octopus_5.ASE", "data/3dobjects/octopus_5\\.ASE", [](const std::string&) { return std::string(); },
         "the file has no \\*MESH_NUMVERTEX \\(the vertex count\\)"},
        {"cubes-.ASE", "data/3dobjects/cubes-\\.ASE",
         [](const std::string& text) { return text.substr(0, text.size() / 2 + 100); }, "object [0-9]+: .+"},
        {"torus.ASE", "data/3dobjects/torus\\.ASE",
         [](const std::string& text) {
             std::string damaged = text;
             damaged.replace(damaged.find("*MESH_NUMTVFACES 784"), 20, "*MESH_NUMTVFACES 700");
             return damaged;
         },
         "the file declares 700 texture faces for its 784 faces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string model = folder + "/data/3dobjects/" + c.file;
        const std::string original = readText(model);
        std::ofstream(model, std::ios::trunc) << c.damage(original);
        expectOneLine(start(), c.pattern, c.reason);
        std::ofstream(model, std::ios::trunc) << original;
    }
}

TEST_F(DamagedData, APictureOfTheWrongSizeNamesTheFileAndBothSizes)
{
    // The film grain must be at least 800 rows tall; a 320 × 200 replacement is refused.
    std::vector<uint32_t> small(320 * 200, 0x101010);
    ASSERT_TRUE(writePngRgb(folder + "/data/textures/noise.png", small.data(), 320, 200));
    ProgramResult run = start();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errorText.find("data/textures/noise.png"), std::string::npos) << run.errorText;
    EXPECT_NE(run.errorText.find("320×200"), std::string::npos) << run.errorText;
    EXPECT_FALSE(fs::exists(folder + "/frames/frame_000000.png"));
}

TEST_F(DamagedData, AMissingPictureIsNamed)
{
    fs::remove(folder + "/data/am/cubemask.png");
    ProgramResult run = start();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errorText.find("data/am/cubemask.png"), std::string::npos) << run.errorText;
}

// The files are read on every core, in no fixed order, but the refusal is always the first bad
// file in start-up's own order: the sets before the objects before the last two sets.
TEST_F(DamagedData, OfSeveralBadFilesTheFirstInStartUpOrderIsNamed)
{
    const std::vector<SetLayout>& layouts = setLayouts();
    const auto firstPicture = [](const SetLayout& layout) {
        for (const ImageSlot& slot : layout.slots)
            if (slot.picture != BLANK_SLOT)
                return std::string(pictureFile(PictureId(slot.picture)).path);
        return std::string();
    };
    const std::string earliest = firstPicture(layouts.front());
    const std::string latest = firstPicture(layouts.back());
    const std::string octopus = modelPath(MODEL_OCTOPUS);
    ASSERT_FALSE(earliest.empty());
    ASSERT_FALSE(latest.empty());
    const std::string octopusText = readText(folder + "/" + octopus);

    std::ofstream(folder + "/" + octopus, std::ios::trunc) << "";
    fs::remove(folder + "/" + latest);
    ProgramResult run = start();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errorText, "sablewind: " + octopus + ": the file has no *MESH_NUMVERTEX (the vertex count)\n");

    fs::remove(folder + "/" + earliest);
    run = start();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errorText, "sablewind: " + earliest + ": cannot open file: No such file or directory\n");
    std::ofstream(folder + "/" + octopus, std::ios::trunc) << octopusText;
}

TEST_F(DamagedData, AModelWithAFaceBeyondItsVerticesIsNamed)
{
    const std::string model = folder + "/data/3dobjects/geosphere.ASE";
    std::ifstream in(model);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t face = text.find("A:", text.find("*MESH_FACE_LIST"));
    ASSERT_NE(face, std::string::npos);
    const size_t number = text.find_first_of("0123456789", face);
    const size_t end = text.find_first_not_of("0123456789", number);
    text.replace(number, end - number, "60000");
    std::ofstream(model, std::ios::trunc) << text;
    ProgramResult run = start();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errorText.find("geosphere.ASE"), std::string::npos) << run.errorText;
    EXPECT_NE(run.errorText.find("60000"), std::string::npos) << run.errorText;
}

}  // namespace
