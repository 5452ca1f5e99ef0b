/*
 * Cuts the table of scene times to an exported span, then formats the resulting list as readable
 * lines or as ffmetadata text. Chapters keep the table's order and borrow its name pointers.
 */
#include "program/scene_chapters.h"

#include "scenes/scene_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::vector<Chapter> chaptersForSpan(double from, double to)
{
    std::vector<Chapter> chapters;
    for (int i = 0; i < SCENE_COUNT; ++i) {
        const SceneBounds& scene = SCENE_BOUNDS[i];
        const bool first = i == 0, last = i + 1 == SCENE_COUNT;
        // A scene that only touches the span is left out: one from 10 to 20 has no part in 20 to
        // 30. The first scene is open towards earlier times and the last towards later ones.
        if ((!last && scene.end <= from) || (!first && scene.start >= to))
            continue;
        const double start = first ? from : std::max(scene.start, from);
        const double end = last ? to : std::min(scene.end, to);
        // For a span from 15 to 30, a middle scene from 10 to 20 becomes a chapter from 0 to 5.
        chapters.push_back(Chapter{std::max(0.0, start - from), end - from, scene.name});
    }
    return chapters;
}

std::string chapterLines(const std::vector<Chapter>& chapters)
{
    std::string lines;
    for (const Chapter& chapter : chapters) {
        // 75.9 s becomes 75 and prints as 1:15.
        const long seconds = static_cast<long>(std::floor(chapter.start));
        char time[32];
        std::snprintf(time, sizeof time, "%ld:%02ld ", seconds / 60, seconds % 60);
        lines += time;
        lines += chapter.name;
        lines += '\n';
    }
    return lines;
}

std::string chapterMetadata(const std::vector<Chapter>& chapters)
{
    std::string text = ";FFMETADATA1\n";
    for (const Chapter& chapter : chapters) {
        // Times are rounded to whole milliseconds here: 12.3456 s is written as 12346.
        char times[96];
        std::snprintf(times, sizeof times,
                      "[CHAPTER]\nTIMEBASE=1/1000\nSTART=%lld\nEND=%lld\ntitle=", std::llround(chapter.start * 1000),
                      std::llround(chapter.end * 1000));
        text += times;
        // ffmetadata's special characters are escaped with a backslash.
        for (const char* c = chapter.name; *c; ++c) {
            if (*c == '=' || *c == ';' || *c == '#' || *c == '\\' || *c == '\n')
                text += '\\';
            text += *c;
        }
        text += '\n';
    }
    return text;
}
