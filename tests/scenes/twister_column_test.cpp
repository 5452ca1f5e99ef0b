// The twister column's pieces: the turn about the vertical axis and the textured scan span.
#include "scenes/twister_column.h"

#include "core/frame_geometry.h"
#include "core/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The turn takes sine and cosine in double precision and rounds each coordinate once; the float
// overloads of sin and cos would differ in the last bit for many angles.
TEST(RotateAboutY, MatchesTheDoublePrecisionFormulaBitForBit)
{
    const Vector3 src(-35.0f, 7.0f, 21.5f);
    int checked = 0;
    for (float angle = -7.0f; angle < 7.0f; angle += 0.0137f) {
        Vector3 dst;
        rotateAboutY(dst, src, angle);
        const double s = portable::sin(static_cast<double>(angle));
        const double c = portable::cos(static_cast<double>(angle));
        ASSERT_EQ(dst.x, static_cast<float>(s * src.z + c * src.x)) << "angle " << angle;
        ASSERT_EQ(dst.y, src.y);
        ASSERT_EQ(dst.z, static_cast<float>(c * src.z - s * src.x)) << "angle " << angle;
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

class TexturedSpan : public ::testing::Test {
protected:
    void SetUp() override
    {
        texture.resize(256 * 256);
        for (int row = 0; row < 256; ++row)
            for (int column = 0; column < 256; ++column)
                texture[row * 256 + column] = uint32_t(row) << 8 | uint32_t(column);
    }
    uint32_t at(int x, int y) const { return target[y * FRAME_WIDTH + x]; }

    std::vector<uint32_t> texture;
    std::vector<uint32_t> target = std::vector<uint32_t>(FRAME_PIXEL_COUNT, 0xDEADBEEF);
};

// Four pixels step through the texture row by 255 / 4 texels each, whichever end comes first.
TEST_F(TexturedSpan, StretchesOneTextureRowAcrossTheSpanInEitherDirection)
{
    for (bool reversed : {false, true}) {
        std::fill(target.begin(), target.end(), 0xDEADBEEF);
        if (reversed)
            drawTexturedSpan(target.data(), texture.data(), 14, 10, 50, 7);
        else
            drawTexturedSpan(target.data(), texture.data(), 10, 14, 50, 7);
        EXPECT_EQ(at(9, 50), 0xDEADBEEFu);
        EXPECT_EQ(at(10, 50), 0x0700u);
        EXPECT_EQ(at(11, 50), 0x0700u | 63);
        EXPECT_EQ(at(12, 50), 0x0700u | 127);
        EXPECT_EQ(at(13, 50), 0x0700u | 191);
        EXPECT_EQ(at(14, 50), 0xDEADBEEFu) << "the far end is not drawn";
    }
}

// Clipped pixels still advance through the texture, so the visible part keeps its texels.
TEST_F(TexturedSpan, ClipsToTheWorkingAreaWithoutShiftingTheTexture)
{
    drawTexturedSpan(target.data(), texture.data(), -2, 2, 0, 0);
    EXPECT_EQ(at(0, 0), 127u);
    EXPECT_EQ(at(1, 0), 191u);
    EXPECT_EQ(at(2, 0), 0xDEADBEEFu);

    drawTexturedSpan(target.data(), texture.data(), 318, 322, 199, 3);
    EXPECT_EQ(at(318, 199), 0x0300u);
    EXPECT_EQ(at(319, 199), 0x0300u | 63);

    std::vector<uint32_t> before = target;
    drawTexturedSpan(target.data(), texture.data(), 10, 20, -1, 0);
    drawTexturedSpan(target.data(), texture.data(), 10, 20, 200, 0);
    drawTexturedSpan(target.data(), texture.data(), 40, 40, 10, 0);
    EXPECT_EQ(target, before) << "rows outside the image and empty spans draw nothing";
}

}  // namespace
