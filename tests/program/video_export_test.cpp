// Video export as a user runs it: a real file ffprobe can read, and nothing lost or left behind
// when something goes wrong.
#include "platform/posix/child_process.h"
#include "core/frame_geometry.h"
#include "media_tools.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool onlyFile(const fs::path& folder, const fs::path& expected)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path() != expected)
            return false;
    return true;
}

// Mono float samples at 44.1 kHz of a file's sound, decoded by ffmpeg; `before` are the input
// options (a start and a length).
std::vector<float> decodedSound(const fs::path& file, const std::vector<std::string>& before = {})
{
    std::vector<std::string> argv = {"ffmpeg", "-v", "error", "-nostdin"};
    argv.insert(argv.end(), before.begin(), before.end());
    argv.insert(argv.end(),
                {"-i", "file:" + file.string(), "-vn", "-ac", "1", "-ar", "44100", "-f", "f32le", "pipe:1"});
    const std::string out = commandOutput(argv);
    // Little-endian floats put together byte by byte, so the samples are right on any host.
    std::vector<float> samples(out.size() / 4);
    for (size_t i = 0; i < samples.size(); ++i) {
        uint32_t bits = 0;
        for (int byte = 3; byte >= 0; --byte)
            bits = bits << 8 | static_cast<unsigned char>(out[i * 4 + static_cast<size_t>(byte)]);
        std::memcpy(&samples[i], &bits, 4);
    }
    return samples;
}

// The largest normalised correlation of b with a over shifts of up to 50 ms either way (the
// AAC encoder's delay and its frame padding), over a's first 1.5 s.
double bestCorrelation(const std::vector<float>& a, const std::vector<float>& b)
{
    constexpr int SHIFT = 2205, LENGTH = 66150;
    if (a.size() < size_t(LENGTH) || b.size() < size_t(LENGTH + 2 * SHIFT))
        return -2.0;
    double best = -1.0;
    for (int shift = 0; shift <= 2 * SHIFT; shift += 3) {
        double ab = 0, aa = 0, bb = 0;
        for (int i = 0; i < LENGTH; ++i) {
            const double x = a[size_t(i)], y = b[size_t(i + shift)];
            ab += x * y;
            aa += x * x;
            bb += y * y;
        }
        if (aa > 0 && bb > 0)
            best = std::max(best, ab / std::sqrt(aa * bb));
    }
    return best;
}

TEST(VideoExport, TwoSecondsAtThirtyFramesWithTheirMusic)
{
    const fs::path folder = makeTemporaryFolder("sablewind-video");
    const fs::path file = folder / "greetings.mp4";
    ProgramResult run = runPresentation({"--video", file.string(), "--fps", "30", "--from", "213", "--to", "215"});
    ASSERT_EQ(run.exitStatus, 0) << run.errorText;
    EXPECT_EQ(probeMedia(file, "-select_streams v:0 -show_entries stream=codec_name,width,height,pix_fmt,color_space"),
              "h264,640,480,yuv420p,smpte170m");
    EXPECT_EQ(probeMedia(file, "-count_frames -select_streams v:0 -show_entries stream=nb_read_frames"), "60");
    EXPECT_EQ(probeMedia(file, "-select_streams a:0 -show_entries stream=codec_name"), "aac");
    const double audioSeconds =
        std::atof(probeMedia(file, "-select_streams a:0 -show_entries stream=duration").c_str());
    EXPECT_NEAR(audioSeconds, 2.0, 0.1);

    // The sound is the music of 213–215 s: its waveform follows that stretch of the music file
    // (taken from 50 ms early, so either way of shifting is searched), not the two seconds
    // before it nor the stretch a second later.
    const std::vector<float> sound = decodedSound(file);
    const fs::path music = fs::path(SABLEWIND_RUN_DIR) / "tolmefixed.ogg";
    const auto stretch = [&](double from) {
        return decodedSound(music, {"-ss", std::to_string(from - 0.05), "-t", "1.7"});
    };
    const double same = bestCorrelation(sound, stretch(213.0));
    const double earlier = bestCorrelation(sound, stretch(211.0));
    const double later = bestCorrelation(sound, stretch(214.0));
    std::printf("correlation with the music at 213 s %.3f, at 211 s %.3f, at 214 s %.3f\n", same, earlier, later);
    // The music repeats beat by beat, so a stretch whole beats off still follows it closely; only
    // the right one follows it almost exactly.
    EXPECT_GT(same, 0.95);
    EXPECT_LT(earlier, same - 0.1);
    EXPECT_LT(later, same - 0.1);
    EXPECT_TRUE(onlyFile(folder, file)) << "a temporary file was left behind";
    fs::remove_all(folder);
}

// Frame n of a video or a picture file, decoded by ffmpeg to 8-bit R, G, B.
std::string decodedFrame(const fs::path& file, int n)
{
    char select[32];
    std::snprintf(select, sizeof select, "select=eq(n\\,%d)", n);
    return commandOutput({"ffmpeg", "-v", "error", "-nostdin", "-i", "file:" + file.string(), "-vf", select,
                          "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "pipe:1"});
}

// The encoder is lossy, but its frames are the captured ones: per channel the same mean and a
// small mean difference. Exchanged chroma planes, a wrong matrix or range, or a frame off by
// one would all show on this strongly coloured (blue-green) scene. The first frame is left out:
// its enlargement has written only three pixels of every four, and 4:2:0 chroma cannot keep
// such a pattern's colours apart.
TEST(VideoExport, AnMp4ShowsTheFramesACaptureWrites)
{
    const fs::path folder = makeTemporaryFolder("sablewind-video");
    const fs::path file = folder / "colours.mp4";
    const std::vector<std::string> span = {"--fps", "10", "--from", "201", "--to", "201.3"};
    std::vector<std::string> video = {"--video", file.string()}, capture = {"--capture", (folder / "frames").string()};
    video.insert(video.end(), span.begin(), span.end());
    capture.insert(capture.end(), span.begin(), span.end());
    ProgramResult encoded = runPresentation(video);
    ASSERT_EQ(encoded.exitStatus, 0) << encoded.errorText;
    ProgramResult captured = runPresentation(capture);
    ASSERT_EQ(captured.exitStatus, 0) << captured.errorText;

    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", n);
        const std::string expected = decodedFrame(folder / "frames" / name, 0);
        const std::string got = decodedFrame(file, n);
        ASSERT_EQ(expected.size(), size_t{SCREEN_WIDTH} * SCREEN_HEIGHT * 3);
        ASSERT_EQ(got.size(), expected.size());
        for (int channel = 0; channel < 3; ++channel) {
            double expectedSum = 0, gotSum = 0, differenceSum = 0;
            for (size_t i = static_cast<size_t>(channel); i < got.size(); i += 3) {
                const int e = static_cast<unsigned char>(expected[i]), g = static_cast<unsigned char>(got[i]);
                expectedSum += e;
                gotSum += g;
                differenceSum += std::abs(e - g);
            }
            const double pixels = static_cast<double>(got.size() / 3);
            EXPECT_NEAR(gotSum / pixels, expectedSum / pixels, 2.5) << "mean of channel " << channel;
            EXPECT_LT(differenceSum / pixels, 8.0) << "mean difference in channel " << channel;
        }
    }
    fs::remove_all(folder);
}

TEST(VideoExport, AnExistingFileIsKeptUnlessForced)
{
    const fs::path folder = makeTemporaryFolder("sablewind-video");
    const fs::path file = folder / "keep.mkv";
    std::ofstream(file) << "precious";
    ProgramResult refused =
        runPresentation({"--video", file.string(), "--fps", "10", "--from", "100", "--to", "100.3"});
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(refused.errorText.find("--force"), std::string::npos) << refused.errorText;
    EXPECT_EQ(readAll(file), "precious");

    ProgramResult forced =
        runPresentation({"--video", file.string(), "--fps", "10", "--from", "100", "--to", "100.3", "--force"});
    EXPECT_EQ(forced.exitStatus, 0) << forced.errorText;
    EXPECT_EQ(probeMedia(file, "-count_frames -select_streams v:0 -show_entries stream=nb_read_frames"), "3");
    fs::remove_all(folder);
}

TEST(VideoExport, ANameStartingWithADashIsAFileName)
{
    const std::string name = "-sablewind-test-" + std::to_string(getpid()) + ".mkv";
    const fs::path file = fs::path(SABLEWIND_RUN_DIR) / name;
    ProgramResult run = runPresentation({"--video", name, "--fps", "10", "--from", "50", "--to", "50.2"});
    EXPECT_EQ(run.exitStatus, 0) << run.errorText;
    EXPECT_TRUE(fs::exists(file));
    fs::remove(file);
}

// One progress report: "video frame DONE/TOTAL  t=T s  RATE frames/s  LEFT s left".
struct ProgressReport {
    long done = 0, total = 0;
    double t = 0, rate = 0, left = 0;
};

bool parseProgress(const std::string& text, ProgressReport& report)
{
    return std::sscanf(text.c_str(), "video frame %ld/%ld  t=%lf s  %lf frames/s  %lf s left", &report.done,
                       &report.total, &report.t, &report.rate, &report.left) == 5;
}

// The export says how far it is, how fast it goes and how long is left, and its last report says
// every frame is done. Written to a file, each report is a line of its own; on a terminal they
// overwrite one line, which ends once, with the export.
TEST(VideoExport, ProgressShowsFramesSpeedAndTimeLeftOnOneLine)
{
    const fs::path folder = makeTemporaryFolder("sablewind-video");
    const fs::path file = folder / "progress.mp4";
    // 1.5 s at 30 frames a second: 45 frames, counted here from the span.
    const std::vector<std::string> arguments = {"--video", file.string(), "--fps", "30",
                                                "--from",  "100",         "--to",  "101.5"};
    const ProgramResult run = runPresentation(arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.errorText;
    std::istringstream lines(run.errorText);
    std::vector<ProgressReport> reports;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("sablewind: ", 0) == 0)
            continue;  // a message of ours (where the file went)
        ProgressReport report;
        EXPECT_TRUE(parseProgress(line, report)) << "not a progress report: " << line;
        reports.push_back(report);
    }
    ASSERT_FALSE(reports.empty()) << run.errorText;
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].total, 45);
        EXPECT_GE(reports[i].t, 100.0);
        EXPECT_LT(reports[i].t, 101.5);
        EXPECT_GE(reports[i].rate, 0.0);
        EXPECT_GE(reports[i].left, 0.0);
        if (i > 0) {
            EXPECT_GT(reports[i].done, reports[i - 1].done) << "the reports go forward";
        }
    }
    EXPECT_EQ(reports.back().done, 45);
    EXPECT_GT(reports.back().rate, 0.0);
    EXPECT_EQ(reports.back().left, 0.0);
    fs::remove(file);

    // On a terminal (script(1) gives the program one): the reports share the first line,
    // carriage returns between them, and that line ends after the last.
    std::string command;
    for (const std::string& word : presentationCommand())
        command += "'" + word + "' ";
    for (const std::string& word : arguments)
        command += "'" + word + "' ";
    const std::string shown = commandOutput({"script", "-q", "-e", "-c", command + ">/dev/null", "/dev/null"});
    EXPECT_TRUE(fs::exists(file)) << shown;
    const size_t end = shown.find("\r\n");  // the terminal ends a line with both
    ASSERT_NE(end, std::string::npos) << shown;
    const std::string first = shown.substr(0, end);
    const size_t last = first.rfind('\r');
    ASSERT_NE(last, std::string::npos) << shown;
    ProgressReport report;
    ASSERT_TRUE(parseProgress(first.substr(last + 1), report)) << shown;
    EXPECT_EQ(report.done, 45);
    EXPECT_EQ(report.total, 45);
    fs::remove_all(folder);
}

TEST(VideoExport, FailuresAreOneLineAndLeaveNothing)
{
    const fs::path folder = makeTemporaryFolder("sablewind-video");
    // ffmpeg missing.
    ProgramResult noFfmpeg =
        runPresentation({"--video", (folder / "a.mp4").string(), "--to", "0.2"}, {"PATH=/nonexistent"});
    EXPECT_EQ(noFfmpeg.exitStatus, 1);
    EXPECT_NE(noFfmpeg.errorText.find("ffmpeg"), std::string::npos) << noFfmpeg.errorText;
    // A folder that does not exist.
    ProgramResult noFolder = runPresentation({"--video", (folder / "missing" / "a.mp4").string(), "--to", "0.2"});
    EXPECT_EQ(noFolder.exitStatus, 1);
    // A container ffmpeg does not know.
    ProgramResult badContainer = runPresentation({"--video", (folder / "a.notavideo").string(), "--to", "0.5"});
    EXPECT_NE(badContainer.exitStatus, 0);
    EXPECT_TRUE(fs::is_empty(folder)) << "something was left in " << folder;
    fs::remove_all(folder);
}

TEST(VideoExport, AnInterruptedExportLeavesNoFile)
{
    const fs::path folder = makeTemporaryFolder("sablewind-video");
    const fs::path file = folder / "long.mp4";
    // The progress goes to a file of ours, so the interruption comes once frames are being
    // written, however long a busy machine takes to load the data.
    const fs::path progress = makeTemporaryFolder("sablewind-video-progress") + "/stderr.txt";
    const int progressFile = open(progress.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(progressFile, 0);
    ChildSetup setup;
    setup.workingDirectory = SABLEWIND_RUN_DIR;
    setup.error = progressFile;
    std::vector<std::string> command = presentationCommand();
    command.insert(command.end(), {"--video", file.string(), "--from", "0", "--to", "200"});
    ChildProcess program;
    ASSERT_TRUE(program.start(command, setup));
    close(progressFile);
    bool writing = false;
    for (int waited = 0; waited < 120000 && !writing && program.running(); waited += 100) {
        usleep(100 * 1000);
        std::ifstream text(progress);
        const std::string seen((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
        writing = seen.find("frame") != std::string::npos;
    }
    ASSERT_TRUE(writing) << "the export never reported a frame";
    program.signal(SIGINT);
    EXPECT_EQ(program.wait(), 130);
    EXPECT_TRUE(fs::is_empty(folder)) << "the interrupted export left a file in " << folder;
    fs::remove_all(folder);
    fs::remove_all(progress.parent_path());
}

}  // namespace
