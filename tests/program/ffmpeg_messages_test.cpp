// The cause ffmpeg gives when it fails, as our message quotes it.
#include "program/ffmpeg_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(FfmpegMessages, TheLastLineIsTheCauseWithoutFfmpegsObjectName)
{
    // Trailing blank lines are passed over, so the out#0 case gives its second line, without the
    // bracketed prefix and the space after it. Text of nothing but line ends and spaces gives an
    // empty cause, and a carriage return goes with the line end.
    struct Case {
        const char* text;
        std::string cause;
    } cases[] = {
        {"", ""},
        {"\n\n  \n", ""},
        {"av_interleaved_write_frame(): No space left on device\n",
         "av_interleaved_write_frame(): No space left on device"},
        {"first\n[out#0/mp4 @ 0x55d0c1a2b3c0] Error writing trailer: No space left on device\n\n",
         "Error writing trailer: No space left on device"},
        {"Error closing file: File too large\r\n", "Error closing file: File too large"},
        // A bracket that is not an object's name stays.
        {"[note] something\n", "[note] something"},
        {"no newline at the end", "no newline at the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lastFfmpegError(c.text), c.cause);
    }
}

TEST(FfmpegMessages, AVeryLongLineIsCutToOneShortLine)
{
    // The cause is the first 160 characters and three dots, 163 in all. The opening words take 21
    // of them, so 139 of the 100000 p's remain.
    const std::string line = "Error opening output " + std::string(100000, 'p') + ": File name too long";
    const std::string cause = lastFfmpegError("x\n" + line + "\n");
    EXPECT_EQ(cause, line.substr(0, 160) + "...");
}

}  // namespace
