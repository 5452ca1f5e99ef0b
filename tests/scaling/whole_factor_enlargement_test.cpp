// The display's own whole-factor enlargement against what it replaces: SDL's software renderer
// stretching a streaming texture to a logical size, sharp scaling, into a surface a whole
// multiple of the picture. The bytes must be the same, for the converter that copies and one
// that swaps channels, at the live size and at odd sizes and factors.
#include "core/row_converter.h"
#include "scaling/whole_factor_enlargement.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Case {
    int width;
    int height;
    int factor;
    uint32_t format;
};

std::vector<uint32_t> noisePicture(int width, int height)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    uint32_t state = 12345;
    for (uint32_t& p : pixels) {
        state = state * 1664525u + 1013904223u;
        p = state >> 8;  // 0x00RRGGBB
    }
    return pixels;
}

// What the software renderer puts into a surface of factor × the picture's size.
std::vector<unsigned char> rendererPicture(const Case& c, const std::vector<uint32_t>& pixels, RowConverter converter)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.width * c.factor, c.height * c.factor, 32, c.format);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    EXPECT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RenderSetLogicalSize(renderer, c.width, c.height);
    SDL_Texture* texture = SDL_CreateTexture(renderer, c.format, SDL_TEXTUREACCESS_STREAMING, c.width, c.height);
    EXPECT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    void* target = nullptr;
    int pitch = 0;
    EXPECT_EQ(SDL_LockTexture(texture, nullptr, &target, &pitch), 0);
    convertRows(converter, pixels.data(), c.width, target, pitch, c.width, c.height);
    SDL_UnlockTexture(texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    const auto* bytes = static_cast<const unsigned char*>(surface->pixels);
    std::vector<unsigned char> picture(bytes, bytes + static_cast<size_t>(surface->pitch) * surface->h);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return picture;
}

TEST(WholeFactorEnlargement, GivesTheSoftwareRenderersBytes)
{
    const Case cases[] = {
        {640, 480, 2, SDL_PIXELFORMAT_RGB888},  // the live window
        {640, 480, 2, SDL_PIXELFORMAT_BGR888}, {640, 480, 1, SDL_PIXELFORMAT_RGB888},
        {64, 48, 3, SDL_PIXELFORMAT_RGB888},   {50, 30, 4, SDL_PIXELFORMAT_BGR888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " x" << c.factor << " "
                                        << SDL_GetPixelFormatName(c.format));
        int bits = 0;
        Uint32 r = 0, g = 0, b = 0, a = 0;
        ASSERT_TRUE(SDL_PixelFormatEnumToMasks(c.format, &bits, &r, &g, &b, &a));
        const RowConverter converter = selectRowConverter(32, r, g, b);
        ASSERT_NE(converter, nullptr);
        const std::vector<uint32_t> pixels = noisePicture(c.width, c.height);
        const std::vector<unsigned char> expected = rendererPicture(c, pixels, converter);

        // At the renderer surface's pitch.
        const int pitch = static_cast<int>(expected.size()) / (c.height * c.factor);
        std::vector<unsigned char> ours(expected.size(), 0xA5);
        std::vector<uint32_t> row(c.width);
        enlargeByWholeFactor(converter, pixels.data(), c.width, c.height, c.factor, row.data(), ours.data(), pitch);
        const size_t usedBytes = static_cast<size_t>(c.width) * c.factor * 4;
        for (int y = 0; y < c.height * c.factor; ++y) {
            ASSERT_EQ(std::memcmp(ours.data() + static_cast<size_t>(y) * pitch,
                                  expected.data() + static_cast<size_t>(y) * pitch, usedBytes),
                      0)
                << "row " << y;
        }
    }
}

}  // namespace
