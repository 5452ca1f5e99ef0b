#include "music/music_stream.h"

#include "music/music_decoder.h"
#include "music/music_resampling.h"
#include "tests/music/ogg_damage.h"
#include "tests/music/ogg_test_file.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

std::string tempPath(const char* name)
{
    return testing::TempDir() + name;
}

// The reference: the whole file decoded front to back in one pass, straight from
// libvorbisfile, mono doubled, then resampled to 44 100 Hz.
std::vector<int16_t> decodeFrontToBack(const std::string& path)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return {};
    const vorbis_info* info = ov_info(&file, -1);
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);
    std::vector<int16_t> stereo;
    // Little-endian bytes put together here, so the reference is the same on any host.
    unsigned char bytes[8192];
    int section = 0;
    long got;
    while ((got = ov_read(&file, reinterpret_cast<char*>(bytes), sizeof bytes, 0, 2, 1, &section)) > 0) {
        const long values = got / 2;
        for (long i = 0; i < values; ++i) {
            const int16_t sample = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
            stereo.push_back(sample);
            if (channels == 1)
                stereo.push_back(sample);
        }
    }
    ov_clear(&file);
    return resampleStereo(stereo, rate, 44100);
}

TEST(MusicStream, ReadsAnywhereGiveTheFramesOfADecodeFromTheStart)
{
    struct File {
        const char* name;
        int rate;
        int channels;
    } files[] = {{"stream_stereo.ogg", 44100, 2}, {"stream_mono_22k.ogg", 22050, 1}};
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        const std::string path = tempPath(f.name);
        ToneFile tone;
        tone.seconds = 3.0;
        tone.rate = f.rate;
        tone.channels = f.channels;
        tone.frequency = 517.0;
        ASSERT_TRUE(writeToneOgg(path, tone));
        const std::vector<int16_t> whole = decodeFrontToBack(path);
        ASSERT_GT(whole.size(), 100000u);

        MusicStream stream;
        std::string reason;
        ASSERT_EQ(stream.open(path, &reason), MusicLoad::LOADED) << reason;
        const size_t frames = whole.size() / 2;
        ASSERT_EQ(stream.frameCount(), frames);

        // In the order a player, a spectrum and a user's seeks would ask: in sequence, a step
        // on, a long jump, back again, across the end and beyond it.
        struct Read {
            size_t from, count;
        } reads[] = {
            {0, 1024},      {1024, 1024},     {1700, 1024},  {9000, 3000},   {30000, 20000},
            {120000, 1024}, {5, 2},           {60000, 1},    {60001, 70000}, {frames - 500, 1024},
            {frames, 16},   {frames * 4, 16}, {44100, 4410}, {44099, 2},
        };
        for (const Read& r : reads) {
            std::vector<int16_t> got(r.count * 2, 0x5555);
            stream.read(r.from, got.data(), r.count);
            for (size_t i = 0; i < r.count * 2; ++i) {
                const size_t at = r.from * 2 + i;
                const int16_t expected = at < whole.size() ? whole[at] : 0;
                ASSERT_EQ(got[i], expected) << "read of " << r.count << " from " << r.from << ", value " << i;
            }
        }
    }
}

TEST(MusicStream, ALengthTheLastPageClaimsIsNeverTrustedBeyondWhatDecodes)
{
    const std::string path = tempPath("stream_claim_source.ogg");
    ToneFile tone;
    tone.seconds = 3.0;  // several pages: the claim on the last one moves the end, not the start
    ASSERT_TRUE(writeToneOgg(path, tone));
    const std::vector<int16_t> whole = decodeFrontToBack(path);
    const size_t realFrames = whole.size() / 2;

    // Claims far past any playable length are counted instead: the music is what decodes. A
    // claim that could be real (half an hour) is kept, and past the real end is silence.
    struct Case {
        const char* name;
        uint64_t granule;
        bool counted;
    } cases[] = {
        {"stream_claim_2p40.ogg", uint64_t{1} << 40, true},
        {"stream_claim_2p31.ogg", uint64_t{1} << 31, true},
        {"stream_claim_half_hour.ogg", 1800ull * 44100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string damaged = tempPath(c.name);
        ASSERT_TRUE(writeWholeFile(damaged, readWholeFile(path)));
        ASSERT_TRUE(claimLastGranule(damaged, c.granule));

        MusicStream stream;
        std::string reason;
        ASSERT_EQ(stream.open(damaged, &reason), MusicLoad::LOADED) << reason;
        if (c.counted) {
            EXPECT_GE(stream.frameCount(), realFrames - 8192);
            EXPECT_LE(stream.frameCount(), realFrames + 8192);
        } else {
            EXPECT_EQ(stream.frameCount(), 1800u * 44100);
        }
        std::vector<int16_t> got(2048 * 2);
        stream.read(20000, got.data(), 2048);
        EXPECT_TRUE(std::equal(got.begin(), got.end(), whole.begin() + 20000 * 2));
        stream.read(stream.frameCount() - 2048, got.data(), 2048);
        if (!c.counted) {
            EXPECT_EQ(*std::max_element(got.begin(), got.end()), 0) << "past what decodes is silence";
        }

        // A whole decode grows with what decodes, never with the claim.
        DecodedMusic music;
        ASSERT_EQ(decodeMusicFile(damaged, music, &reason), MusicLoad::LOADED) << reason;
        EXPECT_GE(music.frameCount(), realFrames - 8192);
        EXPECT_LE(music.frameCount(), realFrames + 8192);
    }
}

TEST(MusicStream, DamagedPagesPlayWhatDecodesAndNothingTheFileOnlyClaims)
{
    const std::string path = tempPath("stream_damage_source.ogg");
    ToneFile tone;
    tone.seconds = 3.0;
    tone.frequency = 731.0;
    tone.pageBytes = 1000;  // a dozen or more audio pages, so the middle is far from both ends
    ASSERT_TRUE(writeToneOgg(path, tone));
    const std::string bytes = readWholeFile(path);
    const std::vector<int16_t> whole = decodeFrontToBack(path);
    const size_t realFrames = whole.size() / 2;
    // Every damage sits in the middle audio page or later: what comes before it is untouched.
    const std::vector<OggPage> pages = splitOggPages(bytes);
    const size_t firstAudio = firstAudioPage(pages);
    ASSERT_GE(pages.size(), firstAudio + 6);
    const size_t intactFrames = oggGranule(pages[firstAudio + (pages.size() - firstAudio) / 2 - 2]);

    struct Case {
        OggDamage damage;
        bool plays;         // false: refused with a reason, as a missing file would be
        bool lengthIsReal;  // the length is the decoded one (the end of the file is intact or counted)
    } cases[] = {
        {OggDamage::CLAIM_2P40, true, true},
        {OggDamage::CLAIM_2P31, true, true},
        {OggDamage::LAST_PAGE_BAD_CHECKSUM, true, false},
        {OggDamage::MIDDLE_PAGE_BAD_CHECKSUM, true, true},
        {OggDamage::LAST_PAGE_CUT, true, false},
        {OggDamage::MIDDLE_PAGES_SWAPPED, true, true},
        {OggDamage::FIRST_PAGE_BAD_CHECKSUM, false, false},
        {OggDamage::HEADERS_ONLY, false, false},
    };
    for (const Case& c : cases) {
        const char* name = oggDamageName(c.damage);
        SCOPED_TRACE(name);
        const std::string damaged = tempPath((std::string("stream_") + name + ".ogg").c_str());
        ASSERT_TRUE(writeWholeFile(damaged, damageOgg(bytes, c.damage)));

        MusicStream stream;
        std::string reason;
        const MusicLoad load = stream.open(damaged, &reason);
        if (!c.plays) {
            EXPECT_EQ(load, MusicLoad::UNREADABLE);
            EXPECT_FALSE(reason.empty()) << "a refusal says why";
            EXPECT_EQ(stream.frameCount(), 0u);
            continue;
        }
        ASSERT_EQ(load, MusicLoad::LOADED) << reason;
        const size_t frames = stream.frameCount();
        EXPECT_LE(frames, realFrames + 8192) << "never longer than the music in the file";
        if (c.lengthIsReal)
            EXPECT_GE(frames, realFrames - 8192);
        else
            EXPECT_GE(frames, intactFrames);

        // Read front to back as playback does: the frames before the damage are the real ones,
        // and the rest is music or silence, but never more of it than the length says.
        std::vector<int16_t> got(frames * 2 + 8192, 0x5555);
        size_t decoded = 0;
        for (size_t at = 0; at < frames + 4096; at += 4096)
            decoded += stream.readDecoded(at, got.data() + at * 2, std::min<size_t>(4096, got.size() / 2 - at));
        EXPECT_LE(decoded, frames);
        EXPECT_GE(decoded, intactFrames);
        EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + intactFrames * 2, got.begin()));
        EXPECT_TRUE(std::all_of(got.begin() + frames * 2, got.end(), [](int16_t v) { return v == 0; }))
            << "past the end is silence";

        // A whole decode grows with what decodes.
        DecodedMusic music;
        ASSERT_EQ(decodeMusicFile(damaged, music, &reason), MusicLoad::LOADED) << reason;
        EXPECT_LE(music.frameCount(), realFrames + 8192);
        EXPECT_GE(music.frameCount(), intactFrames);
    }
}

}  // namespace

namespace {

// A file cut while it plays is the file failing, told apart from damage it always had (which
// reads as silence and is not a failure of the file).
TEST(MusicStream, AFileCutAfterOpeningIsUnreadableButDamageFromTheStartIsNot)
{
    const std::string path = tempPath("stream_cut_later.ogg");
    ToneFile tone;
    tone.seconds = 6.0;
    tone.pageBytes = 4000;
    ASSERT_TRUE(writeToneOgg(path, tone));
    std::vector<int16_t> out(4096 * 2);

    MusicStream whole;
    ASSERT_EQ(whole.open(path, nullptr), MusicLoad::LOADED);
    const size_t frames = whole.frameCount();
    whole.read(frames - 4096, out.data(), 4096);
    EXPECT_FALSE(whole.unreadable());

    MusicStream playing;
    ASSERT_EQ(playing.open(path, nullptr), MusicLoad::LOADED);
    playing.read(0, out.data(), 4096);
    std::error_code ignored;
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 3, ignored);
    ASSERT_FALSE(ignored);
    // Reading on through the cut, and a seek past it, both find the file gone short.
    for (size_t at = 4096; at < frames && !playing.unreadable(); at += 4096)
        playing.read(at, out.data(), 4096);
    EXPECT_TRUE(playing.unreadable());
    EXPECT_EQ(playing.failure(), "the file was cut short while it played");
    playing.read(frames - 4096, out.data(), 4096);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; })) << "silence past the cut";

    // Damage a file had all along reads as silence where it stops, and is no failure of the file.
    ASSERT_TRUE(writeToneOgg(path, tone));
    const std::string bytes = readWholeFile(path);
    for (OggDamage damage : {OggDamage::MIDDLE_PAGE_BAD_CHECKSUM, OggDamage::LAST_PAGE_CUT, OggDamage::CLAIM_2P31}) {
        SCOPED_TRACE(oggDamageName(damage));
        ASSERT_TRUE(writeWholeFile(path, damageOgg(bytes, damage)));
        MusicStream damaged;
        ASSERT_EQ(damaged.open(path, nullptr), MusicLoad::LOADED);
        for (size_t at = 0; at + 4096 <= damaged.frameCount(); at += 4096)
            damaged.read(at, out.data(), 4096);
        damaged.read(damaged.frameCount() / 2, out.data(), 4096);  // and a seek back
        EXPECT_FALSE(damaged.unreadable());
    }
}

}  // namespace
