// Where the presentation's data (the data/ folder and the music) is found, so that the program
// runs from any working directory: from its build folder, an unpacked zip, an installed or moved
// tree, or through a symlink on the PATH.
//
// The places, in order: --data DIR; the working directory; the executable's own folder;
// ../share/sablewind beside the executable (an installed tree moved as a whole); the data folder
// compiled in from the install prefix. The first place that holds the data wins.
#pragma once
#include <string>
#include <vector>

// The facts the search starts from, gathered by findDataFolder (or by a test).
struct DataSearch {
    std::string given;             // --data DIR; empty when not given
    std::string executableFolder;  // the program's folder, symlinks resolved; empty when unknown
    std::string installedFolder;   // compiled-in <prefix>/share/sablewind; empty when none
};

// One place to look, as the search and its refusal name it. An empty folder is the working
// directory, so that the data's paths and messages stay relative there ("data/...").
struct DataPlace {
    std::string folder;
    std::string shownAs;
};

// The places, in search order, without repeats.
std::vector<DataPlace> dataPlaces(const DataSearch& search);

// True when folder/data has every folder the asset table names a file in (a damaged folder
// still counts and is refused file by file at start-up; an unrelated data/ does not).
bool holdsData(const std::string& folder);

// The first place holding the data. A --data folder must exist, hold the data and the music.
// False with a one-line message (naming the places tried) when no place does.
bool chooseDataFolder(const DataSearch& search, std::string& folder, std::string* error);

// The program's own folder, resolved through symlinks; empty when the system cannot say.
std::string executableFolder();

// The chosen folder, used by every data path from here on ("" is the working directory).
void setDataFolder(const std::string& folder);
std::string dataFile(const char* relativePath);
