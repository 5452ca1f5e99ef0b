// The generator program itself: a stretch rendered twice comes out the same to the bit, every
// section renders to its recorded digest, bad requests end with a one-line message and a
// failure status, and the scene list it gives scripts is the presentation's scene table.
#include "scenes/scene_bounds.h"
#include "platform/posix/child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string generatorPath()
{
    std::ifstream file(std::string(SABLEWIND_RUN_DIR) + "/tools/music/make_music_path.txt");
    std::string path;
    std::getline(file, path);
    return path;
}

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

RunResult run(const std::vector<std::string>& arguments)
{
    RunResult result;
    std::vector<std::string> argv = {generatorPath()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildSetup setup;
    setup.output = STREAM_PIPE;
    setup.error = STREAM_PIPE;
    ChildProcess generator;
    if (!generator.start(argv, setup))
        return result;
    result.output = generator.readOutput();
    result.status = generator.wait();
    return result;
}

// "a b c" as the arguments a, b, c.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

std::vector<char> readAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string scratchPath(const std::string& name)
{
    return std::string(SABLEWIND_RUN_DIR) + "/tools/music/" + name;
}

TEST(MusicGenerator, RendersTheSameStretchIdenticallyTwice)
{
    ASSERT_FALSE(generatorPath().empty()) << "make_music_path.txt missing: configure the build";
    // The cube section's first beats: drums, bass, pads, stabs, echoes and the room all play.
    const std::string first = scratchPath("render_a.f32");
    const std::string second = scratchPath("render_b.f32");
    ASSERT_EQ(run({"--raw", first, "--from", "81.5", "--to", "84.5"}).status, 0);
    ASSERT_EQ(run({"--raw", second, "--from", "81.5", "--to", "84.5"}).status, 0);
    std::vector<char> a = readAll(first);
    std::vector<char> b = readAll(second);
    ASSERT_EQ(a.size(), 3u * 44100 * 2 * sizeof(float));
    EXPECT_TRUE(a == b) << "two renders of the same stretch differ";

    // And the stretch is music, not silence.
    std::vector<float> samples(a.size() / sizeof(float));
    std::memcpy(samples.data(), a.data(), a.size());
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    EXPECT_GT(sum / samples.size(), 1e-4);
    std::remove(first.c_str());
    std::remove(second.c_str());
}

// FNV-1a over the bytes of a render.
uint64_t digestOf(const std::vector<char>& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The samples are part of the piece: a tidy-up of the arrangement or of an instrument must not
// move a single bit, so a stretch of every section is pinned to a recorded digest. After a
// deliberate change to the music, record the new digests the failures print.
TEST(MusicGenerator, EverySectionRendersToItsRecordedDigest)
{
    ASSERT_FALSE(generatorPath().empty()) << "make_music_path.txt missing: configure the build";
    struct Stretch {
        const char* what;
        const char* from;
        const char* to;
        uint64_t digest;
    };
    const Stretch stretches[] = {
        {"intro: drone, hint plucks, riser into the beat", "12", "16", 0xec9dadebda95a02d},
        {"dunes: groove, then the bright layer", "55", "59", 0x1f4b63fbd27e0cf0},
        {"cubes: accents with stabs over the grid", "84", "88", 0x6ab707adbbdbc758},
        {"twister: the lift", "120.5", "124.5", 0xfc726b99a759d5f0},
        {"flight: riser into it, first noise bursts", "145.5", "149.5", 0x053b74c4375df9bc},
        {"tower: half time and bells", "166", "170", 0xd0513c3eb2ffd72e},
        {"blue cubes: stutter hits", "180", "184", 0x7d1ed002551f540b},
        {"water: pads, plucks, drone", "200", "204", 0xae7c9e845a864d30},
        {"greetings: the full band and the theme", "230", "234", 0xee3f8c1676dc0921},
        {"rain: the last note into the fade", "276", "280", 0x768fbc2b60050cf1},
    };
    const std::string path = scratchPath("render_digest.f32");
    for (const Stretch& s : stretches) {
        ASSERT_EQ(run({"--raw", path, "--from", s.from, "--to", s.to}).status, 0) << s.what;
        char actual[32];
        std::snprintf(actual, sizeof actual, "0x%016" PRIx64, digestOf(readAll(path)));
        char recorded[32];
        std::snprintf(recorded, sizeof recorded, "0x%016" PRIx64, s.digest);
        EXPECT_STREQ(actual, recorded) << s.what << " (" << s.from << " to " << s.to << " s)";
    }
    std::remove(path.c_str());
}

TEST(MusicGenerator, ReportsFailuresOnOneLineWithFailureStatus)
{
    struct Case {
        const char* arguments;
        const char* mentions;
    };
    const Case cases[] = {
        {"/nonexistent-folder/tolmefixed.ogg", "/nonexistent-folder/tolmefixed.ogg"},
        {"--raw /nonexistent-folder/x.f32 --from 1 --to 2", "/nonexistent-folder/x.f32"},
        {"--raw x.f32 --from 5 --to 2", "--from"},
        {"--raw x.f32 --from 1 --to 9999", "--from"},
        {"", "usage"},
        {"--bogus", "usage"},
    };
    for (const Case& c : cases) {
        RunResult result = run(words(c.arguments));
        EXPECT_EQ(result.status, 1) << c.arguments;
        EXPECT_NE(result.output.find(c.mentions), std::string::npos) << c.arguments << ": " << result.output;
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    }
}

// scripts/sanitize.sh visits every scene through this list: start, end and name, one a line.
TEST(MusicGenerator, ListsTheScenesOfTheTimeline)
{
    ASSERT_FALSE(generatorPath().empty()) << "make_music_path.txt missing: configure the build";
    RunResult listed = run({"--list-scenes"});
    ASSERT_EQ(listed.status, 0) << listed.output;
    std::istringstream lines(listed.output);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ASSERT_LT(count, SCENE_COUNT) << line;
        const SceneBounds& scene = SCENE_BOUNDS[count];
        std::istringstream words(line);
        double start = -1, end = -1;
        std::string name;
        words >> start >> end;
        std::getline(words >> std::ws, name);
        EXPECT_EQ(start, scene.start) << line;
        EXPECT_EQ(end, scene.end) << line;
        EXPECT_EQ(name, scene.name) << line;
        ++count;
    }
    EXPECT_EQ(count, SCENE_COUNT);
}

}  // namespace
