#include "program/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* const USAGE_HINT = "Try 'sablewind --help'.";

const char* const USAGE_TEXT =
    "usage: sablewind [--window] [--start S] [--display N] [--smooth] [--no-vsync] [--bits N]\n"
    "                 [--audio-delay MS]\n"
    "       sablewind --capture DIR [--size WxH] [--fps N] [--from S] [--to S]\n"
    "       sablewind --video FILE [--size WxH] [--fps N] [--from S] [--to S] [--force]\n"
    "       sablewind --digest [--fps N] [--from S] [--to S]\n"
    "       sablewind --chapters [--from S] [--to S]\n"
    "       sablewind --version\n"
    "\n"
    "The data (data/ and tolmefixed.ogg) is looked for in the --data folder, the working\n"
    "directory, the program's folder, ../share/sablewind beside it, then the installed one.\n"
    "  --window       start in a resizable window instead of full screen\n"
    "  --start S      start live play at S seconds, as if sought there with the keys\n"
    "  --display N    full screen on display N (0, the default, is the primary one)\n"
    "  --smooth       filter the scaled picture linearly instead of keeping sharp pixels\n"
    "  --no-vsync     draw as fast as possible instead of one frame per display refresh\n"
    "  --bits N       try only the 16-, 24- or 32-bit display mode\n"
    "  --audio-delay MS  the sound reaches you MS milliseconds later than the system\n"
    "                 reports (a TV, a receiver): the picture waits for it; negative\n"
    "                 moves the picture ahead; -1000 to 1000, default 0\n"
    "  --capture DIR  write every frame as DIR/frame_000000.png ... (no display, no sound)\n"
    "  --video FILE   write the frames and the music into a video file through ffmpeg:\n"
    "                 .mp4  H.264 and AAC, with a chapter per scene\n"
    "                 .mkv  lossless archive (FFV1 RGB, FLAC), with a chapter per scene\n"
    "                 .gif, .webp  a short clip of the picture alone, no sound\n"
    "                 other names get ffmpeg's choice for that container\n"
    "  --size WxH     frame size of --video or --capture, or 1080p, 2160p: the 320x200\n"
    "                 picture scaled by the largest whole factor that fits, centred on\n"
    "                 black (clips: without the black); default 640x480 as shown live\n"
    "  --digest       print each frame's number, time and SHA-256 of its R,G,B bytes\n"
    "  --chapters     print the scenes of the span as \"m:ss name\" lines\n"
    "  --fps N        frames per second of the capture, video or digest (default 60)\n"
    "  --from S       first second to render (default 0)\n"
    "  --to S         render while the time is below S (default 290)\n"
    "  --force        let --video replace an existing file\n"
    "  --data DIR     read data/ and tolmefixed.ogg from DIR\n"
    "  --version      print the version\n"
    "  --help         show this text\n"
    "Keys: Esc quits, Left/Right seek 6 s, 1 jumps 30 s, F5 switches the dune fog,\n"
    "      Alt+Enter switches between full screen and a window. Other keys do nothing.\n";

std::string quoteArgument(const char* text)
{
    // Long enough for any real path or value, short enough to keep the message on one line.
    constexpr size_t SHOWN_CHARACTERS = 60;
    std::string quoted = "'";
    size_t shown = 0;
    for (const char* c = text; *c != '\0'; ++c, ++shown) {
        if (shown == SHOWN_CHARACTERS) {
            quoted += "...";
            break;
        }
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '\n') {
            quoted += "\\n";
        } else if (byte == '\t') {
            quoted += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += char(byte);
        }
    }
    return quoted + "'";
}

// A second either way covers every television and wireless headset; more is a typing slip.
constexpr double MAX_AUDIO_DELAY_MS = 1000.0;

static bool parseNumber(const char* text, double& value)
{
    if (!text || !*text)
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text, &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(value);
}

bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string* error)
{
    auto fail = [&](const std::string& message) {
        if (error)
            *error = message;
        return false;
    };
    out = CommandLine();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto needValue = [&]() -> const char* {
            if (i + 1 >= argc)
                return nullptr;
            return argv[++i];
        };
        // What follows a value's message: the value given, or that there was none.
        auto given = [](const char* value) {
            return value ? ", not " + quoteArgument(value) : std::string(", and none was given");
        };
        if (arg == "--help" || arg == "-h") {
            out.mode = RUN_HELP;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--data") {
            const char* value = needValue();
            if (!value || !*value)
                return fail("--data needs a folder");
            out.dataFolder = value;
        } else if (arg == "--window") {
            out.windowed = true;
        } else if (arg == "--smooth") {
            out.smooth = true;
        } else if (arg == "--no-vsync") {
            out.vsync = false;
        } else if (arg == "--start") {
            double value = 0;
            const char* text = needValue();
            if (!parseNumber(text, value) || value < 0 || value >= TIMELINE_END_SECONDS)
                return fail("--start needs a number of seconds from 0 to below 290" + given(text));
            out.startSeconds = value;
        } else if (arg == "--display") {
            double value = 0;
            const char* text = needValue();
            if (!parseNumber(text, value) || value != std::floor(value) || value < 0 || value > 255)
                return fail("--display needs a display number (0 is the primary one)" + given(text));
            out.monitor = static_cast<int>(value);
            out.monitorGiven = true;
        } else if (arg == "--audio-delay") {
            double value = 0;
            const char* text = needValue();
            if (!parseNumber(text, value) || value < -MAX_AUDIO_DELAY_MS || value > MAX_AUDIO_DELAY_MS)
                return fail("--audio-delay needs milliseconds from -1000 to 1000" + given(text));
            out.audioDelayMs = value;
        } else if (arg == "--force") {
            out.force = true;
        } else if (arg == "--digest" || arg == "--chapters") {
            if (out.mode == RUN_CAPTURE || out.mode == RUN_VIDEO || out.mode == RUN_DIGEST || out.mode == RUN_CHAPTERS)
                return fail("give only one of --capture, --video, --digest and --chapters");
            out.mode = arg == "--digest" ? RUN_DIGEST : RUN_CHAPTERS;
        } else if (arg == "--size") {
            const char* text = needValue();
            std::string reason;
            if (!text || !parseExportSize(text, &out.size, &reason))
                return fail("--size " + (text ? reason : std::string("needs WIDTHxHEIGHT, 1080p or 2160p")) +
                            given(text));
        } else if (arg == "--capture" || arg == "--video") {
            const char* value = needValue();
            if (!value || !*value)
                return fail(arg + " needs a " + (arg == "--capture" ? "folder" : "file name"));
            if (out.mode == RUN_CAPTURE || out.mode == RUN_VIDEO || out.mode == RUN_DIGEST || out.mode == RUN_CHAPTERS)
                return fail("give only one of --capture, --video, --digest and --chapters");
            out.mode = arg == "--capture" ? RUN_CAPTURE : RUN_VIDEO;
            out.target = value;
        } else if (arg == "--fps") {
            double value = 0;
            const char* text = needValue();
            if (!parseNumber(text, value) || value != std::floor(value) || value < 1 || value > 1000)
                return fail("--fps needs a whole number from 1 to 1000" + given(text));
            out.fps = static_cast<int>(value);
        } else if (arg == "--from" || arg == "--to") {
            double value = 0;
            const char* text = needValue();
            if (!parseNumber(text, value) || value < -3600 || value > 36000)
                return fail(arg + " needs a number of seconds from -3600 to 36000" + given(text));
            (arg == "--from" ? out.from : out.to) = value;
        } else if (arg == "--bits") {
            double value = 0;
            const char* text = needValue();
            if (!parseNumber(text, value) || (value != 16 && value != 24 && value != 32))
                return fail("--bits needs 16, 24 or 32" + given(text));
            out.displayBits = static_cast<int>(value);
        } else {
            return fail("unknown argument " + quoteArgument(argv[i]));
        }
    }
    if (out.mode != RUN_HELP && !out.version && out.to <= out.from &&
        (out.mode == RUN_CAPTURE || out.mode == RUN_VIDEO || out.mode == RUN_DIGEST || out.mode == RUN_CHAPTERS))
        return fail("--to must be later than --from");
    // --digest hashes the screen as shown; live play has a window of its own.
    if (out.mode != RUN_HELP && out.size.width != 0 && out.mode != RUN_CAPTURE && out.mode != RUN_VIDEO)
        return fail("--size applies only to --capture and --video");
    return true;
}
