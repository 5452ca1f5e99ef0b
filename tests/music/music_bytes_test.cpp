// The music file's bytes are pinned: the twister and every picture the spectrum drives follow
// the decoded samples, so a generator or an encoder that writes other bytes (another build of
// libvorbis, another C library's maths under the synthesis) would move the golden digest with
// no change in this tree. This test names that cause before the golden test fails on it.
#include "test_sha256.h"

#include <gtest/gtest.h>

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
    const std::string hex = sha256Hex(bytes);
    EXPECT_EQ(hex, RECORDED_SHA256) << "make_music wrote other bytes than the recorded music: its encoder or the "
                                       "maths under its synthesis changed (a changed arrangement records a new value)";
}

}  // namespace
