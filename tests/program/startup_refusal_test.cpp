// Start-up with a damaged copy of the data: a replaced picture of the wrong size or without the
// alpha its use needs, a missing picture, damaged models. Each stops the program with exit
// status 1 and exactly one line "sablewind: FILE: reason" on stderr, before anything is drawn.
#include "scenes/asset_manifest.h"
#include "scenes/image_slots.h"
#include "image/png_writer.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path DATA = fs::path(SABLEWIND_RUN_DIR) / "data";

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A run folder whose data/ mirrors the built one file by file through symbolic links, so a
// case costs a few hundred links instead of a copy of every picture. A file a case damages
// is first made its own (see ownFile), so the built data is never written through a link.
class DamagedData {
public:
    DamagedData() : folder(makeTemporaryFolder("sablewind-damaged"))
    {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(DATA)) {
            const fs::path mirrored = fs::path(folder) / "data" / fs::relative(entry.path(), DATA);
            if (entry.is_directory())
                fs::create_directories(mirrored);
            else
                fs::create_symlink(entry.path(), mirrored);
        }
    }
    ~DamagedData() { fs::remove_all(folder); }

    // The path of a data file in this folder, now a real file that may be changed or removed.
    std::string ownFile(const std::string& dataPath) const
    {
        const std::string path = folder + "/" + dataPath;
        fs::remove(path);
        fs::copy_file(fs::path(SABLEWIND_RUN_DIR) / dataPath, path);
        return path;
    }
    void remove(const std::string& dataPath) const { fs::remove(folder + "/" + dataPath); }
    void rewrite(const std::string& dataPath, const std::function<std::string(const std::string&)>& damage) const
    {
        const std::string path = ownFile(dataPath);
        const std::string damaged = damage(readText(path));
        std::ofstream(path, std::ios::trunc) << damaged;
    }

    // A one-frame capture in the damaged folder.
    ProgramResult start() const { return runPresentationIn(folder, {"--capture", folder + "/frames", "--to", "0.01"}); }

    const std::string folder;
};

std::string firstPictureOf(const SetLayout& layout)
{
    for (const ImageSlot& slot : layout.slots)
        if (slot.picture != BLANK_SLOT)
            return pictureFile(PictureId(slot.picture)).path;
    return {};
}

// The first face's first vertex number becomes 60000, far past the model's vertices.
std::string faceBeyondTheVertices(const std::string& text)
{
    std::string damaged = text;
    const size_t face = damaged.find("A:", damaged.find("*MESH_FACE_LIST"));
    const size_t number = damaged.find_first_of("0123456789", face);
    const size_t end = damaged.find_first_not_of("0123456789", number);
    return damaged.replace(number, end - number, "60000");
}

TEST(StartupRefusal, EachDamagedFileEndsStartUpWithItsOneExactLine)
{
    ASSERT_TRUE(fs::exists(DATA / "3dobjects"))
        << "no generated data in " << SABLEWIND_RUN_DIR << ": configure with SABLEWIND_ASSETS=ON";
    const std::string octopus = modelPath(MODEL_OCTOPUS);
    const std::string earliest = firstPictureOf(setLayouts().front());
    const std::string latest = firstPictureOf(setLayouts().back());
    ASSERT_FALSE(earliest.empty());
    ASSERT_FALSE(latest.empty());

    struct Case {
        const char* what;
        std::function<void(const DamagedData&)> damage;
        std::string line;  // the whole of stderr
    };
    const Case cases[] = {
        {"a picture without the alpha its use needs",
         [](const DamagedData& d) {
             // The cube floor's mask is alpha-blended: an RGB file of the right size would blend nothing.
             const std::vector<uint32_t> opaque(320 * 200, 0x808080);
             ASSERT_TRUE(writePngRgb(d.ownFile("data/am/cubemask.png"), opaque.data(), 320, 200));
         },
         "data/am/cubemask.png: picture has no alpha channel, but its use needs one (alpha-blended whole over "
         "the 320×200 cube floor)"},
        {"a picture of the wrong size",
         [](const DamagedData& d) {
             // The film grain must be at least 800 rows tall.
             const std::vector<uint32_t> small(320 * 200, 0x101010);
             ASSERT_TRUE(writePngRgb(d.ownFile("data/textures/noise.png"), small.data(), 320, 200));
         },
         "data/textures/noise.png: picture is 320×200, needs width at least 320 and height at least 800 (film "
         "grain: 320×200 windows copied from any row below 600)"},
        {"a missing picture", [](const DamagedData& d) { d.remove("data/am/cubemask.png"); },
         "data/am/cubemask.png: cannot open file: No such file or directory"},
        {"an empty model", [&](const DamagedData& d) { d.rewrite(octopus, [](const std::string&) { return ""; }); },
         octopus + ": the file has no *MESH_NUMVERTEX (the vertex count)"},
        {"a model cut in half",
         [](const DamagedData& d) {
             d.rewrite("data/3dobjects/cubes-.ASE",
                       [](const std::string& text) { return text.substr(0, text.size() / 2 + 100); });
         },
         "data/3dobjects/cubes-.ASE: object 14: the file ends before its *WIREFRAME_COLOR"},
        {"a model with more texture faces than faces",
         [](const DamagedData& d) {
             d.rewrite("data/3dobjects/torus.ASE", [](const std::string& text) {
                 std::string damaged = text;
                 return damaged.replace(damaged.find("*MESH_NUMTVFACES 784"), 20, "*MESH_NUMTVFACES 900");
             });
         },
         "data/3dobjects/torus.ASE: the file declares 900 texture faces for its 784 faces"},
        {"a model with a face beyond its vertices",
         [](const DamagedData& d) { d.rewrite("data/3dobjects/geosphere.ASE", faceBeyondTheVertices); },
         "data/3dobjects/geosphere.ASE: face 0 uses vertex 60000, but the mesh has 162 vertices"},
        // The files are read on every core, in no fixed order, but the refusal is always the
        // first bad file in start-up's own order: the sets before the objects before the last
        // two sets.
        {"a bad model before a bad late set",
         [&](const DamagedData& d) {
             d.rewrite(octopus, [](const std::string&) { return ""; });
             d.remove(latest);
         },
         octopus + ": the file has no *MESH_NUMVERTEX (the vertex count)"},
        {"a bad first set before a bad model",
         [&](const DamagedData& d) {
             d.rewrite(octopus, [](const std::string&) { return ""; });
             d.remove(latest);
             d.remove(earliest);
         },
         earliest + ": cannot open file: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DamagedData data;
        c.damage(data);
        const ProgramResult run = data.start();
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.errorText, "sablewind: " + c.line + "\n");
        EXPECT_FALSE(fs::exists(data.folder + "/frames/frame_000000.png"));
    }
}

}  // namespace
