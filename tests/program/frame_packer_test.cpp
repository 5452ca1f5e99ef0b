// Export frames at every size: a scaled layout packs the picture it is given and the screen as
// shown packs the screen, and each packing of each layout holds exactly the picture scaled into k × k squares,
// centred on black. The reference frames are made here pixel by pixel, with no kernel of ours.
#include "core/frame_geometry.h"
#include "core/row_converter.h"
#include "program/container_settings.h"
#include "scaling/frame_enlargement.h"
#include "program/frame_packer.h"
#include "program/yuv420_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<uint32_t> randomPixels(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(count);
    for (uint32_t& p : pixels)
        p = static_cast<uint32_t>(random()) & 0x00FFFFFFu;
    return pixels;
}

// A picture of flat patches with sharp edges, as scenes draw, and some noise, as grain gives.
std::vector<uint32_t> patchyPicture()
{
    std::vector<uint32_t> picture = randomPixels(FRAME_PIXEL_COUNT, 3);
    for (int y = 0; y < FRAME_HEIGHT; ++y)
        for (int x = 0; x < FRAME_WIDTH; ++x)
            if ((x / 7 + y / 5) % 3 != 0)
                picture[static_cast<size_t>(y * FRAME_WIDTH + x)] = 0x00102030u * static_cast<uint32_t>(x / 7 % 5);
    return picture;
}

// The screen a frame loop leaves: this picture enlarged on top of an older one.
std::vector<uint32_t> screenShowing(const std::vector<uint32_t>& picture, int parity)
{
    std::vector<uint32_t> screen = randomPixels(SCREEN_PIXEL_COUNT, 11);
    enlargeFrameWith(*enlargementRowsFor(SimdLevel::Scalar), picture.data(), screen.data(), parity);
    return screen;
}

std::vector<uint32_t> scaledReference(const std::vector<uint32_t>& picture, const FrameLayout& layout)
{
    std::vector<uint32_t> frame(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height), 0);
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x) {
            const int px = x - layout.left, py = y - layout.top;
            if (px >= 0 && py >= 0 && px < FRAME_WIDTH * layout.scale && py < FRAME_HEIGHT * layout.scale)
                frame[static_cast<size_t>(y) * static_cast<size_t>(layout.width) + static_cast<size_t>(x)] =
                    picture[static_cast<size_t>(py / layout.scale * FRAME_WIDTH + px / layout.scale)];
        }
    return frame;
}

std::vector<uint8_t> packed(FramePacking packing, const FrameLayout& layout, const std::vector<uint32_t>& picture,
                            const std::vector<uint32_t>& screen)
{
    FramePacker packer(packing, layout);
    std::vector<uint8_t> out(packer.frameBytes() + 16, 0xA5);
    packer.pack(picture.data(), screen.data(), out.data());
    // Twice: a second frame through the same packer gives the same bytes (no state kept).
    std::vector<uint8_t> again(out.size(), 0x5A);
    packer.pack(picture.data(), screen.data(), again.data());
    EXPECT_TRUE(std::equal(out.begin(), out.end() - 16, again.begin()));
    for (size_t i = packer.frameBytes(); i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xA5) << "written past the frame";
    out.resize(packer.frameBytes());
    return out;
}

struct LayoutCase {
    const char* name;
    FrameLayout layout;
};

TEST(FramePacker, EveryPackingOfEveryLayoutHoldsThePictureInSquares)
{
    const std::vector<uint32_t> picture = patchyPicture();
    const LayoutCase cases[] = {
        {"1080p", layoutForSize({1920, 1080})},           {"2160p", layoutForSize({3840, 2160})},
        {"bars of odd width", layoutForSize({642, 402})}, {"odd offsets, odd scale", layoutForSize({1922, 1082})},
        {"no bars, scale 3", layoutForSize({960, 600})},  {"clip at its own size", layoutForClip({})},
        {"clip, scale 4", layoutForClip({1280, 1000})},
    };
    for (int parity : {1, 0}) {
        const std::vector<uint32_t> screen = screenShowing(picture, parity);
        for (const LayoutCase& test : cases) {
            SCOPED_TRACE(test.name);
            const FrameLayout& layout = test.layout;
            ASSERT_FALSE(layout.screenAsShown);
            const std::vector<uint32_t> reference = scaledReference(picture, layout);
            const size_t pixels = reference.size();

            std::vector<uint8_t> words(pixels * 4);
            std::memcpy(words.data(), reference.data(), words.size());
            EXPECT_EQ(packed(PACK_BGR0, layout, picture, screen), words);

            std::vector<uint8_t> rgb;
            for (uint32_t p : reference)
                rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
            EXPECT_EQ(packed(PACK_RGB24, layout, picture, screen), rgb);

            std::vector<uint8_t> yuv(yuv420FrameBytes(layout.width, layout.height));
            packFrameYuv420(reference.data(), layout.width, layout.height, yuv.data());
            EXPECT_EQ(packed(PACK_YUV420P, layout, picture, screen), yuv);
        }
    }
}

TEST(FramePacker, TheScreenAsShownIsPackedAsItIs)
{
    const std::vector<uint32_t> screen = randomPixels(SCREEN_PIXEL_COUNT, 21);
    const std::vector<uint32_t> picture = patchyPicture();  // not the screen's: the screen is packed
    const FrameLayout layout = layoutForSize({});
    ASSERT_TRUE(layout.screenAsShown);
    EXPECT_TRUE(layoutForSize({640, 480}).screenAsShown) << "naming the default size changes nothing";
    std::vector<uint8_t> rgb(static_cast<size_t>(SCREEN_PIXEL_COUNT) * 3);
    packRow24Swapped(screen.data(), rgb.data(), SCREEN_PIXEL_COUNT);
    EXPECT_EQ(packed(PACK_RGB24, layout, picture, screen), rgb);
    std::vector<uint8_t> yuv(yuv420FrameBytes(SCREEN_WIDTH, SCREEN_HEIGHT));
    packFrameYuv420(screen.data(), SCREEN_WIDTH, SCREEN_HEIGHT, yuv.data());
    EXPECT_EQ(packed(PACK_YUV420P, layout, picture, screen), yuv);
    std::vector<uint8_t> words(static_cast<size_t>(SCREEN_PIXEL_COUNT) * 4);
    std::memcpy(words.data(), screen.data(), words.size());
    EXPECT_EQ(packed(PACK_BGR0, layout, picture, screen), words);
}

// ffmpeg reads the 32-bit packing by the name it is given: that name must describe the bytes as
// they lie in memory, which for words depends on the host's byte order.
TEST(FramePacker, TheWordPackingsNameSaysWhereEachColourLies)
{
    std::vector<uint32_t> screen(SCREEN_PIXEL_COUNT, 0);
    screen[0] = 0x00123456;  // red 0x12, green 0x34, blue 0x56
    const std::vector<uint8_t> out = packed(PACK_BGR0, layoutForSize({}), patchyPicture(), screen);
    const std::string name = pipePixelFormat(PACK_BGR0);
    ASSERT_EQ(name.size(), 4u) << name;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(name);
        const uint8_t expected = name[i] == 'r' ? 0x12 : name[i] == 'g' ? 0x34 : name[i] == 'b' ? 0x56 : 0x00;
        EXPECT_EQ(out[i], expected) << "byte " << i;
    }
}

}  // namespace
