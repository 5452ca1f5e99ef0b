#include "program/container_settings.h"

#include "core/byte_order.h"

#include <cctype>
#include <filesystem>

ContainerKind containerForFile(const std::string& file)
{
    std::string extension = std::filesystem::path(file).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".mp4")
        return CONTAINER_MP4;
    if (extension == ".mkv")
        return CONTAINER_ARCHIVE;
    if (extension == ".gif")
        return CONTAINER_GIF;
    if (extension == ".webp")
        return CONTAINER_WEBP;
    return CONTAINER_OTHER;
}

const char* pipePixelFormat(FramePacking packing)
{
    switch (packing) {
    case PACK_RGB24: return "rgb24";
    case PACK_YUV420P: return "yuv420p";
    // The pixels themselves: 0x00RRGGBB words, bytes B, G, R, 0 or 0, R, G, B by the host's order.
    case PACK_BGR0: return HOST_BIG_ENDIAN ? "0rgb" : "bgr0";
    }
    return "rgb24";
}

int clipFrameRate(ContainerKind kind, int fps)
{
    if (kind != CONTAINER_GIF)
        return fps;
    int rate = fps < 100 ? fps : 100;
    while (100 % rate != 0)
        --rate;
    return rate;
}

namespace {

// The screen's own size: veryfast at crf 18, without the analysis that buys nothing on these
// pictures: a diamond motion search with one subpixel step and no inter 8x8 partitions cost
// the encoder about 40 % less processor time for the same PSNR and SSIM (within 0.1 dB and
// 0.001) and a file about 6 % larger. The matrix the frames were made with is named, so no
// player has to guess it.
const std::vector<std::string> SCREEN_H264 = {
    "-c:v",        "libx264",   "-pix_fmt",     "yuv420p",      "-preset",
    "veryfast",    "-crf",      "18",           "-x264-params", "me=dia:subme=1:partitions=i8x8,i4x4",
    "-colorspace", "smpte170m", "-color_range", "tv",           "-movflags",
    "+faststart"};

// 1080p, 2160p and other sizes for sharing: what video sites ask for (High profile, yuv420p,
// AAC at 384 kb/s and 48 kHz, the index at the front). Measured on three 3 s spans at 1080p
// (grain, flat 3D, water) against the frames sent: ultrafast with 8x8 transforms (which make
// it High profile) at crf 18 gives the PSNR and SSIM of the screen's settings (within 0.4 dB
// and 0.005) for 40–60 % of their processor time, in files 25–40 % larger; those settings
// cannot keep up with 60 frames/s of 1080p on two cores, this can. No deblocking (ultrafast's
// own choice) keeps the squares' edges sharp; CABAC would save 10–15 % of the size for 15–20 %
// more time.
const std::vector<std::string> SHARING_H264 = {"-c:v",         "libx264",   "-profile:v",  "high",      "-pix_fmt",
                                               "yuv420p",      "-preset",   "ultrafast",   "-crf",      "18",
                                               "-x264-params", "8x8dct=1",  "-colorspace", "smpte170m", "-color_range",
                                               "tv",           "-movflags", "+faststart"};

}  // namespace

ContainerSettings containerSettings(ContainerKind kind, ExportSize size)
{
    ContainerSettings settings;
    settings.kind = kind;
    settings.layout = layoutForSize(size);
    switch (kind) {
    case CONTAINER_MP4:
        settings.packing = PACK_YUV420P;
        settings.withChapters = true;
        if (settings.layout.screenAsShown) {
            settings.videoArguments = SCREEN_H264;
            settings.audioArguments = {"-c:a", "aac", "-b:a", "192k"};
        } else {
            settings.videoArguments = SHARING_H264;
            settings.audioArguments = {"-c:a", "aac", "-b:a", "384k", "-ar", "48000"};
        }
        break;
    case CONTAINER_ARCHIVE:
        // The pixel words go as they are and FFV1 keeps them as RGB: no conversion on either
        // side, nothing lost. Version 3 codes slices on threads of their own and checks each
        // with a CRC; every frame is a key frame, so any frame can be cut or recovered alone.
        settings.packing = PACK_BGR0;
        settings.withChapters = true;
        // Golomb-Rice coding: the range coder makes the file about 10 % smaller for 65 % more time.
        settings.videoArguments = {"-c:v", "ffv1", "-level",  "3", "-coder",    "0",
                                   "-g",   "1",    "-slices", "4", "-slicecrc", "1"};
        settings.audioArguments = {"-c:a", "flac"};
        break;
    case CONTAINER_GIF:
        settings.packing = PACK_BGR0;
        settings.layout = layoutForClip(size);
        settings.withMusic = false;
        // The frames go to a lossless intermediate first; the palette pass reads it (clip_export).
        settings.videoArguments = {"-c:v", "ffv1", "-level", "3", "-slices", "4"};
        break;
    case CONTAINER_WEBP:
        // Lossless: the flat squares and the few colours of a picture compress well that way,
        // and nothing smears the sharp edges.
        settings.packing = PACK_BGR0;
        settings.layout = layoutForClip(size);
        settings.withMusic = false;
        settings.videoArguments = {"-c:v", "libwebp_anim", "-lossless", "1", "-loop", "0"};
        break;
    case CONTAINER_OTHER: settings.packing = PACK_RGB24; break;
    }
    return settings;
}
