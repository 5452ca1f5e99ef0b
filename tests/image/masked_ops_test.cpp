// Image::addMasked and Image::subtractImage: per-channel saturation, the mask of non-zero source
// pixels, and the top byte of what is written.
#include "image/image.h"

#include <gtest/gtest.h>

namespace {

struct MaskedCase {
    const char* name;
    uint32_t pixel;
    uint32_t source;
    uint32_t added;       // pixel after addMasked
    uint32_t subtracted;  // pixel after subtractImage
};

TEST(MaskedOps, ChannelsSaturateAndTheTopByteIsCleared)
{
    // The zero-source row separates the two operations: addMasked leaves that pixel alone, 0xAB
    // included, while subtractImage still clears the top byte. In the mixed row 0xF0 + 0x20 =
    // 0x110 stops at 0xFF and 0x10 − 0xF0 stops at 0, with no carry or borrow reaching the
    // neighbouring channel.
    const MaskedCase cases[] = {
        {"zero source", 0xAB123456, 0x00000000, 0xAB123456, 0x00123456},
        {"small source", 0xAB123456, 0x00010203, 0x00133659, 0x00113253},
        {"saturating", 0x00808080, 0x00FFFFFF, 0x00FFFFFF, 0x00000000},
        {"mixed channels", 0x00F0100F, 0x0020F010, 0x00FFFF1F, 0x00D00000},
        {"top byte alone makes the source count", 0xBB102030, 0xAA000000, 0x00102030, 0x00102030},
    };
    for (const MaskedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image image, source;
        image.create(3, 2, c.pixel);
        source.create(3, 2, c.source);
        image.addMasked(source);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(image.pixels[i], c.added) << std::hex << image.pixels[i];
        // addMasked changed the image in place, so the starting pixel is put back before the
        // subtraction.
        image.fill(c.pixel);
        image.subtractImage(source);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(image.pixels[i], c.subtracted) << std::hex << image.pixels[i];
    }
}

TEST(MaskedOps, AddMaskedWorksPixelByPixel)
{
    Image image, source;
    image.create(4, 1, 0xFF101010);
    // Pixels 0 and 2 keep a zero source, so their 0xFF top byte must survive beside pixels 1 and
    // 3, which lose it.
    source.create(4, 1, 0);
    source.pixels[1] = 0x00010101;
    source.pixels[3] = 0x00F0F0F0;
    image.addMasked(source);
    EXPECT_EQ(image.pixels[0], 0xFF101010u);
    EXPECT_EQ(image.pixels[1], 0x00111111u);
    EXPECT_EQ(image.pixels[2], 0xFF101010u);
    EXPECT_EQ(image.pixels[3], 0x00FFFFFFu);
}

}  // namespace
