// Exports for sharing and keeping, as a user runs them: --size and its usage errors, the
// lossless archive decoded against --digest, chapters read back with ffprobe, a 1080p frame
// against the captured frame scaled, clips' sizes and frame counts, and --chapters' lines.
#include "platform/posix/child_process.h"
#include "core/frame_geometry.h"
#include "media_tools.h"
#include "run_program.h"
#include "test_sha256.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Every frame of a file, decoded by ffmpeg to 8-bit R, G, B, one after another.
std::string decodedFrames(const fs::path& file, const std::string& filter = "")
{
    // The `file:` prefix makes ffmpeg take the rest as a plain path, whatever characters it holds.
    // `-nostdin` keeps it from reading the test's own input.
    std::vector<std::string> argv = {"ffmpeg", "-v", "error", "-nostdin", "-i", "file:" + file.string()};
    // The filter is passed on as written, so a comma inside an expression needs a backslash, as in
    // `select=eq(n\,0)`: ffmpeg splits a filter chain at bare commas.
    if (!filter.empty())
        argv.insert(argv.end(), {"-vf", filter});
    // Raw rgb24 has no headers and no row padding, so frame n starts at byte n × width × height ×
    // 3. The comparisons below rely on that.
    argv.insert(argv.end(), {"-f", "rawvideo", "-pix_fmt", "rgb24", "pipe:1"});
    return commandOutput(argv);
}

std::vector<std::string> withSpan(std::vector<std::string> arguments, const std::vector<std::string>& span)
{
    // `arguments` is the function's own copy, so a test can append one span to two commands and
    // know that both runs cover the same times at the same rate.
    arguments.insert(arguments.end(), span.begin(), span.end());
    return arguments;
}

TEST(SharingExport, BadSizesAreUsageErrors)
{
    // Odd numbers (319, 1921, 1079), text that is not a full width and height, a very large size
    // and an empty value.
    for (const char* size : {"319x200", "1921x1080", "1920x1079", "big", "1920x", "8000x8000", ""}) {
        // The folder does not exist, but status 2 has to come from reading the options: an export
        // that gets as far as a missing folder ends with status 1.
        ProgramResult run = runPresentation({"--video", "/nonexistent/never.mp4", "--size", size});
        EXPECT_EQ(run.exitStatus, 2) << size << ": " << run.errorText;
        EXPECT_NE(run.errorText.find("--size"), std::string::npos) << run.errorText;
    }
    // Here `--size` is the last word, so it has no value at all, unlike the empty value in the
    // list above.
    ProgramResult missing = runPresentation({"--capture", "/nonexistent/never", "--size"});
    EXPECT_EQ(missing.exitStatus, 2) << missing.errorText;
    // 1080p is a valid size elsewhere in these tests, so only its use together with `--digest` can
    // be what is refused.
    ProgramResult digest = runPresentation({"--digest", "--size", "1080p"});
    EXPECT_EQ(digest.exitStatus, 2) << "the digest is of the screen as shown";
}

// Decoding the .mkv gives, frame for frame, the bytes --digest hashes: nothing lost anywhere.
TEST(SharingExport, TheArchiveDecodesToTheDigestsFrames)
{
    const fs::path folder = makeTemporaryFolder("sablewind-archive");
    const fs::path file = folder / "keep.mkv";
    // Across a scene change and the music, at a rate that keeps the test short.
    const std::vector<std::string> span = {"--fps", "20", "--from", "81", "--to", "83"};
    ProgramResult run = runPresentation(withSpan({"--video", file.string()}, span));
    ASSERT_EQ(run.exitStatus, 0) << run.errorText;
    ProgramResult digest = runPresentation(withSpan({"--digest"}, span));
    ASSERT_EQ(digest.exitStatus, 0) << digest.errorText;

    // ffprobe prints fields in its own order, not the order asked for, so the pixel format comes
    // last. bgr0 keeps 8 bits of each colour for every pixel; 4:2:0 chroma could not give the
    // digest's bytes back.
    EXPECT_EQ(probeMedia(file, "-select_streams v:0 -show_entries stream=codec_name,pix_fmt,width,height"),
              "ffv1,640,480,bgr0");
    EXPECT_EQ(probeMedia(file, "-select_streams a:0 -show_entries stream=codec_name"), "flac");
    const std::string frames = decodedFrames(file);
    // Starting with a size_t makes the whole product a size_t: 640 × 480 × 3 = 921600 bytes.
    const size_t frameBytes = size_t{SCREEN_WIDTH} * SCREEN_HEIGHT * 3;
    std::istringstream lines(digest.outputText);
    size_t n = 0;
    // Each digest line is three words: index, time and hash. The loop ends at the first incomplete
    // triple, so n counts whole lines only.
    for (std::string index, time, expected; lines >> index >> time >> expected; ++n) {
        // This has to stop the test before the hash below reads past the end of the decoded bytes.
        ASSERT_LE((n + 1) * frameBytes, frames.size()) << "the archive has only " << n << " frames";
        EXPECT_EQ(sha256Hex(frames.data() + n * frameBytes, frameBytes), expected) << "frame " << n;
    }
    // 2 s at 20 frames/s, the end excluded. Without this count an empty digest and an empty
    // archive would agree.
    EXPECT_EQ(n, 40u);
    EXPECT_EQ(frames.size(), n * frameBytes) << "the archive has more frames than the digest";
    fs::remove_all(folder);
}

TEST(SharingExport, ChaptersReadBackFromMp4AndMkv)
{
    const fs::path folder = makeTemporaryFolder("sablewind-chapters");
    for (const char* name : {"chapters.mp4", "chapters.mkv"}) {
        SCOPED_TRACE(name);
        const fs::path file = folder / name;
        ProgramResult run = runPresentation({"--video", file.string(), "--fps", "10", "--from", "81", "--to", "83"});
        ASSERT_EQ(run.exitStatus, 0) << run.errorText;
        // Times count from the start of the span: the cubes begin at 82.1 s, so 82.1 − 81 = 1.1,
        // and the last chapter is cut at 83 − 81 = 2.
        EXPECT_EQ(probeMedia(file, "-show_entries chapter=start_time,end_time:chapter_tags=title"),
                  "0.000000,1.100000,dunes\n1.100000,2.000000,cubes");
    }
    ProgramResult lines = runPresentation({"--chapters", "--from", "81", "--to", "83"});
    EXPECT_EQ(lines.exitStatus, 0);
    // The printed lines keep whole seconds, rounded down, so 1.1 s shows as 0:01.
    EXPECT_EQ(lines.outputText, "0:00 dunes\n0:01 cubes\n");
    fs::remove_all(folder);
}

// The 1080p file's frames are the captured 640 × 480 frames' picture in 5 × 5 squares, centred
// on black, within what H.264 at crf 18 changes. A picture moved by a pixel, squares of the
// wrong size or stretched, or frames out of step all show as large differences on this
// detailed scene.
TEST(SharingExport, A1080pFrameIsTheCapturedFrameScaled)
{
    const fs::path folder = makeTemporaryFolder("sablewind-1080p");
    const fs::path file = folder / "share.mp4";
    // 0.3 s at 10 frames/s is three frames, numbered 0 to 2.
    const std::vector<std::string> span = {"--fps", "10", "--from", "201", "--to", "201.3"};
    ProgramResult encoded = runPresentation(withSpan({"--video", file.string(), "--size", "1080p"}, span));
    ASSERT_EQ(encoded.exitStatus, 0) << encoded.errorText;
    // Captured without `--size`, so these frames stay 640 × 480 and serve as the reference.
    ProgramResult captured = runPresentation(withSpan({"--capture", (folder / "frames").string()}, span));
    ASSERT_EQ(captured.exitStatus, 0) << captured.errorText;

    EXPECT_EQ(probeMedia(file, "-select_streams v:0 -show_entries stream=codec_name,profile,width,height,pix_fmt"),
              "h264,High,1920,1080,yuv420p");
    EXPECT_EQ(probeMedia(file, "-select_streams a:0 -show_entries stream=codec_name,sample_rate"), "aac,48000");
    const std::string video = decodedFrames(file);
    const size_t frameBytes = size_t{1920} * 1080 * 3;
    ASSERT_EQ(video.size(), 3 * frameBytes);
    // Frame 0 is left out, as in the mp4 comparison of the video export tests, because its
    // enlargement is not yet complete.
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", n);
        // The PNG goes through the same decoder, so both sides have the same R, G, B byte layout.
        const std::string screen = decodedFrames(folder / "frames" / name);
        ASSERT_EQ(screen.size(), size_t{SCREEN_WIDTH} * SCREEN_HEIGHT * 3);
        // Read as unsigned because plain char may be signed, which would turn a level of 200 into
        // −56.
        const unsigned char* got = reinterpret_cast<const unsigned char*>(video.data()) + n * frameBytes;
        double pictureDifference = 0, barLevel = 0;
        long picturePixels = 0, barPixels = 0;
        for (int y = 0; y < 1080; ++y)
            for (int x = 0; x < 1920; ++x) {
                const unsigned char* pixel = got + (size_t(y) * 1920 + size_t(x)) * 3;
                // The picture is 320 × 5 = 1600 by 200 × 5 = 1000, which leaves bars of (1920 −
                // 1600) / 2 = 160 columns and (1080 − 1000) / 2 = 40 rows on each side.
                const int px = x - 160, py = y - 40;
                if (px < 0 || py < 0 || px >= 1600 || py >= 1000) {
                    barLevel += pixel[0] + pixel[1] + pixel[2];
                    ++barPixels;
                    continue;
                }
                // Picture pixel (px / 5, py / 5) is screen pixel (2 px / 5, 40 + 2 py / 5).
                const size_t at = (size_t(40 + 2 * (py / 5)) * SCREEN_WIDTH + size_t(2 * (px / 5))) * 3;
                // The division by 5 comes before the doubling, so all of a 5 × 5 square maps to
                // one screen pixel. For x = 1000, y = 500: px = 840, py = 460, picture pixel (168,
                // 92), screen pixel (336, 224).
                for (int c = 0; c < 3; ++c)
                    pictureDifference += std::abs(int(pixel[c]) - int(static_cast<unsigned char>(screen[at + c])));
                ++picturePixels;
            }
        // Both sums run over three channels, hence the 3.0: the limits are in levels of 0 to 255
        // per channel.
        EXPECT_LT(pictureDifference / (3.0 * picturePixels), 4.0) << "mean difference in the picture";
        EXPECT_LT(barLevel / (3.0 * barPixels), 1.0) << "the bars are black";
    }
    fs::remove_all(folder);
}

// Width and height from a WebP file's VP8X header, and its number of animation frames.
void readWebp(const fs::path& file, int* width, int* height, int* frames)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    *width = *height = *frames = 0;
    // 30 bytes are the 12-byte RIFF header, an 8-byte chunk header and the 10 bytes of a VP8X
    // chunk. Any other file leaves all three results at 0, which fails the caller's checks.
    if (bytes.size() < 30 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WEBP") != 0)
        return;
    // Going through unsigned char first avoids sign extension: a byte 0xFF must become 255, not
    // 4294967295.
    auto byteAt = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
    // Walks the chunks after the RIFF header, as long as a whole tag and length can still be read.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string tag = bytes.substr(at, 4);
        const size_t length = byteAt(at + 4) | byteAt(at + 5) << 8 | byteAt(at + 6) << 16 | byteAt(at + 7) << 24;
        // The data starts at offset 8 with four bytes of flags, then width − 1 and height − 1 in
        // three little-endian bytes each. A width of 1600 is stored as 1599, bytes 3F 06 00.
        if (tag == "VP8X" && at + 18 <= bytes.size()) {
            *width = 1 + static_cast<int>(byteAt(at + 12) | byteAt(at + 13) << 8 | byteAt(at + 14) << 16);
            *height = 1 + static_cast<int>(byteAt(at + 15) | byteAt(at + 16) << 8 | byteAt(at + 17) << 16);
        }
        if (tag == "ANMF")
            ++*frames;
        // Chunks are padded to an even length, so one of 11 bytes moves on by 8 + 11 + 1 = 20.
        // Skipping the padding would misread every later tag.
        at += 8 + length + (length & 1);
    }
}

TEST(SharingExport, ClipsHaveThePicturesSizeAndTheirFrames)
{
    const fs::path folder = makeTemporaryFolder("sablewind-clips");
    // GIF at the picture's own size: 60 frames/s becomes 50 (whole hundredths of a second).
    const fs::path gif = folder / "clip.gif";
    ProgramResult gifRun = runPresentation({"--video", gif.string(), "--from", "201", "--to", "202"});
    ASSERT_EQ(gifRun.exitStatus, 0) << gifRun.errorText;
    EXPECT_NE(gifRun.errorText.find("50 frames/s"), std::string::npos) << gifRun.errorText;
    EXPECT_EQ(probeMedia(gif, "-select_streams v:0 -show_entries stream=codec_name,width,height"), "gif,320,200");
    // `-count_frames` makes ffprobe decode and count the frames instead of relying on what the
    // file declares.
    EXPECT_EQ(probeMedia(gif, "-count_frames -select_streams v:0 -show_entries stream=nb_read_frames"), "50");
    // Its frames decode at the picture's size: no bars around it.
    const std::string first = decodedFrames(gif, "select=eq(n\\,0)");
    // Exactly one frame of 320 × 200 fits this size; bars or a second frame would make it larger.
    ASSERT_EQ(first.size(), size_t{320} * 200 * 3);

    // WebP scaled to fit 1080p: 1600 × 1000, no bars.
    const fs::path webp = folder / "clip.webp";
    // Five is the largest whole factor that fits: six would need 1200 rows. Half a second at 10
    // frames/s gives five frames.
    ProgramResult webpRun =
        runPresentation({"--video", webp.string(), "--size", "1080p", "--fps", "10", "--from", "201", "--to", "201.5"});
    ASSERT_EQ(webpRun.exitStatus, 0) << webpRun.errorText;
    int width = 0, height = 0, frames = 0;
    readWebp(webp, &width, &height, &frames);
    EXPECT_EQ(width, 1600);
    EXPECT_EQ(height, 1000);
    EXPECT_EQ(frames, 5);

    // Long clips get a warning, and still get written.
    const fs::path longClip = folder / "long.gif";
    // One frame a second keeps a 31-second clip down to 31 frames.
    ProgramResult longRun = runPresentation({"--video", longClip.string(), "--fps", "1", "--from", "0", "--to", "31"});
    EXPECT_EQ(longRun.exitStatus, 0) << longRun.errorText;
    EXPECT_NE(longRun.errorText.find("clips are meant for a few seconds"), std::string::npos) << longRun.errorText;
    EXPECT_EQ(probeMedia(longClip, "-count_frames -select_streams v:0 -show_entries stream=nb_read_frames"), "31");

    // Checked after all three exports. `rfind` from position 0 matches only at the start of the
    // name, so clip.gif gives npos and a name with a leading dot gives 0.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().rfind(".", 0), std::string::npos)
            << "a temporary file was left: " << entry.path();
    fs::remove_all(folder);
}

TEST(SharingExport, AnUnknownContainerIsSaidToGetFfmpegsChoice)
{
    const fs::path folder = makeTemporaryFolder("sablewind-other");
    const fs::path file = folder / "other.avi";
    ProgramResult run = runPresentation({"--video", file.string(), "--fps", "10", "--from", "50", "--to", "50.2"});
    EXPECT_EQ(run.exitStatus, 0) << run.errorText;
    // The run succeeds, so this is a notice on stderr and not an error. The codecs are not
    // checked, since they are ffmpeg's choice.
    EXPECT_NE(run.errorText.find("ffmpeg chooses"), std::string::npos) << run.errorText;
    EXPECT_TRUE(fs::exists(file));
    fs::remove_all(folder);
}

TEST(SharingExport, ACaptureTakesTheSizeToo)
{
    const fs::path folder = makeTemporaryFolder("sablewind-capture-size");
    ProgramResult run = runPresentation(
        {"--capture", folder.string(), "--size", "960x720", "--fps", "10", "--from", "201", "--to", "201.1"});
    ASSERT_EQ(run.exitStatus, 0) << run.errorText;
    // 0.1 s at 10 frames/s is a single frame, and capture files are numbered from 0 wherever the
    // span starts.
    EXPECT_EQ(probeMedia(folder / "frame_000000.png", "-show_entries stream=width,height"), "960,720");
    fs::remove_all(folder);
}

}  // namespace
