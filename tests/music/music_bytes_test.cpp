// The music file's bytes are pinned: the twister and every picture the spectrum drives follow
// the decoded samples, so a generator or an encoder that writes other bytes (another build of
// libvorbis, another C library's maths under the synthesis) would move the golden digest with
// no change in this tree. This test names that cause before the golden test fails on it.
#include <gtest/gtest.h>
#include <nettle/sha2.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const char* const RECORDED_SHA256 = "f57d6a5de42177a59e19de1d3bfe002892488ef9b864512b12836aaac93f5a0e";

TEST(MusicBytes, TheGeneratedMusicIsTheRecordedFile)
{
    std::ifstream marker(std::string(SABLEWIND_RUN_DIR) + "/tools/music/music_asset_built.txt");
    std::string built;
    std::getline(marker, built);
    if (built == "no")
        GTEST_SKIP() << "this build was configured without assets";
    std::ifstream in(std::string(SABLEWIND_RUN_DIR) + "/tolmefixed.ogg", std::ios::binary);
    ASSERT_TRUE(in) << "no tolmefixed.ogg in " << SABLEWIND_RUN_DIR;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    std::string hex;
    for (uint8_t byte : digest) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    EXPECT_EQ(hex, RECORDED_SHA256) << "make_music wrote other bytes than the recorded music: its encoder or the "
                                       "maths under its synthesis changed (a changed arrangement records a new value)";
}

}  // namespace
