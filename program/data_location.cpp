/*
 * Finds the folder that holds the presentation's data and turns relative data paths into usable
 * ones. chooseDataFolder tries the places from dataPlaces in order and takes the first that passes
 * holdsData, but only hands the folder back: the caller has to pass it to setDataFolder. That call
 * fills chosenFolder, the one piece of shared state, which dataFile puts in front of the paths it
 * is given. Until then they resolve against the working directory.
 */
#include "program/data_location.h"

#include "scenes/asset_manifest.h"
#include "platform/shell/executable_path.h"
#include "program/command_line.h"

#include <filesystem>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string chosenFolder;

bool isFolder(const std::string& path)
{
    std::error_code error;
    // An empty path stands for the working directory here, but is_directory would not accept it,
    // hence the dot. With an error code, a failed lookup gives false instead of throwing.
    return fs::is_directory(path.empty() ? std::string(".") : path, error);
}

bool isFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string joined(const std::string& folder, const std::string& relative)
{
    // Without the empty case the path would begin with a slash and point at the root.
    return folder.empty() ? relative : folder + "/" + relative;
}

// The folders under data/ that the asset table names files in.
std::set<std::string> dataFolders()
{
    std::set<std::string> folders;
    for (const ImageRequirement& need : imageRequirements())
        folders.insert(fs::path(need.path).parent_path().generic_string());
    for (const ModelFile& model : modelFiles())
        folders.insert(fs::path(model.path).parent_path().generic_string());
    return folders;
}

}  // namespace

std::vector<DataPlace> dataPlaces(const DataSearch& search)
{
    std::vector<DataPlace> places;
    // A folder named with --data is the only place; there is no falling back to the others.
    if (!search.given.empty())
        return {DataPlace{search.given, search.given}};
    places.push_back(DataPlace{"", "the working directory"});
    if (!search.executableFolder.empty()) {
        places.push_back(DataPlace{search.executableFolder, search.executableFolder});
        // The executable's folder is resolved, so its parent is the tree it was installed in.
        const fs::path tree = fs::path(search.executableFolder).parent_path();
        // An executable in /opt/show/bin gives /opt/show/share/sablewind.
        const std::string shared = (tree / "share" / "sablewind").generic_string();
        places.push_back(DataPlace{shared, shared});
    }
    if (!search.installedFolder.empty())
        places.push_back(DataPlace{search.installedFolder, search.installedFolder});
    // The same folder reached twice is tried and named once.
    std::vector<DataPlace> unique;
    for (const DataPlace& place : places) {
        bool seen = false;
        // Compares the strings as they stand, so two spellings of one folder both stay. The
        // earlier entry is the one kept, which preserves the search order.
        for (const DataPlace& kept : unique)
            seen = seen || kept.folder == place.folder;
        if (!seen)
            unique.push_back(place);
    }
    return unique;
}

bool holdsData(const std::string& folder)
{
    for (const std::string& inside : dataFolders())
        if (!isFolder(joined(folder, inside)))
            return false;
    return true;
}

bool chooseDataFolder(const DataSearch& search, std::string& folder, std::string* error)
{
    auto fail = [&](const std::string& message) {
        if (error)
            *error = message;
        return false;
    };
    if (!search.given.empty()) {
        const std::string& given = search.given;
        const std::string shown = quoteArgument(given.c_str());
        if (!isFolder(given))
            return fail("--data " + shown + ": no such folder");
        if (!holdsData(given))
            return fail("--data " + shown + ": no data/ folder of the presentation in it");
        // Named on purpose, so a folder without the music is a mistake, not a silent show.
        if (!isFile(joined(given, MUSIC_PATH)))
            return fail("--data " + shown + ": no " + MUSIC_PATH + " in it");
        folder = given;
        return true;
    }
    std::string tried;
    for (const DataPlace& place : dataPlaces(search)) {
        // A place found by searching needs only the folders; unlike with --data, missing music
        // does not rule it out.
        if (holdsData(place.folder)) {
            folder = place.folder;
            return true;
        }
        tried += (tried.empty() ? "" : ", ") + place.shownAs;
    }
    return fail("cannot find the presentation's data (data/ and " + std::string(MUSIC_PATH) + ") in " + tried +
                "; give its folder with --data DIR");
}

std::string executableFolder()
{
    const std::string program = executablePath();
    return program.empty() ? std::string() : fs::path(program).parent_path().string();
}

void setDataFolder(const std::string& folder)
{
    chosenFolder = folder;
}

std::string dataFile(const char* relativePath)
{
    return joined(chosenFolder, relativePath);
}
