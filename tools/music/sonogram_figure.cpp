// Spectrogram columns every 50 ms from a 2048-point FFT, laid out in one-minute rows.
#include "tools/music/sonogram_figure.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>

#include "core/portable_math.h"
#include "image/png_writer.h"
#include "tools/music/audio_math.h"

namespace music {

namespace {

// Turns a stream of stereo blocks into a picture. addToFigure mixes to mono, fills a circular
// history and, after each HOP samples, has computeColumn store one column of spectrum levels plus
// the RMS. writeFigure comes last: it lays the stored columns out in rows, draws the marks over
// them and writes a PNG. Samples after the last full hop leave no column.
constexpr int FFT_SIZE = 2048;
constexpr int HOP = SAMPLE_RATE / 20;  // 50 ms per column
constexpr int COLUMNS_PER_ROW = 1200;  // one minute
constexpr int SPECTRUM_ROWS = 200;
constexpr int RMS_ROWS = 60;
constexpr int GAP_ROWS = 8;
constexpr int ROW_HEIGHT = SPECTRUM_ROWS + RMS_ROWS + GAP_ROWS;

void computeColumn(SpectrogramFigure& figure)
{
    std::vector<float> windowed(FFT_SIZE);
    for (int i = 0; i < FFT_SIZE; ++i) {
        // The position already points at the next slot to overwrite, which holds the oldest
        // sample, so reading from there puts the window in time order.
        float sample = figure.history[(figure.historyPosition + i) % FFT_SIZE];
        windowed[i] = sample * (0.5f - 0.5f * portable::cosf(TWO_PI * i / FFT_SIZE));
    }
    std::vector<kiss_fft_cpx> bins(FFT_SIZE / 2 + 1);
    kiss_fftr(static_cast<kiss_fftr_cfg>(figure.plan), windowed.data(), bins.data());
    std::vector<float> column(SPECTRUM_ROWS + 1);
    for (int row = 0; row < SPECTRUM_ROWS; ++row) {
        // Each row covers a slice of log frequency; take the strongest bin in it.
        double lowHz = 30.0 * portable::pow(20000.0 / 30.0, static_cast<double>(row) / SPECTRUM_ROWS);
        double highHz = 30.0 * portable::pow(20000.0 / 30.0, static_cast<double>(row + 1) / SPECTRUM_ROWS);
        // Bin b sits at b * SAMPLE_RATE / FFT_SIZE hertz. Low rows are narrower than a bin, so
        // neighbours can show the same one; both ends are inclusive so that no row is left without
        // a bin.
        int lowBin = static_cast<int>(lowHz * FFT_SIZE / SAMPLE_RATE);
        int highBin = std::max(lowBin, static_cast<int>(highHz * FFT_SIZE / SAMPLE_RATE));
        float strongest = 0.0f;
        for (int b = lowBin; b <= highBin && b <= FFT_SIZE / 2; ++b) {
            strongest = std::max(strongest, portable::hypotf(bins[b].r, bins[b].i));
        }
        // A full-scale sine peaks at FFT_SIZE / 4 after the Hann window, so dividing by that puts
        // it near 0 dB. The tiny offset keeps the logarithm finite in silence, at -180 dB.
        column[row] = 20.0f * portable::log10f(strongest / (FFT_SIZE / 4) + 1e-9f);
    }
    // The sum covers exactly the HOP samples since the last column, so it must be cleared here
    // before the next one starts.
    column[SPECTRUM_ROWS] = static_cast<float>(std::sqrt(figure.squareSum / HOP));
    figure.squareSum = 0.0;
    figure.columns.push_back(column);
}

// Dark blue through magenta and orange to white for -90 .. 0 dB.
uint32_t heatColour(float db)
{
    float x = std::clamp((db + 90.0f) / 90.0f, 0.0f, 1.0f);
    int r = static_cast<int>(255 * std::clamp(x * 1.8f - 0.3f, 0.0f, 1.0f));
    int g = static_cast<int>(255 * std::clamp(x * 2.0f - 1.0f, 0.0f, 1.0f));
    int b = static_cast<int>(255 * std::clamp(x < 0.5f ? x * 1.6f + 0.1f : 1.8f - x * 1.8f + 0.1f, 0.0f, 1.0f));
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace

SpectrogramFigure::SpectrogramFigure() : history(FFT_SIZE, 0.0f)
{
    // One forward real plan serves every column and lives as long as the figure.
    plan = kiss_fftr_alloc(FFT_SIZE, 0, nullptr, nullptr);
}

SpectrogramFigure::~SpectrogramFigure()
{
    kiss_fftr_free(plan);
}

void addToFigure(SpectrogramFigure& figure, const float* left, const float* right, int frames)
{
    for (int i = 0; i < frames; ++i) {
        float mono = 0.5f * (left[i] + right[i]);
        figure.history[figure.historyPosition] = mono;
        figure.historyPosition = (figure.historyPosition + 1) % FFT_SIZE;
        figure.squareSum += static_cast<double>(mono) * mono;
        // Counting samples over the figure's whole life keeps the columns evenly spaced whatever
        // the block sizes.
        if (++figure.samplesSeen % HOP == 0)
            computeColumn(figure);
    }
}

bool writeFigure(const SpectrogramFigure& figure, const std::string& path, const std::vector<double>& sectionStarts,
                 const std::vector<double>& hits, std::string* error)
{
    int columnCount = static_cast<int>(figure.columns.size());
    // Rounds up, so 1201 columns need two rows; an empty figure still gets one blank row.
    int rows = std::max(1, (columnCount + COLUMNS_PER_ROW - 1) / COLUMNS_PER_ROW);
    int width = COLUMNS_PER_ROW;
    int height = rows * ROW_HEIGHT;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFF101010u);
    // Dropping points outside the image lets marks later than the last row pass harmlessly.
    auto put = [&](int x, int y, uint32_t colour) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels[static_cast<size_t>(y) * width + x] = colour;
    };
    for (int c = 0; c < columnCount; ++c) {
        int x = c % COLUMNS_PER_ROW;
        int top = (c / COLUMNS_PER_ROW) * ROW_HEIGHT;
        const std::vector<float>& column = figure.columns[c];
        for (int row = 0; row < SPECTRUM_ROWS; ++row) {
            // Image y grows downwards, so row 0, the lowest frequency, goes to the bottom of the
            // band.
            put(x, top + SPECTRUM_ROWS - 1 - row, heatColour(column[row]));
        }
        // RMS on a dB scale, -60 dB at the bottom, 0 dB at the top.
        float rmsDb = 20.0f * portable::log10f(column[SPECTRUM_ROWS] + 1e-9f);
        // An RMS of 0.1 is -20 dB, which fills two thirds of the band, about 40 pixels.
        int bar = static_cast<int>(std::clamp((rmsDb + 60.0f) / 60.0f, 0.0f, 1.0f) * RMS_ROWS);
        for (int y = 0; y < bar; ++y)
            put(x, top + SPECTRUM_ROWS + RMS_ROWS - 1 - y, 0xFF40B0E0u);
    }
    // Twenty columns a second must agree with HOP. A mark at 61.5 s falls in column 1230, which is
    // x = 30 in the second row.
    auto columnOf = [](double seconds) { return static_cast<int>(seconds * 20.0); };
    for (double s : sectionStarts) {
        int c = columnOf(s);
        int top = (c / COLUMNS_PER_ROW) * ROW_HEIGHT;
        // Every other pixel is skipped so the spectrum shows through the line.
        for (int y = 0; y < SPECTRUM_ROWS + RMS_ROWS; y += 2)
            put(c % COLUMNS_PER_ROW, top + y, 0xFFFFFF00u);
    }
    for (double s : hits) {
        int c = columnOf(s);
        // Ticks hang from the top of the RMS band and, drawn last, cover the bars and section
        // lines.
        int top = (c / COLUMNS_PER_ROW) * ROW_HEIGHT + SPECTRUM_ROWS;
        for (int y = 0; y < 8; ++y)
            put(c % COLUMNS_PER_ROW, top + y, 0xFFFF3030u);
    }
    return writePngRgb(path, pixels.data(), width, height, error);
}

}  // namespace music
