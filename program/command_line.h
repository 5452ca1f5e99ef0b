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
    double audioDelayMs = 0.0;  // --audio-delay MS: the picture waits MS more for the sound
    bool version = false;       // --version: print it and stop (after --help's text, if both)
    std::string dataFolder;     // --data DIR: where data/ and the music are; empty: searched for
};

// Parses argv. Returns false and sets *error to a one-line message on a usage error.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string* error);

extern const char* const USAGE_TEXT;
// What follows every usage error, instead of the whole usage text.
extern const char* const USAGE_HINT;  // "Try 'sablewind --help'."

// An argument as a usage error shows it: in single quotes, cut after 60 characters, control
// characters escaped (\n, \t, \xNN) so that the message stays one readable line.
std::string quoteArgument(const char* text);
