/*
 * Feeds tones of known frequency and amplitude to the spectrum analyser and checks which bins
 * light up and how high. Tones sit exactly on a bin centre, so a reading can be compared with the
 * amplitude directly. The first tests build samples in memory and pass a start frame to the
 * analyser; the later ones go through an offline clock, where the music is attached first, then
 * the time is set, then the spectrum fetched.
 */
#include "music/music_spectrum.h"

#include "core/offline_clock.h"
#include "music/music_decoder.h"
#include "tests/music/ogg_test_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

DecodedMusic stereoTone(long frames, double frequency, double leftAmplitude, double rightAmplitude,
                        long silentFrames = 0)
{
    DecodedMusic music;
    const double pi = std::acos(-1.0);
    for (long n = 0; n < frames; ++n) {
        // The phase counts from frame 0 even through the silence, so a delayed tone may start
        // mid-cycle.
        const double s = n < silentFrames ? 0.0 : std::sin(2 * pi * frequency * n / 44100);
        // A full-scale peak gives 32768, one more than int16_t holds: bin 5 reaches it at frame
        // 256. Clamping to 32767 before the cast keeps it from wrapping to -32768.
        music.samples.push_back(
            static_cast<int16_t>(std::lround(std::clamp(32768 * leftAmplitude * s, -32768.0, 32767.0))));
        music.samples.push_back(
            static_cast<int16_t>(std::lround(std::clamp(32768 * rightAmplitude * s, -32768.0, 32767.0))));
    }
    return music;
}

int loudestBin(const float* spectrum)
{
    // On equal values the first wins, so an all-zero spectrum gives bin 0.
    return static_cast<int>(std::max_element(spectrum, spectrum + SPECTRUM_SIZE) - spectrum);
}

TEST(MusicSpectrum, FullScaleSineReadsNearOneAtItsBin)
{
    for (int bin : {5, 40, 300}) {
        SCOPED_TRACE(bin);
        const DecodedMusic music = stereoTone(4096, binFrequency(bin), 1.0, 1.0);
        SpectrumAnalyser analyser;
        float spectrum[SPECTRUM_SIZE];
        analyser.analyse(music, 1000, spectrum);
        EXPECT_EQ(loudestBin(spectrum), bin);
        EXPECT_NEAR(spectrum[bin], 1.0f, 0.01f);
        // The Hann window keeps the energy within one bin on either side.
        EXPECT_NEAR(spectrum[bin - 1], 0.5f, 0.01f);
        for (int k = 0; k < SPECTRUM_SIZE; ++k) {
            if (std::abs(k - bin) > 1) {
                ASSERT_LT(spectrum[k], 0.001f) << "bin " << k;
            }
        }
    }
}

TEST(MusicSpectrum, ReadsTheMonoMixOfBothChannels)
{
    struct Case {
        double left, right, expected;
    };
    // The mix is the average: 1.0 and 0.0 give 0.5, while 0.5 and -0.5 are in opposite phase and
    // cancel.
    const Case cases[] = {{0.5, 0.5, 0.5}, {1.0, 0.0, 0.5}, {0.5, -0.5, 0.0}};
    for (const Case& c : cases) {
        const DecodedMusic music = stereoTone(2048, binFrequency(64), c.left, c.right);
        SpectrumAnalyser analyser;
        float spectrum[SPECTRUM_SIZE];
        analyser.analyse(music, 0, spectrum);
        EXPECT_NEAR(spectrum[64], c.expected, 0.01) << c.left << " / " << c.right;
    }
}

TEST(MusicSpectrum, LooksAtTheSamplesFromThePositionOnward)
{
    // Silence for 10 000 frames, then a tone.
    const DecodedMusic music = stereoTone(20000, binFrequency(100), 0.5, 0.5, 10000);
    SpectrumAnalyser analyser;
    float spectrum[SPECTRUM_SIZE];
    // A 1024-frame window from 5000 ends before the tone at 10000, so the reading is exactly zero.
    analyser.analyse(music, 5000, spectrum);
    EXPECT_EQ(*std::max_element(spectrum, spectrum + SPECTRUM_SIZE), 0.0f);
    analyser.analyse(music, 10000, spectrum);
    EXPECT_NEAR(spectrum[100], 0.5f, 0.01f);
    // Near and past the end, missing samples are silence: no crash, a weaker or empty reading.
    analyser.analyse(music, 19800, spectrum);
    // Only 200 frames remain from 19800, less than a fifth of the window.
    EXPECT_LT(spectrum[100], 0.5f);
    analyser.analyse(music, 1u << 30, spectrum);
    EXPECT_EQ(*std::max_element(spectrum, spectrum + SPECTRUM_SIZE), 0.0f);
}

TEST(MusicSpectrum, OfflineClockReadsTheSpectrumOfTheMusicFile)
{
    const std::string path = testing::TempDir() + "spectrum_tone.ogg";
    ToneFile tone;
    tone.seconds = 2.0;
    tone.startSilence = 1.0;
    tone.frequency = binFrequency(80);
    ASSERT_TRUE(writeToneOgg(path, tone));

    OfflineClock clock;
    std::string reason;
    ASSERT_EQ(attachMusicSpectrum(clock, path, &reason), MusicLoad::LOADED) << reason;
    float spectrum[SPECTRUM_SIZE];
    clock.setSeconds(0.5f);
    clock.fetchSpectrum(spectrum);
    // Vorbis is lossy, so encoded silence is held to a small limit, not to exact zero.
    EXPECT_LT(*std::max_element(spectrum, spectrum + SPECTRUM_SIZE), 0.01f);
    clock.setSeconds(1.5f);
    clock.fetchSpectrum(spectrum);
    EXPECT_EQ(loudestBin(spectrum), 80);
    EXPECT_NEAR(spectrum[80], 0.5f, 0.05f);
}

TEST(MusicSpectrum, WithoutAMusicFileTheOfflineSpectrumStaysSilent)
{
    OfflineClock clock;
    std::string reason;
    EXPECT_EQ(attachMusicSpectrum(clock, testing::TempDir() + "no_such_music.ogg", &reason), MusicLoad::MISSING);
    float spectrum[SPECTRUM_SIZE];
    // Filled with a non-zero value first, so the check fails if the fetch leaves the array
    // untouched.
    std::fill(spectrum, spectrum + SPECTRUM_SIZE, 7.0f);
    clock.setSeconds(1.0f);
    clock.fetchSpectrum(spectrum);
    EXPECT_EQ(*std::max_element(spectrum, spectrum + SPECTRUM_SIZE), 0.0f);
}

}  // namespace
