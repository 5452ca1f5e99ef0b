// Chapters of an exported span: one per scene of the scene bounds table that the span shows,
// with the scene's own name, its times counted from the span's start. Written into .mp4 and
// .mkv files (as an ffmetadata text that ffmpeg reads) and printed by --chapters as lines a
// video description takes as they are.
#pragma once
#include <string>
#include <vector>

struct Chapter {
    double start;  // seconds from the span's start
    double end;
    const char* name;
};

// The scenes that [from, to) shows. The first chapter starts at 0 (times before the opening's
// start run the opening); the last ends at to - from (the last scene has no end of its own).
std::vector<Chapter> chaptersForSpan(double from, double to);

// "m:ss Name" per chapter, each ending in a newline; seconds are truncated.
std::string chapterLines(const std::vector<Chapter>& chapters);

// The chapters as an ffmetadata file, in milliseconds.
std::string chapterMetadata(const std::vector<Chapter>& chapters);
