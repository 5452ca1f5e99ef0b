/*
 * Turns argv into a CommandLine and writes the --help text, both from the rows of OPTION_TABLE.
 * parseCommandLine finds an argument's row, reads the kind of value it calls for, checks it and
 * only then hands it to the row's setter; rules that involve several options wait until the whole
 * line has been read. usageText walks the same rows for the synopsis and again for the option
 * list, so a row's place in the table also fixes its place in the help.
 */
#include "program/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

const char* const USAGE_HINT = "Try 'sablewind --help'.";

namespace {

// The runs that draw frames offline, of which one command line names at most one.
constexpr unsigned OFFLINE_RUNS = FOR_CAPTURE | FOR_VIDEO | FOR_DIGEST | FOR_CHAPTERS;
// The exact value doubles as a mark: appendSynopsis skips a row whose runs equal this mask, which
// keeps --data out of the synopsis. Another option given the same runs would vanish from there
// too, though not from the option list.
constexpr unsigned RENDERING_RUNS = FOR_LIVE | FOR_CAPTURE | FOR_VIDEO | FOR_DIGEST;

bool isDisplayDepth(double bits)
{
    return bits == 16 || bits == 24 || bits == 32;
}

// Each option: its name (and alias), argument, the runs it belongs to and the run it asks for,
// its value, what a usage error says it needs and the range of a number; what it sets; --help's
// text for it.
// clang-format off
const OptionSpec OPTION_TABLE[] = {
    {"--window", nullptr, nullptr, FOR_LIVE, RUN_LIVE, VALUE_NONE, nullptr, {}, nullptr,
     [](CommandLine& out, const char*, double) { out.windowed = true; },
     "start in a resizable window instead of full screen"},
    {"--start", nullptr, "S", FOR_LIVE, RUN_LIVE, VALUE_NUMBER,
     "a number of seconds", {0, TIMELINE_END_SECONDS, false, true, true}, nullptr,
     [](CommandLine& out, const char*, double seconds) { out.startSeconds = seconds; },
     "start live play at S seconds, as if sought there with the keys"},
    {"--display", nullptr, "N", FOR_LIVE, RUN_LIVE, VALUE_NUMBER,
     "a display number (0 is the primary one)", {0, 255, true, false, false}, nullptr,
     [](CommandLine& out, const char*, double number) { out.monitor = int(number); out.monitorGiven = true; },
     "full screen on display N (0, the default, is the primary one)"},
    {"--smooth", nullptr, nullptr, FOR_LIVE, RUN_LIVE, VALUE_NONE, nullptr, {}, nullptr,
     [](CommandLine& out, const char*, double) { out.smooth = true; },
     "filter the scaled picture linearly instead of keeping sharp pixels"},
    {"--no-vsync", nullptr, nullptr, FOR_LIVE, RUN_LIVE, VALUE_NONE, nullptr, {}, nullptr,
     [](CommandLine& out, const char*, double) { out.vsync = false; },
     "draw as fast as possible instead of one frame per display refresh"},
    {"--bits", nullptr, "N", FOR_LIVE, RUN_LIVE, VALUE_NUMBER,
     "16, 24 or 32", {16, 32, true, false, false}, isDisplayDepth,
     [](CommandLine& out, const char*, double bits) { out.displayBits = int(bits); },
     "try only the 16-, 24- or 32-bit display mode"},
    {"--audio-delay", nullptr, "MS", FOR_LIVE, RUN_LIVE, VALUE_NUMBER,
     "a whole number of milliseconds", {-1000, 1000, true, false, true}, nullptr,
     [](CommandLine& out, const char*, double ms) { out.audioDelayMs = int(ms); },
     "shift the picture against the sound by MS milliseconds (positive: picture later)"},
    {"--capture", nullptr, "DIR", FOR_CAPTURE, RUN_CAPTURE, VALUE_TEXT, "a folder", {}, nullptr,
     [](CommandLine& out, const char* folder, double) { out.target = folder; },
     "write every frame as DIR/frame_000000.png ... (no display, no sound)"},
    {"--video", nullptr, "FILE", FOR_VIDEO, RUN_VIDEO, VALUE_TEXT, "a file name", {}, nullptr,
     [](CommandLine& out, const char* file, double) { out.target = file; },
     "write the frames and the music into a video file through ffmpeg:\n"
     ".mp4  H.264 and AAC, with a chapter per scene\n"
     ".mkv  lossless archive (FFV1 RGB, FLAC), with a chapter per scene\n"
     ".gif, .webp  a short clip of the picture alone, no sound\n"
     "other names get ffmpeg's choice for that container"},
    {"--size", nullptr, "WxH", FOR_CAPTURE | FOR_VIDEO, RUN_LIVE, VALUE_SIZE,
     "WIDTHxHEIGHT, 1080p or 2160p", {}, nullptr, nullptr,  // parseExportSize sets it
     "frame size of --video or --capture, or 1080p, 2160p: the 320x200\n"
     "picture scaled by the largest whole factor that fits, centred on\n"
     "black (clips: without the black); default 640x480 as shown live"},
    {"--digest", nullptr, nullptr, FOR_DIGEST, RUN_DIGEST, VALUE_NONE, nullptr, {}, nullptr, nullptr,
     "print each frame's number, time and SHA-256 of its R,G,B bytes"},
    {"--chapters", nullptr, nullptr, FOR_CHAPTERS, RUN_CHAPTERS, VALUE_NONE, nullptr, {}, nullptr, nullptr,
     "print the scenes of the span as \"m:ss name\" lines"},
    {"--fps", nullptr, "N", FOR_CAPTURE | FOR_VIDEO | FOR_DIGEST, RUN_LIVE, VALUE_NUMBER,
     "a whole number", {1, 1000, true, false, true}, nullptr,
     [](CommandLine& out, const char*, double fps) { out.fps = int(fps); },
     "frames per second of the capture, video or digest (default 60)"},
    {"--from", nullptr, "S", OFFLINE_RUNS, RUN_LIVE, VALUE_NUMBER,
     "a number of seconds", {-3600, 36000, false, false, true}, nullptr,
     [](CommandLine& out, const char*, double seconds) { out.from = seconds; },
     "first second to render (default 0)"},
    {"--to", nullptr, "S", OFFLINE_RUNS, RUN_LIVE, VALUE_NUMBER,
     "a number of seconds", {-3600, 36000, false, false, true}, nullptr,
     [](CommandLine& out, const char*, double seconds) { out.to = seconds; },
     "render while the time is below S (default 290)"},
    {"--force", nullptr, nullptr, FOR_VIDEO, RUN_LIVE, VALUE_NONE, nullptr, {}, nullptr,
     [](CommandLine& out, const char*, double) { out.force = true; },
     "let --video replace an existing file"},
    {"--data", nullptr, "DIR", RENDERING_RUNS, RUN_LIVE, VALUE_TEXT, "a folder", {}, nullptr,
     [](CommandLine& out, const char* folder, double) { out.dataFolder = folder; },
     "read data/ and tolmefixed.ogg from DIR"},
    {"--version", nullptr, nullptr, 0, RUN_LIVE, VALUE_NONE, nullptr, {}, nullptr,
     [](CommandLine& out, const char*, double) { out.version = true; },
     "print the version"},
    {"--help", "-h", nullptr, 0, RUN_HELP, VALUE_NONE, nullptr, {}, nullptr, nullptr,
     "show this text"},
};
// clang-format on

// A number as the table writes it: 290, -3600.
std::string numberText(double number)
{
    char text[32];
    // %g drops trailing zeros and keeps six significant digits: 36000 prints in full, but a limit
    // of 1000000 would read 1e+06.
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

// What a usage error says the option needs: "a whole number from 1 to 1000".
std::string needsText(const OptionSpec& option)
{
    std::string text = std::string(option.name) + " needs " + option.needs;
    const NumberRange& range = option.range;
    // Only rows marked as said get their limits added, as in "--fps needs a whole number from 1 to
    // 1000"; --bits already lists its values in needs.
    if (option.value == VALUE_NUMBER && range.said)
        text += " from " + numberText(range.low) + " to " + (range.belowHigh ? "below " : "") + numberText(range.high);
    return text;
}

// The whole text must be one number: for 12x strtod stops at the x and the text is refused.
// Hexadecimal such as 0x10 does pass, as strtod reads it.
bool parseNumber(const char* text, double& value)
{
    if (!text || !*text)
        return false;
    // strtod sets errno on overflow but does not clear it, so a value left by an earlier call
    // would make a good number look out of range.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text, &end);
    // strtod reads inf and nan without an error, so isfinite has to keep them out; nan would pass
    // the limit comparisons in inRange, which are false for it.
    return errno == 0 && end && *end == '\0' && std::isfinite(value);
}

// Setters that store an int cast straight from double, which is undefined when the value does not
// fit. This check runs before them, so a row with such a setter needs limits within int.
bool inRange(const OptionSpec& option, double value)
{
    const NumberRange& range = option.range;
    if (range.whole && value != std::floor(value))
        return false;
    if (value < range.low || value > range.high || (range.belowHigh && value >= range.high))
        return false;
    // The row's own rule comes last: --bits 20 is whole and lies between 16 and 32, yet
    // isDisplayDepth refuses it.
    return !option.accepts || option.accepts(value);
}

// Matches the whole argument, so neither --fps=30 nor a shortened --fp finds a row.
const OptionSpec* findOption(const std::string& argument)
{
    for (const OptionSpec& option : OPTION_TABLE)
        if (argument == option.name || (option.alias && argument == option.alias))
            return &option;
    return nullptr;
}

// "  --start S      " then the help's lines, the later ones under the first.
void appendHelpLines(std::string& text, const OptionSpec& option)
{
    constexpr size_t HELP_COLUMN = 17;
    std::string left = std::string("  ") + option.name + (option.argument ? std::string(" ") + option.argument : "");
    // Pads to the column but leaves at least one space after a long name: "  --start S" has 11
    // characters and grows to 17, while "  --audio-delay MS" has 18 and grows to 19, so its help
    // starts two columns further right.
    left.resize(std::max(left.size() + 1, HELP_COLUMN), ' ');
    text += left;
    for (const char* c = option.help; *c != '\0'; ++c) {
        text += *c;
        if (*c == '\n')
            text += std::string(HELP_COLUMN, ' ');
    }
    text += '\n';
}

// "sablewind --capture DIR [--size WxH] ...": the option that chooses the run, then the others
// of that run, wrapped under the first.
void appendSynopsis(std::string& text, RunMode run)
{
    constexpr size_t WIDTH = 90;
    const std::string indent = "       sablewind";
    // Only the first call finds text empty and gets the "usage:" prefix, so usageText must write
    // nothing before it.
    std::string line = (text.empty() ? "usage: sablewind" : indent);
    std::string words;
    // Rows are taken in table order, so the row that chooses a run has to stand before that run's
    // other rows for its option to come first.
    for (const OptionSpec& option : OPTION_TABLE) {
        if (!(option.runs & (1u << run)) || option.runs == RENDERING_RUNS)
            continue;
        const std::string shown =
            std::string(option.name) + (option.argument ? std::string(" ") + option.argument : "");
        // Brackets mark what may be left out. RUN_LIVE in chooses means that the option asks for
        // no run, hence the second test: without it, live's options would match and lose their
        // brackets.
        const std::string word = option.chooses == run && run != RUN_LIVE ? shown : "[" + shown + "]";
        if (line.size() + 1 + word.size() > WIDTH) {
            text += line + "\n";
            line = std::string(indent.size(), ' ');
        }
        line += " " + word;
    }
    text += line + "\n";
}

}  // namespace

const OptionSpec* const OPTIONS = OPTION_TABLE;
const int OPTION_COUNT = static_cast<int>(sizeof OPTION_TABLE / sizeof OPTION_TABLE[0]);

std::string usageText()
{
    std::string text;
    for (RunMode run : {RUN_LIVE, RUN_CAPTURE, RUN_VIDEO, RUN_DIGEST, RUN_CHAPTERS})
        appendSynopsis(text, run);
    // Written by hand, because the --version row belongs to no run and appendSynopsis passes over
    // it.
    text += "       sablewind --version\n"
            "\n"
            "The data (data/ and tolmefixed.ogg) is looked for in the --data folder, the working\n"
            "directory, the program's folder, ../share/sablewind beside it, then the installed one.\n";
    for (const OptionSpec& option : OPTION_TABLE)
        appendHelpLines(text, option);
    text += "Keys: Esc quits, Left/Right seek 6 s, 1 jumps 30 s, F5 switches the dune fog,\n"
            "      Alt+Enter switches between full screen and a window. Other keys do nothing.\n";
    return text;
}

std::string quoteArgument(const char* text)
{
    // Long enough for any real path or value, short enough to keep the message on one line.
    constexpr size_t SHOWN_CHARACTERS = 60;
    std::string quoted = "'";
    size_t shown = 0;
    for (const char* c = text; *c != '\0'; ++c, ++shown) {
        // Tested before the character is added: 60 characters appear in full and a 61st turns into
        // the dots. Characters of the input are counted, so an escape such as \x1B uses up one,
        // not four.
        if (shown == SHOWN_CHARACTERS) {
            quoted += "...";
            break;
        }
        // Where char is signed, bytes above 0x7F are negative and would count as below 0x20; as
        // unsigned, the bytes of UTF-8 names go through unescaped.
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

// Reads left to right, so --fps 30 --fps 60 gives 60. After a false return, out keeps whatever was
// set before the error.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string* error)
{
    auto fail = [&](const std::string& message) {
        if (error)
            *error = message;
        return false;
    };
    out = CommandLine();
    unsigned given = 0;  // the runs of the options given, --size's alone
    for (int i = 1; i < argc; ++i) {
        const OptionSpec* option = findOption(argv[i]);
        if (!option)
            return fail("unknown argument " + quoteArgument(argv[i]));
        // The next argument is taken as the value whatever it looks like, which lets --from -5
        // work; the increment makes the loop pass over it. Null means that the line ended first.
        const char* text = option->value != VALUE_NONE && i + 1 < argc ? argv[++i] : nullptr;
        // What follows a value's message: the value given, or that there was none.
        const std::string shown = text ? ", not " + quoteArgument(text) : std::string(", and none was given");
        double number = 0;
        std::string reason;
        switch (option->value) {
        case VALUE_NONE: break;
        case VALUE_TEXT:
            if (!text || !*text)
                return fail(std::string(option->name) + " needs " + option->needs);
            break;
        case VALUE_NUMBER:
            if (!parseNumber(text, number) || !inRange(*option, number))
                return fail(needsText(*option) + shown);
            break;
        case VALUE_SIZE:
            // reason is filled only if parseExportSize ran, so a missing value falls back on
            // needs. For 100x100 the message reads: --size must be at least 320x200, the picture's
            // own size, not '100x100'.
            if (!text || !parseExportSize(text, &out.size, &reason))
                return fail(std::string(option->name) + " " + (text ? reason : "needs " + std::string(option->needs)) +
                            shown);
            // Only noted here, since --size may stand before the option that chooses the run.
            given |= option->runs;
            break;
        }
        if (option->chooses != RUN_LIVE && option->chooses != RUN_HELP) {
            // A mode that is already offline means a second such option, even the same one again:
            // --digest --digest is refused.
            if ((1u << out.mode) & OFFLINE_RUNS)
                return fail("give only one of --capture, --video, --digest and --chapters");
            out.mode = option->chooses;
        }
        if (option->chooses == RUN_HELP)
            out.mode = RUN_HELP;
        // Reached only with a checked value. Rows without a setter, such as --size and --digest,
        // took effect above.
        if (option->set)
            option->set(out, text, number);
    }
    // --from and --to may come in either order or be left at their defaults, so they are compared
    // only now. Equal times are refused too: rendering runs while the time is below --to, so the
    // span would be empty.
    if (out.mode != RUN_HELP && !out.version && out.to <= out.from && ((1u << out.mode) & OFFLINE_RUNS))
        return fail("--to must be later than --from");
    // --digest hashes the screen as shown; live play has a window of its own.
    if (out.mode != RUN_HELP && given != 0 && !((1u << out.mode) & given))
        return fail("--size applies only to --capture and --video");
    return true;
}
