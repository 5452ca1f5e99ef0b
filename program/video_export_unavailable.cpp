// --video where there is no ffmpeg to drive through POSIX pipes (the Windows and web builds).
#include "program/video_export.h"

#include <cstdio>

int runVideoExport(const VideoExportOptions&, OfflineClock&)
{
    std::fprintf(stderr, "sablewind: --video is not available in this build (use --capture)\n");
    return 1;
}
