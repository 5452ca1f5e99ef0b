// A picture of the rendered music for checking the arrangement by eye: rows of one minute,
// each a spectrogram (log frequency, 30 Hz at the bottom to 20 kHz at the top) over an RMS
// curve, with the section starts marked in yellow and the beat-table hits as red ticks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace music {

struct SpectrogramFigure {
    std::vector<float> history;  // the last FFT_SIZE mono samples, circular
    int historyPosition = 0;
    long long samplesSeen = 0;
    std::vector<std::vector<float>> columns;  // per column: row levels in dB, then the RMS
    double squareSum = 0.0;
    void* plan = nullptr;  // kiss_fftr_cfg
    SpectrogramFigure();
    ~SpectrogramFigure();
};

void addToFigure(SpectrogramFigure& figure, const float* left, const float* right, int frames);

// Draws the figure, marking the given section starts and hit times (seconds).
bool writeFigure(const SpectrogramFigure& figure, const std::string& path, const std::vector<double>& sectionStarts,
                 const std::vector<double>& hits, std::string* error);

}  // namespace music
