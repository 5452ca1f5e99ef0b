// make_music: synthesises the presentation's music and writes it as Ogg Vorbis.
//
//   make_music OUTPUT.ogg [--figure FIGURE.png]
//       the whole piece; optionally also a spectrogram picture of it
//   make_music --raw OUTPUT.f32 --from SECONDS --to SECONDS
//       a stretch of it as raw interleaved 32-bit floats (for comparing renders)
//   make_music --list-scenes
//       the presentation's scenes, one a line: start and end in seconds, then the name (for
//       scripts that visit every scene; the table is scenes/scene_bounds.cpp)
//
// Errors are one line on stderr and exit status 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scenes/scene_bounds.h"
#include "tools/music/arrangement.h"
#include "tools/music/beat_tables.h"
#include "tools/music/ogg_writer.h"
#include "tools/music/renderer.h"
#include "tools/music/section_table.h"
#include "tools/music/sonogram_figure.h"

namespace {

constexpr float VORBIS_QUALITY = 0.4f;  // about 128 kbit/s

int fail(const std::string& message)
{
    std::fprintf(stderr, "make_music: %s\n", message.c_str());
    return 1;
}

bool parseSeconds(const char* text, double* seconds)
{
    char* end = nullptr;
    *seconds = std::strtod(text, &end);
    return end != text && *end == '\0' && *seconds >= 0.0 && *seconds <= music::TRACK_SECONDS;
}

int writeRaw(const std::string& path, double from, double to)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return fail("cannot create " + path);
    music::Score score = music::makePresentationScore();
    bool written = music::renderScore(score, from, to, [&](const float* l, const float* r, int n) {
        std::vector<float> interleaved(2 * static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            interleaved[2 * i] = l[i];
            interleaved[2 * i + 1] = r[i];
        }
        return std::fwrite(interleaved.data(), sizeof(float), interleaved.size(), file) == interleaved.size();
    });
    if (std::fclose(file) != 0 || !written)
        return fail("cannot write " + path);
    return 0;
}

int writeOgg(const std::string& path, const std::string& figurePath)
{
    music::OggWriter writer;
    if (!music::openOggWriter(writer, path, VORBIS_QUALITY))
        return fail(writer.error);
    music::SpectrogramFigure figure;
    music::Score score = music::makePresentationScore();
    bool written = music::renderScore(score, 0.0, music::TRACK_SECONDS, [&](const float* l, const float* r, int n) {
        if (!figurePath.empty())
            music::addToFigure(figure, l, r, n);
        return music::writeOggBlock(writer, l, r, n);
    });
    if (!written || !music::finishOggWriter(writer))
        return fail(writer.error);
    if (!figurePath.empty()) {
        std::vector<double> starts, hits;
        for (const music::Section& s : music::presentationSections())
            starts.push_back(s.startSeconds);
        for (float t : music::openingBeats)
            hits.push_back(t);
        for (float t : music::cubeBeats)
            hits.push_back(t);
        for (float t : music::flightFlashStarts)
            hits.push_back(t);
        for (float t : music::blueCubeBeats)
            hits.push_back(t);
        std::string error;
        if (!music::writeFigure(figure, figurePath, starts, hits, &error))
            return fail(error);
    }
    return 0;
}

int listScenes()
{
    for (const SceneBounds& scene : SCENE_BOUNDS)
        std::printf("%g %g %s\n", scene.start, scene.end, scene.name);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list-scenes")
        return listScenes();
    if (args.size() == 6 && args[0] == "--raw" && args[2] == "--from" && args[4] == "--to") {
        double from = 0.0, to = 0.0;
        if (!parseSeconds(args[3].c_str(), &from) || !parseSeconds(args[5].c_str(), &to) || to <= from) {
            return fail("--from and --to need seconds with 0 <= from < to <= " +
                        std::to_string(int(music::TRACK_SECONDS)));
        }
        return writeRaw(args[1], from, to);
    }
    if (args.size() == 1 && args[0][0] != '-')
        return writeOgg(args[0], "");
    if (args.size() == 3 && args[0][0] != '-' && args[1] == "--figure")
        return writeOgg(args[0], args[2]);
    return fail("usage: make_music OUTPUT.ogg [--figure FIGURE.png] | "
                "make_music --raw OUTPUT.f32 --from SECONDS --to SECONDS");
}
