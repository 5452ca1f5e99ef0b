/*
 * Writes short Ogg files into the temporary folder, decodes them and checks the outcome, the frame
 * count and the pitch. Pitch is checked through the spectrum analyser: a tone is generated at the
 * frequency of a chosen bin, and after decoding that same bin must be the loudest. Wrong
 * resampling would move the tone to another frequency. Bad input is checked through the load
 * result and, in some cases, the reason text.
 */
#include "music/music_decoder.h"

#include "music/music_spectrum.h"
#include "tests/music/ogg_test_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

std::string tempPath(const char* name)
{
    return testing::TempDir() + name;
}

// A new analyser for each call keeps earlier measurements out of this one. If several bins tie,
// the lowest wins, so an all-equal spectrum gives 0.
int loudestBin(const DecodedMusic& music, size_t frame)
{
    SpectrumAnalyser analyser;
    float spectrum[SPECTRUM_SIZE];
    analyser.analyse(music, frame, spectrum);
    return static_cast<int>(std::max_element(spectrum, spectrum + SPECTRUM_SIZE) - spectrum);
}

TEST(MusicDecoder, DecodesStereoAtFullLengthAndPitch)
{
    const std::string path = tempPath("decoder_stereo.ogg");
    ToneFile tone;
    // 1.5 s at 44100 frames per second makes the 66150 frames expected below.
    tone.seconds = 1.5;
    tone.frequency = binFrequency(50);
    ASSERT_TRUE(writeToneOgg(path, tone));
    DecodedMusic music;
    std::string reason;
    ASSERT_EQ(decodeMusicFile(path, music, &reason), MusicLoad::LOADED) << reason;
    EXPECT_EQ(music.frameCount(), 66150u);  // every encoded sample, no more
    EXPECT_EQ(loudestBin(music, 20000), 50);
}

TEST(MusicDecoder, MonoAtAnotherRateBecomesStereoAt44100)
{
    const std::string path = tempPath("decoder_mono_22k.ogg");
    ToneFile tone;
    tone.seconds = 1.0;
    // Half the output rate, so 22050 encoded frames must become about 44100. Played without
    // conversion, the tone would sound an octave too high and miss bin 60.
    tone.rate = 22050;
    tone.channels = 1;
    tone.frequency = binFrequency(60);
    ASSERT_TRUE(writeToneOgg(path, tone));
    DecodedMusic music;
    std::string reason;
    ASSERT_EQ(decodeMusicFile(path, music, &reason), MusicLoad::LOADED) << reason;
    // Two frames of slack allow for rounding at the ends of the resampled track.
    EXPECT_NEAR(static_cast<double>(music.frameCount()), 44100.0, 2.0);
    for (size_t i = 0; i < music.frameCount(); ++i)
        ASSERT_EQ(music.samples[i * 2], music.samples[i * 2 + 1]) << "frame " << i;
    // The tone keeps its pitch: the same frequency lands in the same bin.
    EXPECT_EQ(loudestBin(music, 10000), 60);
}

TEST(MusicDecoder, MissingDamagedAndUnplayableFilesAreTold)
{
    DecodedMusic music;
    std::string reason;
    // A file that is not there has its own result, separate from one that exists but cannot be
    // decoded.
    EXPECT_EQ(decodeMusicFile(tempPath("decoder_missing.ogg"), music, &reason), MusicLoad::MISSING);

    const std::string garbage = tempPath("decoder_garbage.ogg");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the decoder opens it.
    std::ofstream(garbage) << "this is not an ogg file at all, just some text";
    EXPECT_EQ(decodeMusicFile(garbage, music, &reason), MusicLoad::UNREADABLE);
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(music.samples.empty());

    const std::string empty = tempPath("decoder_empty.ogg");
    std::ofstream(empty).close();
    EXPECT_EQ(decodeMusicFile(empty, music, &reason), MusicLoad::UNREADABLE);

    const std::string surround = tempPath("decoder_three_channels.ogg");
    ToneFile tone;
    tone.seconds = 0.2;
    // The file itself is valid Ogg Vorbis; only its channel count makes it unplayable, and the
    // reason has to say so.
    tone.channels = 3;
    ASSERT_TRUE(writeToneOgg(surround, tone));
    EXPECT_EQ(decodeMusicFile(surround, music, &reason), MusicLoad::UNREADABLE);
    EXPECT_NE(reason.find("stereo"), std::string::npos) << reason;

    // A stream cut off in the middle still plays what is there, or is refused: never a crash.
    const std::string whole = tempPath("decoder_whole.ogg");
    // The same tone settings are reused, so the channel count must go back to a playable value
    // first.
    tone.channels = 2;
    tone.seconds = 1.0;
    ASSERT_TRUE(writeToneOgg(whole, tone));
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string cut = tempPath("decoder_cut.ogg");
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const MusicLoad result = decodeMusicFile(cut, music, &reason);
    // The whole file holds 1 s, or 44100 frames, so half of its bytes must decode to fewer.
    if (result == MusicLoad::LOADED)
        EXPECT_LT(music.frameCount(), 44100u);
    else
        EXPECT_EQ(result, MusicLoad::UNREADABLE);
}

}  // namespace
