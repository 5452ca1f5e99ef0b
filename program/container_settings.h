// What each kind of export file gets: how the frames go down the pipe, the frame layout, and
// the codec arguments ffmpeg is given. The file's extension decides.
//
//   .mp4          H.264 and AAC, for playing and sharing; chapters per scene
//   .mkv          the archive: FFV1 in RGB (lossless, every frame decodes to --digest's) and
//                 FLAC; chapters per scene
//   .gif, .webp   short clips of the picture alone, without the black bars, no sound
//   anything else RGB frames and ffmpeg's own choices for that container
#pragma once
#include "program/export_size.h"
#include "program/frame_packer.h"

#include <string>
#include <vector>

enum ContainerKind { CONTAINER_MP4, CONTAINER_ARCHIVE, CONTAINER_GIF, CONTAINER_WEBP, CONTAINER_OTHER };

ContainerKind containerForFile(const std::string& file);

struct ContainerSettings {
    ContainerKind kind = CONTAINER_OTHER;
    FramePacking packing = PACK_RGB24;
    FrameLayout layout;
    bool withMusic = true;
    bool withChapters = false;
    // After the maps: the video codec and its options, then the audio's when withMusic.
    std::vector<std::string> videoArguments;
    std::vector<std::string> audioArguments;
};

// size: --size, or 0 × 0 when not given.
ContainerSettings containerSettings(ContainerKind kind, ExportSize size);

// ffmpeg's name for the frames of a packing on the pipe.
const char* pipePixelFormat(FramePacking packing);

// GIF keeps frame delays in hundredths of a second: the fastest rate, not above fps, whose
// delay is a whole number of them (60 gives 50, 30 gives 25). Other kinds keep fps.
int clipFrameRate(ContainerKind kind, int fps);

// Clips are meant to last a few seconds; longer ones get a warning.
constexpr double CLIP_WARNING_SECONDS = 30.0;
