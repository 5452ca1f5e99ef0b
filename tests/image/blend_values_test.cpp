// Literal results of the weighted and saturating operations at the values the look depends on:
// the 255/256 ceiling of full weight, clamps of out-of-range weights and levels, saturation,
// and what happens to the top byte.
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One operation on uniform images, so a single expected value describes the whole result.
struct ValueCase {
    const char* name;
    uint32_t dest;    // every pixel of the canvas (index -1) before the operation
    // Present in every case, including the crossfades that use only the canvas and the plates.
    uint32_t source;  // every pixel of list image 0
    std::function<void(ImageSet&)> operation;
    uint32_t expected;  // every pixel of the canvas afterwards
};

// In the crossfade cases index -2 is the black plate and -3 the white one; both come with setup,
// so only image 0 has to be added.
TEST(BlendValues, UniformImagesGiveTheseExactPixels)
{
    // A weight of 255 is divided by 256 and rounded down, so white gives 255 × 255 / 256 = 254, or
    // 0xFE, and never quite reaches 0xFF. In the subtraction from 0x80, 0x40 shrinks to 64 × 255 /
    // 256 = 63, leaving 0x41. Alpha 0x80 turns blue 255 into 127 (0x7F), while red keeps 127 parts
    // of 256 and ends at 126 (0x7E). levelDifference takes the distance from the level: at 127,
    // channels 0x00, 0x80 and 0x7F become 0x7F, 0x01 and 0x00; at -20, 0xF0 is 260 away and clips
    // to 255.
    const ValueCase cases[] = {
        {"crossfade 255 of white plate into black", 0x000000, 0, [](ImageSet& s) { s.crossfade(-1, -1, -3, 255); },
         0x00FEFEFE},
        {"crossfade 300 acts as 255", 0x000000, 0, [](ImageSet& s) { s.crossfade(-1, -1, -3, 300); }, 0x00FEFEFE},
        {"crossfade 128 of white over black", 0x000000, 0, [](ImageSet& s) { s.crossfade(-1, -2, -3, 128); },
         0x007F7F7F},
        {"crossfade -10 acts as 0", 0x00FFFFFF, 0, [](ImageSet& s) { s.crossfade(-1, -1, -2, -10); }, 0x00FEFEFE},
        {"crossfade fade-out to black at 255", 0x00FFFFFF, 0, [](ImageSet& s) { s.crossfade(-1, -1, -2, 255); }, 0},
        {"crossfade clears the top byte of alpha inputs", 0xFF808080, 0xFF808080,
         [](ImageSet& s) { s.crossfade(-1, -1, 0, 77); }, 0x007F7F7F},
        {"addScaled full white onto black", 0x00000000, 0x00FFFFFF, [](ImageSet& s) { s.addScaled(-1, 0, 255); },
         0x00FEFEFE},
        {"addScaled full white onto grey saturates", 0x00808080, 0x00FFFFFF,
         [](ImageSet& s) { s.addScaled(-1, 0, 255); }, 0x00FFFFFF},
        {"addScaled keeps the destination top byte, ignores the source's", 0xAB101010, 0xFF202020,
         [](ImageSet& s) { s.addScaled(-1, 0, 128); }, 0xAB202020},
        {"addScaled level 1000 acts as 255", 0x00000000, 0x00FFFFFF, [](ImageSet& s) { s.addScaled(-1, 0, 1000); },
         0x00FEFEFE},
        {"subtractScaled level 0 changes nothing", 0x00808080, 0x00FFFFFF,
         [](ImageSet& s) { s.subtractScaled(-1, 0, 0); }, 0x00808080},
        {"subtractScaled full white from grey", 0x00808080, 0x00FFFFFF,
         [](ImageSet& s) { s.subtractScaled(-1, 0, 255); }, 0},
        {"subtractScaled keeps the destination top byte", 0xCD808080, 0xFF404040,
         [](ImageSet& s) { s.subtractScaled(-1, 0, 255); }, 0xCD414141},
        {"alphaBlend at alpha 0x80", 0x00FF0000, 0x800000FF, [](ImageSet& s) { s.alphaBlend(-1, 0); }, 0x007E007F},
        {"alphaBlendLevel 255 equals alphaBlend", 0x00FF0000, 0x800000FF,
         [](ImageSet& s) { s.alphaBlendLevel(-1, 0, 255); }, 0x007E007F},
        {"alphaBlendLevel 127 leaves alpha 0x80 no weight", 0x00FF0000, 0x800000FF,
         [](ImageSet& s) { s.alphaBlendLevel(-1, 0, 127); }, 0x00FE0000},
        {"alphaBlendLevel far below 0 leaves the source no weight", 0x00FF0000, 0xFF0000FF,
         [](ImageSet& s) { s.alphaBlendLevel(-1, 0, -2147483647 - 1); }, 0x00FE0000},
        {"levelDifference 255 inverts, keeps the top byte", 0xAA000000, 0x00102030,
         [](ImageSet& s) { s.levelDifference(-1, 0, 255); }, 0xAAEFDFCF},
        {"levelDifference 300 clips each channel to 255", 0x00000000, 0x00000000,
         [](ImageSet& s) { s.levelDifference(-1, 0, 300); }, 0x00FFFFFF},
        {"levelDifference -20 clips each channel to 255", 0x00000000, 0x00F0F0F0,
         [](ImageSet& s) { s.levelDifference(-1, 0, -20); }, 0x00FFFFFF},
        {"levelDifference 0 leaves colours as they are", 0x00000000, 0x00123456,
         [](ImageSet& s) { s.levelDifference(-1, 0, 0); }, 0x00123456},
        {"levelDifference 127 folds around the level", 0x00000000, 0x0000807F,
         [](ImageSet& s) { s.levelDifference(-1, 0, 127); }, 0x007F0100},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set for each case, so neither pixels nor blend modes carry over from the one
        // before.
        ImageSet set;
        set.setup(320, 200, c.dest);
        set.addBlank(320, 200, c.source);
        c.operation(set);
        const uint32_t* out = set.pixels(-1);
        // Mismatches are counted rather than asserted one by one, so a wrong formula gives one
        // failure instead of 64000. The message shows pixel 0 only, which may be correct when the
        // fault lies further on.
        int wrong = 0;
        for (int i = 0; i < 64000; ++i)
            wrong += out[i] != c.expected;
        EXPECT_EQ(wrong, 0) << std::hex << "first pixel 0x" << out[0] << ", expected 0x" << c.expected;
    }
}

}  // namespace
