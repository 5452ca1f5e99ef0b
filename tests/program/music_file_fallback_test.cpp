// The presentation without its music, or with a damaged one: one line says so and the frames
// are drawn all the same, the spectrum silent or from whatever decodes.
#include "run_program.h"
#include "tests/music/ogg_damage.h"
#include "tests/music/ogg_test_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each test runs the program in a temporary folder of its own, with a link to the generated data
// and whatever music file the test puts there, so the run folder's own music is never altered.
class MusicFileFallback : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path data = fs::path(SABLEWIND_RUN_DIR) / "data";
        if (!fs::exists(data / "3dobjects"))
            GTEST_SKIP() << "no generated data in " << SABLEWIND_RUN_DIR;
        folder = makeTemporaryFolder("sablewind-music");
        fs::create_directory_symlink(data, fs::path(folder) / "data");
    }
    void TearDown() override
    {
        // The folder's name is still empty when SetUp skipped the test. Removing the folder
        // deletes the link to the data, not the data behind it.
        if (!folder.empty())
            fs::remove_all(folder);
    }

    ProgramResult captureOneFrame()
    {
        // A hundredth of a second is shorter than one frame at 60 per second. The file is numbered
        // from the start of the range, hence frame_000000.png at second 100.
        return runPresentationIn(folder, {"--capture", folder + "/frames", "--from", "100", "--to", "100.01"});
    }

    std::string music() const { return folder + "/tolmefixed.ogg"; }

    std::string folder;
};

TEST_F(MusicFileFallback, AMissingOrUndecodableFileIsNamedOnceAndTheFramesStillComeOut)
{
    struct Case {
        const char* contents;  // null: no file at all
    } cases[] = {{nullptr}, {"not music at all"}, {""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents ? c.contents : "(missing)");
        // Removing a file that does not exist is no error, so the first case passes here too.
        fs::remove(music());
        if (c.contents)
            std::ofstream(music()) << c.contents;
        const ProgramResult run = captureOneFrame();
        EXPECT_EQ(run.exitStatus, 0) << run.errorText;
        // The first and last mention coincide when there is just one, but also when there is none;
        // the search below rules that out.
        EXPECT_EQ(run.errorText.find("tolmefixed.ogg"), run.errorText.rfind("tolmefixed.ogg")) << "said once";
        const size_t named = run.errorText.find("sablewind: tolmefixed.ogg: ");
        ASSERT_NE(named, std::string::npos) << run.errorText;
        // The line runs from the program's prefix up to the line end, so "silent" must stand in
        // the same message that names the file.
        const std::string line = run.errorText.substr(named, run.errorText.find('\n', named) - named);
        EXPECT_NE(line.find("silent"), std::string::npos) << line;
        EXPECT_TRUE(fs::exists(folder + "/frames/frame_000000.png"));
    }
}

TEST_F(MusicFileFallback, AHugeClaimedLengthNeitherAbortsNorCostsItsSize)
{
    fs::copy_file(fs::path(SABLEWIND_RUN_DIR) / "tolmefixed.ogg", music());
    // The last page now claims 2^40 samples, over a million million. Memory reserved by that claim
    // would be at least a terabyte, even at one byte a sample.
    ASSERT_TRUE(claimLastGranule(music(), uint64_t{1} << 40));
    const ProgramResult run = captureOneFrame();
    EXPECT_EQ(run.exitStatus, 0) << run.errorText;
    EXPECT_EQ(run.errorText.find("tolmefixed.ogg"), std::string::npos) << "what decodes is played: " << run.errorText;
    EXPECT_TRUE(fs::exists(folder + "/frames/frame_000000.png"));
}

TEST_F(MusicFileFallback, DamagedPagesPlayWhatDecodesAndAFileWithoutMusicIsNamed)
{
    // Read once and never changed: each case damages the whole file afresh, so damage does not add
    // up.
    const std::string bytes = readWholeFile((fs::path(SABLEWIND_RUN_DIR) / "tolmefixed.ogg").string());
    struct Case {
        OggDamage damage;
        bool told;  // nothing decodes: said in one line, as a missing file is
    } cases[] = {
        {OggDamage::CLAIM_2P31, false},
        {OggDamage::LAST_PAGE_BAD_CHECKSUM, false},
        {OggDamage::MIDDLE_PAGE_BAD_CHECKSUM, false},
        {OggDamage::LAST_PAGE_CUT, false},
        {OggDamage::MIDDLE_PAGES_SWAPPED, false},
        {OggDamage::FIRST_PAGE_BAD_CHECKSUM, true},
        {OggDamage::HEADERS_ONLY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(oggDamageName(c.damage));
        // Without this, the frame of the case before would satisfy the check that a frame came
        // out.
        fs::remove_all(folder + "/frames");
        ASSERT_TRUE(writeWholeFile(music(), damageOgg(bytes, c.damage)));
        const ProgramResult run = captureOneFrame();
        EXPECT_EQ(run.exitStatus, 0) << run.errorText;
        EXPECT_TRUE(fs::exists(folder + "/frames/frame_000000.png"));
        // Where part of the music still decodes, the error text must not mention the file at all,
        // and there is no message to examine further.
        if (!c.told) {
            EXPECT_EQ(run.errorText.find("tolmefixed.ogg"), std::string::npos) << run.errorText;
            continue;
        }
        const size_t named = run.errorText.find("sablewind: tolmefixed.ogg: ");
        ASSERT_NE(named, std::string::npos) << run.errorText;
        EXPECT_EQ(run.errorText.find("tolmefixed.ogg"), run.errorText.rfind("tolmefixed.ogg")) << "said once";
        const std::string line = run.errorText.substr(named, run.errorText.find('\n', named) - named);
        EXPECT_NE(line.find("silent"), std::string::npos) << line;
    }
}

}  // namespace
