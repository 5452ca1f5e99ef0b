// The start time every shell checks before play, Linux, Windows and the web page alike.
#include "platform/shell/start_position.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t BYTES_PER_SECOND = 44100 * 4;  // 16-bit stereo at 44 100 Hz

TEST(StartPosition, OnlyTimesBeforeTheEndOfTheMusicArePlayable)
{
    const struct {
        double start;
        bool hasMusic;
        uint32_t lengthBytes;
        bool inside;
        const char* refusal;
    } cases[] = {
        {0.0, true, 10 * BYTES_PER_SECOND, true, ""},
        {9.99, true, 10 * BYTES_PER_SECOND, true, ""},
        {10.0, true, 10 * BYTES_PER_SECOND, false, "sablewind: --start 10 lies outside the music (0 to 10.0 seconds)"},
        {287.0, true, 286 * BYTES_PER_SECOND + BYTES_PER_SECOND / 2, false,
         "sablewind: --start 287 lies outside the music (0 to 286.5 seconds)"},
        {0.0, true, 0, false, "sablewind: --start 0 lies outside the music (0 to 0.0 seconds)"},
        // Silent play follows the wall clock, which has no end.
        {289.0, false, 0, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        std::string refusal;
        EXPECT_EQ(startLiesInsideMusic(c.start, c.hasMusic, c.lengthBytes, &refusal), c.inside);
        EXPECT_EQ(refusal, c.refusal);
    }
}

}  // namespace
