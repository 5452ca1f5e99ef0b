// Decodes an Ogg Vorbis file with libvorbisfile for the music tests: the format, a mono mix for
// onset analysis, the highest sample on either channel and per-second levels.
#pragma once
#include <string>
#include <vector>

struct MusicFileLevels {
    int sampleRate = 0;
    int channels = 0;
    long long frames = 0;
    std::vector<float> mono;        // (left + right) / 2
    float peak = 0.0f;              // largest |sample| on any channel
    std::vector<double> secondRms;  // RMS of both channels over each whole second
    double midRms = 0.0;            // RMS of (left + right) / 2 over the whole file
    double sideRms = 0.0;           // RMS of (left - right) / 2: the stereo width
    std::string error;              // set when the file could not be decoded
};

MusicFileLevels decodeMusic(const std::string& path);
