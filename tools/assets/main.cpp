// make_assets: writes every picture, glyph and model the presentation loads into a run folder.
//
//   make_assets --out DIR --bold-font FILE --regular-font FILE [--only TEXT[,TEXT...]]
//
// The build runs it with the fonts it found; --only limits the work to the files whose path
// contains one of the given texts (the tests use it to regenerate a few files). Everything is
// computed from fixed seeds, so the same program writes the same bytes every time.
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

struct PictureJob {
    const char* path;
    std::function<Canvas(const AssetContext&)> make;
};

struct ModelJob {
    const char* path;
    std::string (*make)();
};

std::vector<PictureJob> pictureJobs()
{
    auto plain = [](Canvas (*make)()) { return [make](const AssetContext&) { return make(); }; };
    return {
        {"data/sprites/linebar.png", [](const AssetContext&) { return makeLineBar(0xF0F4FF, 8, 951); }},
        {"data/sprites/linebar2.png", [](const AssetContext&) { return makeLineBar(0xFF8A2A, 8, 953); }},
        {"data/sprites/linebar3.png", [](const AssetContext&) { return makeLineBar(0x30D8FF, 10, 955); }},
        {"data/sprites/light.png", [](const AssetContext&) { return makeSoftLight(32, 2.4f); }},
        {"data/sprites/light2.png", [](const AssetContext&) { return makeSoftLight(16, 3.0f); }},
        {"data/sprites/hexagon2.png", plain(makeHexagonGlow)},
        {"data/am/exypn.png", plain(makeEmblem)},
        {"data/am/beam1.png", plain(makeBeam)},
        {"data/lensflares/flare1.png", [](const AssetContext&) { return makeFlare(1); }},
        {"data/lensflares/flare2.png", [](const AssetContext&) { return makeFlare(2); }},
        {"data/lensflares/flare3.png", [](const AssetContext&) { return makeFlare(3); }},
        {"data/lensflares/flare4.png", [](const AssetContext&) { return makeFlare(4); }},
        {"data/lensflares/flare5.png", [](const AssetContext&) { return makeFlare(5); }},

        {"data/textures/darkorange.png", plain(makeDarkOrangeMetal)},
        {"data/textures/tower.png", plain(makeTowerFacade)},
        {"data/textures/marble3.png", plain(makeBlueMarble)},
        {"data/textures/watertex.png", plain(makeWaterCaustics)},
        {"data/textures/front.png", plain(makeReflectionMap)},
        {"data/textures/noise.png", plain(makeFilmGrain)},
        {"data/textures/crabs.png", plain(makeCrabBeach)},
        {"data/textures/widepic3.png", plain(makeReefPanorama)},
        {"data/soft/gr.png", plain(makeGreenBands)},
        {"data/soft/gr3.png", plain(makeChromeCopper)},
        {"data/soft/gr4.png", plain(makeVioletTeal)},
        {"data/voxelscene/dune.png", plain(makeDuneColours)},
        {"data/voxelscene/duneh.png", plain(makeDuneHeights)},

        {"data/voxelscene/orkenback.png", plain(makeDesertSky)},
        {"data/am/randombg2.png", plain(makeNoisyBackdrop)},
        {"data/images/envbackh2.png", plain(makeDuskSea)},
        {"data/am/randombluecrap.png", plain(makeBlueGlitch)},
        {"data/am/cubemask.png", plain(makeCubeMask)},
        {"data/am/roboeyeoverload.png", plain(makeRobotEye)},
        {"data/am/surferrobo.png", [](const AssetContext&) { return makeSurferRobot(0); }},
        {"data/am/surferrobo2.png", [](const AssetContext&) { return makeSurferRobot(1); }},
        {"data/am/surferrobo3.png", [](const AssetContext&) { return makeSurferRobot(2); }},
        {"data/am/surferrobo4.png", [](const AssetContext&) { return makeSurferRobot(3); }},

        {"data/textlogo/logo.png", makeWordmark},
        {"data/textlogo/text2.png", [](const AssetContext& c) { return makeTitleLine(c, "quenmarle presents", 0xFF9A40); }},
        {"data/textlogo/text3.png", [](const AssetContext& c) { return makeTitleLine(c, "a ride on the sand wind", 0x40D0FF); }},
        {"data/textlogo/text4.png", [](const AssetContext& c) { return makeTitleLine(c, "every pixel by hand", 0xC080FF); }},
        {"data/textlogo/noend.png", [](const AssetContext& c) { return makeTitleLine(c, "no end", 0xFF5A5A); }},
        {"data/text/creds1.png", [](const AssetContext& c) { return makeCredit(c, 0); }},
        {"data/text/creds2.png", [](const AssetContext& c) { return makeCredit(c, 1); }},
        {"data/text/creds3.png", [](const AssetContext& c) { return makeCredit(c, 2); }},
        {"data/text/creds4.png", [](const AssetContext& c) { return makeCredit(c, 3); }},
    };
}

const std::vector<ModelJob>& modelJobs()
{
    static const std::vector<ModelJob> jobs = {
        {"data/3dobjects/torus.ASE", makeTorusModel},
        {"data/3dobjects/cubesmess2.ASE", makeCubeMessModel},
        {"data/3dobjects/cubehole.ASE", makeCubeHoleModel},
        {"data/3dobjects/cubes-.ASE", makeCubeLatticeModel},
        {"data/3dobjects/excess.ASE", makeExcessModel},
        {"data/3dobjects/dolvek2.ASE", makeDolvekModel},
        {"data/3dobjects/robothand4.ASE", makeRobotHandModel},
        {"data/3dobjects/robothandgrid.ASE", makeRobotHandGridModel},
        {"data/3dobjects/geosphere.ASE", makeGeosphereModel},
        {"data/3dobjects/cylinder4.ase", makeCylinderModel},
        {"data/3dobjects/sphere_spike_faces4.ASE", makeSpikeSphereModel},
        {"data/3dobjects/octopus_5.ASE", makeOctopusModel},
    };
    return jobs;
}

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
    std::fprintf(stderr, "usage: make_assets --out DIR --bold-font FILE --regular-font FILE [--only TEXT[,TEXT...]]\n");
}

}  // namespace

int main(int argc, char** argv)
{
    AssetContext context;
    std::string boldPath, regularPath;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        std::string value = argv[++i];
        if (option == "--out")
            context.outputDir = value;
        else if (option == "--bold-font")
            boldPath = value;
        else if (option == "--regular-font")
            regularPath = value;
        else if (option == "--only")
            context.only = splitList(value);
        else {
            usage();
            return 2;
        }
    }
    if (context.outputDir.empty() || boldPath.empty() || regularPath.empty()) {
        usage();
        return 2;
    }
    std::string error;
    if (!context.boldFont.open(boldPath, &error) || !context.regularFont.open(regularPath, &error))
        failGeneration(error);

    for (const PictureJob& job : pictureJobs())
        if (context.wants(job.path))
            savePicture(context, job.path, job.make(context));
    writeGlyphs(context);
    for (const ModelJob& job : modelJobs())
        if (context.wants(job.path))
            saveText(context, job.path, job.make());
    return 0;
}
