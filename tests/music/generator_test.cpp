// The generator program itself: a stretch rendered twice comes out the same to the bit, and
// bad requests end with a one-line message and a failure status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

std::string generatorPath() {
    std::ifstream file(std::string(SABLEWIND_RUN_DIR) + "/tools/music/make_music_path.txt");
    std::string path;
    std::getline(file, path);
    return path;
}

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

RunResult run(const std::string& arguments) {
    RunResult result;
    std::string command = "'" + generatorPath() + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

std::vector<char> readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string scratchPath(const std::string& name) {
    return std::string(SABLEWIND_RUN_DIR) + "/tools/music/" + name;
}

TEST(MusicGenerator, RendersTheSameStretchIdenticallyTwice) {
    ASSERT_FALSE(generatorPath().empty()) << "make_music_path.txt missing: configure the build";
    // The cube section's first beats: drums, bass, pads, stabs, echoes and the room all play.
    const std::string first = scratchPath("render_a.f32");
    const std::string second = scratchPath("render_b.f32");
    ASSERT_EQ(run("--raw '" + first + "' --from 81.5 --to 84.5").status, 0);
    ASSERT_EQ(run("--raw '" + second + "' --from 81.5 --to 84.5").status, 0);
    std::vector<char> a = readAll(first);
    std::vector<char> b = readAll(second);
    ASSERT_EQ(a.size(), 3u * 44100 * 2 * sizeof(float));
    EXPECT_TRUE(a == b) << "two renders of the same stretch differ";

    // And the stretch is music, not silence.
    std::vector<float> samples(a.size() / sizeof(float));
    std::memcpy(samples.data(), a.data(), a.size());
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    EXPECT_GT(sum / samples.size(), 1e-4);
    std::remove(first.c_str());
    std::remove(second.c_str());
}

TEST(MusicGenerator, ReportsFailuresOnOneLineWithFailureStatus) {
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
        RunResult result = run(c.arguments);
        EXPECT_EQ(result.status, 1) << c.arguments;
        EXPECT_NE(result.output.find(c.mentions), std::string::npos) << c.arguments << ": " << result.output;
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    }
}

}  // namespace
