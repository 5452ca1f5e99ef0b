// The music file the build writes into the run folder: its format and length, its levels, and
// hits that the pictures can rely on at every beat-table time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "tests/music/decoded_music.h"
#include "tests/music/onset_strength.h"
#include "tools/music/beat_tables.h"

namespace {

const std::string MUSIC_PATH = std::string(SABLEWIND_RUN_DIR) + "/tolmefixed.ogg";

// A build configured without assets never writes the music; every other build must have it.
bool buildWritesMusic()
{
    std::ifstream marker(std::string(SABLEWIND_RUN_DIR) + "/tools/music/music_asset_built.txt");
    std::string answer;
    std::getline(marker, answer);
    return answer != "no";
}

class MusicFile : public ::testing::Test {
protected:
    // Decoding takes a few seconds: once for all tests.
    static void SetUpTestSuite()
    {
        music = new MusicFileLevels(decodeMusic(MUSIC_PATH));
        if (music->error.empty() && music->sampleRate > 0) {
            onsets = new OnsetCurve(spectralFlux(music->mono, music->sampleRate));
        }
    }
    static void TearDownTestSuite()
    {
        delete onsets;
        delete music;
        onsets = nullptr;
        music = nullptr;
    }
    void SetUp() override
    {
        if (!buildWritesMusic())
            GTEST_SKIP() << "this build was configured without assets";
        ASSERT_TRUE(music->error.empty()) << music->error << " (is the build's music step done?)";
        ASSERT_NE(onsets, nullptr);
    }

    // Every time must carry the strongest onset of its neighbourhood within 20 ms, and that
    // onset must stand well clear of the surrounding level so it is heard as a hit.
    static void expectHitsAt(const std::vector<double>& times)
    {
        for (size_t i = 0; i < times.size(); ++i) {
            double t = times[i];
            // Look as far as 100 ms, but not past half-way to the neighbouring hits.
            double before = i > 0 ? (t - times[i - 1]) / 2 : 0.1;
            double after = i + 1 < times.size() ? (times[i + 1] - t) / 2 : 0.1;
            double found = strongestOnset(*onsets, t - std::min(0.1, before), t + std::min(0.1, after));
            EXPECT_NEAR(found, t, 0.020) << "hit expected at " << t << " s";
            float background = medianFlux(*onsets, t - 0.5, t + 0.5);
            EXPECT_GT(fluxAt(*onsets, found), 3.0f * background) << "weak hit at " << t << " s";
        }
    }

    static MusicFileLevels* music;
    static OnsetCurve* onsets;
};

MusicFileLevels* MusicFile::music = nullptr;
OnsetCurve* MusicFile::onsets = nullptr;

TEST_F(MusicFile, IsStereo44100AndLastsPastTheFinalFade)
{
    EXPECT_EQ(music->sampleRate, 44100);
    EXPECT_EQ(music->channels, 2);
    EXPECT_GE(music->frames, 285LL * 44100);
}

TEST_F(MusicFile, IsWideStereoNotTwoCopiesOfMono)
{
    EXPECT_GT(music->sideRms, 0.15 * music->midRms);
}

TEST_F(MusicFile, NeverClipsAndKeepsHeadroom)
{
    // Decoded floats reach 1.0 only where the encoder met a clipped signal.
    EXPECT_LT(music->peak, 0.98f);
    EXPECT_GT(music->peak, 0.3f) << "suspiciously quiet";
}

TEST_F(MusicFile, PlaysThroughoutThenIsSilentAfter285Seconds)
{
    ASSERT_GE(music->secondRms.size(), 286u);
    // From the first notes to the final fade, no second drops out (-46 dBFS is very quiet).
    for (size_t s = 2; s < 280; ++s) {
        EXPECT_GT(music->secondRms[s], 0.005) << "near silence in second " << s;
    }
    for (size_t s = 285; s < music->secondRms.size(); ++s) {
        EXPECT_LT(music->secondRms[s], 1e-4) << "sound in second " << s;
    }
}

// Mean level (dBFS) of the whole seconds inside [from, to), a second's margin at both ends.
double levelDb(const MusicFileLevels& decoded, double from, double to)
{
    double sum = 0.0;
    int count = 0;
    for (int s = static_cast<int>(std::ceil(from)) + 1; s < static_cast<int>(to) - 1; ++s) {
        sum += decoded.secondRms[s] * decoded.secondRms[s];
        ++count;
    }
    return 10.0 * std::log10(sum / count + 1e-20);
}

TEST_F(MusicFile, CalmSectionsAreClearlyQuieterThanTheFullOnes)
{
    ASSERT_GE(music->secondRms.size(), 285u);
    struct Pair {
        const char* calm;
        double calmFrom, calmTo;
        const char* full;
        double fullFrom, fullTo;
    };
    const Pair pairs[] = {
        {"intro", 0, 16.6, "beat-in", 16.6, 32.5},
        {"water", 196.8, 213, "flight", 147.5, 164},
        {"water", 196.8, 213, "greetings", 213, 262.4},
        {"rain", 262.4, 279, "greetings", 213, 262.4},
    };
    for (const Pair& p : pairs) {
        double calm = levelDb(*music, p.calmFrom, p.calmTo);
        double full = levelDb(*music, p.fullFrom, p.fullTo);
        EXPECT_LT(calm, full - 4.0) << p.calm << " " << calm << " dB against " << p.full << " " << full << " dB";
    }
}

TEST_F(MusicFile, HitsLandOnEveryOpeningBeat)
{
    expectHitsAt(std::vector<double>(std::begin(music::openingBeats), std::end(music::openingBeats)));
}

TEST_F(MusicFile, HitsLandOnEveryCubeBeat)
{
    expectHitsAt(std::vector<double>(std::begin(music::cubeBeats), std::end(music::cubeBeats)));
}

TEST_F(MusicFile, NoiseBurstsLandOnEveryFlightFlashAndStuttersOnTheBlueCubeBeats)
{
    expectHitsAt(std::vector<double>(std::begin(music::flightFlashStarts), std::end(music::flightFlashStarts)));
    expectHitsAt(std::vector<double>(std::begin(music::blueCubeBeats), std::end(music::blueCubeBeats)));
}

}  // namespace
