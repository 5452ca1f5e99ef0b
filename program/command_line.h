// The presentation's command line.
//
//   sablewind                          full screen, live
//   sablewind --window                 in a resizable window
//   sablewind [--start S] [--display N] [--smooth] [--no-vsync] [--audio-delay MS]   live
//   sablewind --capture DIR [--size WxH] [--fps N] [--from S] [--to S]
//   sablewind --video FILE [--size WxH] [--fps N] [--from S] [--to S] [--force]
//   sablewind --digest [--fps N] [--from S] [--to S]
//   sablewind --chapters [--from S] [--to S]
//   sablewind --version
//
// Every option is declared once, in the table of command_line.cpp (its name, argument, range,
// the runs it belongs to and its help line): the parser, --help and the tests that hold the man
// page and the README to it all read that table.
#pragma once
#include "program/export_size.h"
#include "scenes/scene_bounds.h"

#include <string>

enum RunMode { RUN_LIVE, RUN_CAPTURE, RUN_VIDEO, RUN_DIGEST, RUN_CHAPTERS, RUN_HELP };

struct CommandLine {
    RunMode mode = RUN_LIVE;
    bool windowed = false;
    bool force = false;  // --video: overwrite an existing file
    std::string target;  // capture folder or video file
    ExportSize size;     // --size WxH of --capture and --video; 0 × 0 when not given
    int fps = 60;
    double from = 0.0;
    double to = TIMELINE_END_SECONDS;
    int displayBits = 0;        // --bits N: try only this display depth (tests of the fallbacks)
    double startSeconds = 0.0;  // --start S: live play begins as if sought to S
    int monitor = 0;            // --display N: full screen on that display
    bool monitorGiven = false;  // checked against the displays found once video can count them
    bool smooth = false;        // --smooth: linear filtering of the scaled picture
    bool vsync = true;          // --no-vsync: unthrottled frames
    bool version = false;       // --version: print it and stop (after --help's text, if both)
    std::string dataFolder;     // --data DIR: where data/ and the music are; empty: searched for
    int audioDelayMs = 0;       // --audio-delay MS: the picture shown this much later than the sound
};

// The runs an option belongs to, as bits.
enum OptionRuns : unsigned {
    FOR_LIVE = 1u << RUN_LIVE,
    FOR_CAPTURE = 1u << RUN_CAPTURE,
    FOR_VIDEO = 1u << RUN_VIDEO,
    FOR_DIGEST = 1u << RUN_DIGEST,
    FOR_CHAPTERS = 1u << RUN_CHAPTERS,
    FOR_EVERY_RUN = FOR_LIVE | FOR_CAPTURE | FOR_VIDEO | FOR_DIGEST | FOR_CHAPTERS,
};

enum OptionValue {
    VALUE_NONE,    // a switch
    VALUE_TEXT,    // a file or folder name, not empty
    VALUE_NUMBER,  // a number in the option's range
    VALUE_SIZE,    // WxH, 1080p or 2160p (program/export_size.h)
};

// The values a number option takes.
struct NumberRange {
    double low = 0, high = 0;
    bool whole = false;      // no fraction
    bool belowHigh = false;  // high itself is out
    bool said = false;       // the usage error names the range ("from 1 to 1000")
};

struct OptionSpec {
    const char* name;      // "--start"
    const char* alias;     // "-h", or nullptr
    const char* argument;  // "S" in the help text, or nullptr for a switch
    unsigned runs;         // the OptionRuns it belongs to
    RunMode chooses;       // the run the option asks for, or RUN_LIVE when it asks for none
    OptionValue value;
    const char* needs;  // what its usage error says it needs ("a whole number")
    NumberRange range;
    bool (*accepts)(double number);  // a further rule on a number, or nullptr
    void (*set)(CommandLine& out, const char* text, double number);
    const char* help;  // --help's text for it; '\n' starts another line
};

// Every option, in the order --help lists them.
extern const OptionSpec* const OPTIONS;
extern const int OPTION_COUNT;

// Parses argv. Returns false and sets *error to a one-line message on a usage error.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string* error);

// The whole --help text, made from the option table.
std::string usageText();
// What follows every usage error, instead of the whole usage text.
extern const char* const USAGE_HINT;  // "Try 'sablewind --help'."

// An argument as a usage error shows it: in single quotes, cut after 60 characters, control
// characters escaped (\n, \t, \xNN) so that the message stays one readable line.
std::string quoteArgument(const char* text);
