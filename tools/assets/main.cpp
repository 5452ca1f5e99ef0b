// make_assets: writes every picture, glyph and model the presentation loads into a run folder.
//
//   make_assets --out DIR --bold-font FILE --regular-font FILE [--only TEXT[,TEXT...]] [--icons DIR]
//
// The build runs it with the fonts it found; --only limits the work to the files whose path
// contains one of the given texts (the tests use it to regenerate a few files). --icons also
// writes the desktop icons, made from the emblem, into DIR/<size>x<size>/sablewind.png. Everything is
// computed from fixed seeds, so the same program writes the same bytes every time.
#include "scenes/asset_manifest.h"
#include "tools/assets/asset_output.h"
#include "tools/assets/models.h"
#include "tools/assets/pictures.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace assets;

namespace {

// One picture to write: its id and how to draw it. The maker is a std::function because some
// entries are lambdas carrying a captured function pointer, and it receives the context because
// the titles and credits need it.
struct PictureJob {
    PictureId id;
    std::function<Canvas(const AssetContext&)> make;
};

// Model makers take no arguments and carry no state, so a plain function pointer is enough. The
// string they return is what saveModel receives.
struct ModelJob {
    ModelId id;
    std::string (*make)();
};

// Only builds the table. Nothing is drawn until main calls an entry's make, so a picture left out
// by --only costs no drawing time. Entries run in the order listed, and a new PictureId outside
// the glyph range needs a row here to pass checkEveryFileHasOneMaker.
std::vector<PictureJob> pictureJobs()
{
    // Adapts a maker without parameters to the job signature by capturing its pointer and ignoring
    // the context. Makers with arguments of their own, such as makeFlare(3), get a lambda each;
    // makeWordmark already fits and goes in directly.
    auto plain = [](Canvas (*make)()) { return [make](const AssetContext&) { return make(); }; };
    return {
        {PICTURE_LINEBAR, [](const AssetContext&) { return makeLineBar(0xF0F4FF, 8, 951); }},
        {PICTURE_LINEBAR2, [](const AssetContext&) { return makeLineBar(0xFF8A2A, 8, 953); }},
        {PICTURE_LINEBAR3, [](const AssetContext&) { return makeLineBar(0x30D8FF, 10, 955); }},
        {PICTURE_LIGHT, [](const AssetContext&) { return makeSoftLight(32, 2.4f); }},
        {PICTURE_LIGHT2, [](const AssetContext&) { return makeSoftLight(16, 3.0f); }},
        {PICTURE_HEXAGON, plain(makeHexagonGlow)},
        {PICTURE_EMBLEM, plain(makeEmblem)},
        {PICTURE_BEAM, plain(makeBeam)},
        {PICTURE_FLARE1, [](const AssetContext&) { return makeFlare(1); }},
        {PICTURE_FLARE2, [](const AssetContext&) { return makeFlare(2); }},
        {PICTURE_FLARE3, [](const AssetContext&) { return makeFlare(3); }},
        {PICTURE_FLARE4, [](const AssetContext&) { return makeFlare(4); }},
        {PICTURE_FLARE5, [](const AssetContext&) { return makeFlare(5); }},

        {PICTURE_DARK_ORANGE, plain(makeDarkOrangeMetal)},
        {PICTURE_TOWER, plain(makeTowerFacade)},
        {PICTURE_MARBLE, plain(makeBlueMarble)},
        {PICTURE_WATER_TEXTURE, plain(makeWaterCaustics)},
        {PICTURE_REFLECTION, plain(makeReflectionMap)},
        {PICTURE_FILM_GRAIN, plain(makeFilmGrain)},
        {PICTURE_CRABS, plain(makeCrabBeach)},
        {PICTURE_PANORAMA, plain(makeReefPanorama)},
        {PICTURE_GREEN_BANDS, plain(makeGreenBands)},
        {PICTURE_CHROME_COPPER, plain(makeChromeCopper)},
        {PICTURE_VIOLET_TEAL, plain(makeVioletTeal)},
        {PICTURE_DUNE_COLOURS, plain(makeDuneColours)},
        {PICTURE_DUNE_HEIGHTS, plain(makeDuneHeights)},

        {PICTURE_DESERT_SKY, plain(makeDesertSky)},
        {PICTURE_NOISY_BACKDROP, plain(makeNoisyBackdrop)},
        {PICTURE_DUSK_SEA, plain(makeDuskSea)},
        {PICTURE_BLUE_GLITCH, plain(makeBlueGlitch)},
        {PICTURE_CUBE_MASK, plain(makeCubeMask)},
        {PICTURE_ROBOT_EYE, plain(makeRobotEye)},
        {PICTURE_SURFER_ROBOT, [](const AssetContext&) { return makeSurferRobot(0); }},
        {PICTURE_SURFER_ROBOT2, [](const AssetContext&) { return makeSurferRobot(1); }},
        {PICTURE_SURFER_ROBOT3, [](const AssetContext&) { return makeSurferRobot(2); }},
        {PICTURE_SURFER_ROBOT4, [](const AssetContext&) { return makeSurferRobot(3); }},

        {PICTURE_LOGO, makeWordmark},
        {PICTURE_TITLE2, [](const AssetContext& c) { return makeTitleLine(c, "quenmarle presents", 0xFF9A40); }},
        {PICTURE_TITLE3, [](const AssetContext& c) { return makeTitleLine(c, "a ride on the sand wind", 0x40D0FF); }},
        {PICTURE_TITLE4, [](const AssetContext& c) { return makeTitleLine(c, "every pixel by hand", 0xC080FF); }},
        {PICTURE_NO_END, [](const AssetContext& c) { return makeTitleLine(c, "no end", 0xFF5A5A); }},
        {PICTURE_CREDIT1, [](const AssetContext& c) { return makeCredit(c, 0); }},
        {PICTURE_CREDIT2, [](const AssetContext& c) { return makeCredit(c, 1); }},
        {PICTURE_CREDIT3, [](const AssetContext& c) { return makeCredit(c, 2); }},
        {PICTURE_CREDIT4, [](const AssetContext& c) { return makeCredit(c, 3); }},
    };
}

const std::vector<ModelJob>& modelJobs()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for both the check and the writing loop.
    static const std::vector<ModelJob> jobs = {
        {MODEL_TORUS, makeTorusModel},
        {MODEL_CUBES_MESS, makeCubeMessModel},
        {MODEL_CUBE_HOLE, makeCubeHoleModel},
        {MODEL_CUBE_LATTICE, makeCubeLatticeModel},
        {MODEL_EXCESS, makeExcessModel},
        {MODEL_DOLVEK, makeDolvekModel},
        {MODEL_ROBOT_HAND, makeRobotHandModel},
        {MODEL_ROBOT_HAND_GRID, makeRobotHandGridModel},
        {MODEL_GEOSPHERE, makeGeosphereModel},
        {MODEL_CYLINDER, makeCylinderModel},
        {MODEL_SPIKE_SPHERE, makeSpikeSphereModel},
        {MODEL_OCTOPUS, makeOctopusModel},
    };
    return jobs;
}

// The picture and model tables name every file the presentation loads; each needs exactly one
// maker here (the glyphs have theirs in writeGlyphs), or the run folder would lack a file.
void checkEveryFileHasOneMaker(const std::vector<PictureJob>& pictures)
{
    // One counter per picture, indexed by the id itself, so ids have to lie between 0 and
    // PICTURE_COUNT - 1. A final 0 means a file nobody makes, a 2 means two entries that would
    // write the same file.
    std::vector<int> pictureMakers(PICTURE_COUNT, 0);
    for (const PictureJob& job : pictures)
        pictureMakers[job.id] += 1;
    // The glyphs have no table row, so they are counted here. This relies on the ids from the
    // space to Z being contiguous with no other picture between them; a glyph that also had a row
    // would reach 2 and be reported.
    for (int id = PICTURE_GLYPH_SPACE; id <= PICTURE_GLYPH_Z; ++id)
        pictureMakers[id] += 1;
    // Covers the whole table whatever --only says, so a partial run also notices a forgotten
    // entry.
    for (int id = 0; id < PICTURE_COUNT; ++id)
        if (pictureMakers[id] != 1)
            failGeneration(std::string(pictureFile(PictureId(id)).path) + ": " + std::to_string(pictureMakers[id]) +
                           " makers, needs exactly one");
    std::vector<int> modelMakers(MODEL_COUNT, 0);
    for (const ModelJob& job : modelJobs())
        modelMakers[job.id] += 1;
    for (int id = 0; id < MODEL_COUNT; ++id)
        if (modelMakers[id] != 1)
            failGeneration(std::string(modelPath(ModelId(id))) + ": " + std::to_string(modelMakers[id]) +
                           " makers, needs exactly one");
}

// Splits at commas and drops empty pieces: "a,,b" gives a and b, and an empty text gives an empty
// list. An empty piece kept in the list would be contained in every path and so defeat the filter.
std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ','))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

void usage()
{
    std::fprintf(stderr, "usage: make_assets --out DIR --bold-font FILE --regular-font FILE [--only TEXT[,TEXT...]] "
                         "[--icons DIR]\n");
}

}  // namespace

// Works in a fixed order: read the options, open both fonts, check the tables, then write
// pictures, glyphs, models and finally icons. A mistake on the command line returns 2, a completed
// run 0.
int main(int argc, char** argv)
{
    AssetContext context;
    std::string boldPath, regularPath;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Each option takes a value, so a word in last place with nothing after it is an error,
        // whatever it is.
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        // Steps i onto the value, and the loop's own increment then moves to the next option. When
        // an option is repeated, the last value wins.
        std::string value = argv[++i];
        if (option == "--out")
            context.outputDir = value;
        else if (option == "--bold-font")
            boldPath = value;
        else if (option == "--regular-font")
            regularPath = value;
        else if (option == "--only")
            context.only = splitList(value);
        else if (option == "--icons")
            context.iconDir = value;
        else {
            usage();
            return 2;
        }
    }
    // --only and --icons may be left out; the other three have no default.
    if (context.outputDir.empty() || boldPath.empty() || regularPath.empty()) {
        usage();
        return 2;
    }
    std::string error;
    // The || stops at the first font that fails, so error holds the reason for that one.
    if (!context.boldFont.open(boldPath, &error) || !context.regularFont.open(regularPath, &error))
        failGeneration(error);

    const std::vector<PictureJob> pictures = pictureJobs();
    // Done before the first file is written, so a gap in the tables shows up without waiting for
    // the drawing.
    checkEveryFileHasOneMaker(pictures);
    for (const PictureJob& job : pictures)
        if (context.wants(pictureFile(job.id).path))
            savePicture(context, job.id, job.make(context));
    // Called without a filter because writeGlyphs asks wants for each file itself. It has to
    // measure the whole alphabet even for one letter, since all glyphs share a box height and
    // baseline.
    writeGlyphs(context);
    for (const ModelJob& job : modelJobs())
        if (context.wants(modelPath(job.id)))
            saveModel(context, job.id, job.make());
    // Draws the emblem afresh instead of keeping the one from the picture loop, so the icons are
    // written even when --only leaves the emblem out.
    if (!context.iconDir.empty())
        saveIcons(context, makeEmblem());
    return 0;
}
