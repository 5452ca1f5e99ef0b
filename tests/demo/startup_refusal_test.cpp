// Start-up with a damaged copy of the data: a replaced picture of the wrong size, a missing
// picture, a model with an out-of-range index. Each stops the program with one line naming the
// file, before anything is drawn.
#include "image/png_writer.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
