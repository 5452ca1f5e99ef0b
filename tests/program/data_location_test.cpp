// Finding the data from anywhere: the order of the places, which folder counts as holding the
// data, the refusals of --data, and the built program started from folders without its data.
#include "scenes/asset_manifest.h"
#include "program/command_line.h"
#include "program/data_location.h"
#include "parse_arguments.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

// A folder shaped like the data: every folder of the asset table, the music if asked; no files.
void makeDataShape(const fs::path& folder, bool withMusic)
{
    // Only the parent of each listed path is created, so the shape follows the asset tables when
    // they change. Many entries share a folder, which is fine because create_directories accepts
    // one that exists.
    for (const ImageRequirement& need : imageRequirements())
        fs::create_directories(folder / fs::path(need.path).parent_path());
    for (const ModelFile& model : modelFiles())
        fs::create_directories(folder / fs::path(model.path).parent_path());
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    // Its content isn't real music; only its presence matters to these tests.
    if (withMusic)
        std::ofstream(folder / MUSIC_PATH) << "music";
}

// Gives each test its own temporary root and remembers the working directory, since a test may
// change it for the whole process.
class DataFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = makeTemporaryFolder("sablewind-places");
        previous = fs::current_path();
    }
    void TearDown() override
    {
        // Going back comes first, so the process isn't standing inside the folder that is about to
        // be removed and later tests start where they expect to.
        fs::current_path(previous);
        // If no temporary folder was made there is nothing to remove.
        if (!root.empty())
            fs::remove_all(root);
    }
    std::string root;
    fs::path previous;
};

TEST(DataPlaces, SearchOrderIsWorkingDirectoryProgramFolderSharedTreeThenInstalled)
{
    // The three values are the folder given with --data, the program's folder and the compiled-in
    // folder. The shared tree isn't passed in: it is derived from the program's folder,
    // /opt/sw/bin giving /opt/sw/share/sablewind.
    const DataSearch search{"", "/opt/sw/bin", "/usr/share/sablewind"};
    const std::vector<DataPlace> places = dataPlaces(search);
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0].folder, "") << "the working directory, so paths stay relative there";
    EXPECT_EQ(places[0].shownAs, "the working directory");
    EXPECT_EQ(places[1].folder, "/opt/sw/bin");
    EXPECT_EQ(places[2].folder, "/opt/sw/share/sablewind");
    EXPECT_EQ(places[3].folder, "/usr/share/sablewind");

    // Installed where it was built for, the shared tree and the compiled-in folder are one place.
    const std::vector<DataPlace> installed = dataPlaces(DataSearch{"", "/usr/bin", "/usr/share/sablewind"});
    // From /usr/bin the derived tree is /usr/share/sablewind, equal to the compiled-in folder.
    // Listing it once leaves three places, not four.
    ASSERT_EQ(installed.size(), 3u);
    EXPECT_EQ(installed[2].folder, "/usr/share/sablewind");

    // --data is the only place looked at; an unknown program folder drops its two places.
    ASSERT_EQ(dataPlaces(DataSearch{"/x", "/opt/sw/bin", "/usr/share/sablewind"}).size(), 1u);
    // With nothing known, the working directory is still searched.
    ASSERT_EQ(dataPlaces(DataSearch{"", "", ""}).size(), 1u);
}

TEST_F(DataFolders, OnlyAFolderWithEveryDataSubfolderHoldsTheData)
{
    EXPECT_FALSE(holdsData(root));
    fs::create_directories(root + "/data");
    EXPECT_FALSE(holdsData(root)) << "any data/ folder is not the presentation's";
    makeDataShape(root, false);
    EXPECT_TRUE(holdsData(root)) << "the music is not needed: without it the show is silent";
    // Taking one subfolder away from a complete shape is enough for a refusal, so the check can't
    // settle for a part of the tree.
    fs::remove_all(root + "/data/3dobjects");
    EXPECT_FALSE(holdsData(root));
}

// The places are filled from the last to the first. At each step the places filled earlier still
// hold data, so the new winner can win only by its rank.
TEST_F(DataFolders, TheFirstPlaceHoldingTheDataWinsAndNoneNamesEveryPlaceTried)
{
    const std::string bin = root + "/tree/bin";
    const std::string shared = root + "/tree/share/sablewind";
    const std::string installed = root + "/installed";
    fs::create_directories(bin);
    const DataSearch search{"", bin, installed};

    // The working directory is the first place: an empty folder here.
    fs::create_directories(root + "/cwd");
    // The first place is the process's own working directory, so the test must move there.
    // Otherwise data in the folder the tests run from could end the search at once.
    fs::current_path(root + "/cwd");
    std::string folder, error;
    ASSERT_FALSE(chooseDataFolder(search, folder, &error)) << "an empty working directory holds no data";
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // The shared folder doesn't exist yet but must be named all the same: the message lists the
    // places looked at, not just those that exist.
    for (const std::string& place : {std::string("the working directory"), bin, shared, installed})
        EXPECT_NE(error.find(place), std::string::npos) << place << " not named in: " << error;
    EXPECT_NE(error.find("--data"), std::string::npos) << error;

    makeDataShape(installed, true);
    ASSERT_TRUE(chooseDataFolder(search, folder, &error)) << error;
    EXPECT_EQ(folder, installed);
    makeDataShape(shared, true);
    ASSERT_TRUE(chooseDataFolder(search, folder, &error)) << error;
    EXPECT_EQ(folder, shared) << "a moved tree's own data comes before the compiled-in folder";
    // This folder has no music and the two later ones do, yet it wins. In the search, music
    // doesn't affect the choice; only a folder named with --data is refused for lacking it.
    makeDataShape(bin, false);
    ASSERT_TRUE(chooseDataFolder(search, folder, &error)) << error;
    EXPECT_EQ(folder, bin) << "the program's own folder (a zip, the build folder) comes first";
}

TEST_F(DataFolders, DataFolderRefusalsAreOneLineNamingTheFolder)
{
    const std::string noMusic = root + "/no-music";
    const std::string noData = root + "/no-data";
    makeDataShape(noMusic, false);
    fs::create_directories(noData + "/data");
    // The music is present and data/ exists but is empty, so the only thing left to refuse is the
    // absence of the presentation's subfolders.
    std::ofstream(noData + "/" + MUSIC_PATH) << "music";
    struct Case {
        std::string given;
        const char* reason;
    } cases[] = {
        {root + "/missing", "no such folder"},
        {noMusic, "no tolmefixed.ogg in it"},
        {noData, "no data/ folder of the presentation in it"},
        {root + "/no-music/tolmefixed.ogg", "no such folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // The starting value shows whether a refusal writes to the result. It must still be there
        // afterwards.
        std::string folder = "unchanged", error;
        EXPECT_FALSE(chooseDataFolder(DataSearch{c.given, root, ""}, folder, &error));
        EXPECT_EQ(folder, "unchanged");
        EXPECT_EQ(error, "--data '" + c.given + "': " + c.reason);
    }
    // Adding the music turns the folder refused above into an accepted one, which shows that
    // nothing else was wrong with it.
    makeDataShape(noMusic, true);
    std::string folder, error;
    ASSERT_TRUE(chooseDataFolder(DataSearch{noMusic, "", ""}, folder, &error)) << error;
    EXPECT_EQ(folder, noMusic);
}

// The chosen folder is state shared by the whole process. An empty one leaves paths as they are,
// and another is put in front with a slash.
TEST(DataFiles, PathsAreJoinedToTheChosenFolderAndStayRelativeInTheWorkingDirectory)
{
    setDataFolder("");
    EXPECT_EQ(dataFile("data/am/cubemask.png"), "data/am/cubemask.png");
    setDataFolder("/usr/share/sablewind");
    EXPECT_EQ(dataFile(MUSIC_PATH), "/usr/share/sablewind/tolmefixed.ogg");
    // Back to the working directory, so that later tests in the same process don't look for their
    // files in the installed folder.
    setDataFolder("");
}

TEST(DataOptions, DataTakesAFolderAndVersionStandsWithAnything)
{
    CommandLine line;
    ASSERT_TRUE(parse({"--data", "/srv/show", "--digest"}, line));
    EXPECT_EQ(line.dataFolder, "/srv/show");
    EXPECT_EQ(line.mode, RUN_DIGEST);
    // --to before --from would be a usage error for a digest, but --version given last still lets
    // the whole line pass.
    ASSERT_TRUE(parse({"--digest", "--from", "5", "--to", "1", "--version"}, line)) << "only the version is asked";
    EXPECT_TRUE(line.version);
    std::string error;
    EXPECT_FALSE(parse({"--data"}, line, &error));
    EXPECT_EQ(error, "--data needs a folder");
    EXPECT_FALSE(parse({"--data", ""}, line, &error));
}

// The built program, started where its data is not: it finds the data beside itself.
class ProgramElsewhere : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program needs generated data in its run folder, so the tests are skipped without it.
        // The skip returns before the temporary folder is made.
        if (!fs::exists(fs::path(SABLEWIND_RUN_DIR) / "data/3dobjects"))
            GTEST_SKIP() << "no generated data in " << SABLEWIND_RUN_DIR;
        folder = makeTemporaryFolder("sablewind-elsewhere");
    }
    void TearDown() override
    {
        // TearDown runs after a skip too, and the folder's name is then still empty.
        if (!folder.empty())
            fs::remove_all(folder);
    }
    std::string folder;
};

TEST_F(ProgramElsewhere, FindsItsDataBesideItselfAndTheDigestIsTheBuildFoldersOwn)
{
    // Half a second at 10 frames per second keeps both runs short while still drawing from the
    // real data.
    const std::vector<std::string> digest = {"--digest", "--fps", "10", "--from", "100", "--to", "100.5"};
    const ProgramResult here = runPresentation(digest);
    ASSERT_EQ(here.exitStatus, 0) << here.errorText;
    const ProgramResult elsewhere = runPresentationIn(folder, digest);
    EXPECT_EQ(elsewhere.exitStatus, 0) << elsewhere.errorText;
    EXPECT_EQ(elsewhere.errorText.find("tolmefixed.ogg"), std::string::npos)
        << "the music was found beside the program too: " << elsewhere.errorText;
    // Equal digests from two working directories show that the same data was found and that the
    // output doesn't depend on where the program was started.
    EXPECT_EQ(elsewhere.outputText, here.outputText);
}

TEST_F(ProgramElsewhere, VersionAndBadDataFoldersAnswerInOneLine)
{
    const ProgramResult version = runPresentationIn(folder, {"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    // regex_match must cover the whole output, so this also demands the final newline and allows
    // no other line.
    EXPECT_TRUE(std::regex_match(version.outputText, std::regex("sablewind [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.outputText;

    const ProgramResult missing = runPresentationIn(folder, {"--data", folder + "/nothing", "--digest", "--to", "1"});
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.errorText, "sablewind: --data '" + folder + "/nothing': no such folder\n");
    EXPECT_EQ(missing.outputText, "");

    // The same folder goes through two stages: first the right subfolders without music, then with
    // it. Each stage gets past the check that stopped the one before.
    makeDataShape(folder, false);
    const ProgramResult noMusic = runPresentationIn(folder, {"--data", folder, "--digest", "--to", "1"});
    EXPECT_EQ(noMusic.exitStatus, 1);
    EXPECT_EQ(noMusic.errorText, "sablewind: --data '" + folder + "': no tolmefixed.ogg in it\n");

    // A damaged folder named with --data is refused file by file, its path in the message.
    std::ofstream(folder + "/" + MUSIC_PATH) << "music";
    // The folder now passes the check of its shape, but its subfolders hold no files, so the
    // failure comes from loading and must name a path under data/. Starting in "/" shows that the
    // path comes from --data.
    const ProgramResult damaged = runPresentationIn("/", {"--data", folder, "--digest", "--to", "1"});
    EXPECT_EQ(damaged.exitStatus, 1);
    EXPECT_TRUE(std::regex_match(damaged.errorText, std::regex("sablewind: " + folder + "/data/[^ ]+: .+\n")))
        << damaged.errorText;
}

}  // namespace
