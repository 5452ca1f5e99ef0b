// The display on the system's own DirectDraw: under Wine, a virtual desktop that really
// switches to 640 × 480 (scripts/test-windows.sh sets one up). 32 bits opens first; forcing 16
// bits exercises the 16-bit fall-back with the masks the surface reports.
#include "core/input_state.h"
#include "platform/win/display_state.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

const char* const TITLE = "Sablewind display test";

class RealDisplayTest : public testing::Test {
protected:
    void TearDown() override
    {
        display.close();
        inputState = InputState();
    }

    // Converts and shows a frame; false when it was not shown.
    bool presentOneFrame()
    {
        inputState.appActive = 1;
        std::vector<uint32_t> frame(640 * 480, 0x00336699);
        return display.present(frame.data()) == PRESENT_SHOWN;
    }
};

TEST_F(RealDisplayTest, OpensFullScreenAt640x480And32Bits)
{
    ASSERT_TRUE(display.open(TITLE, 640, 480));
    EXPECT_NE(display.platform().ddrawModule, nullptr);
    EXPECT_NE(display.platform().backBuffer, nullptr);
    EXPECT_TRUE(display.converter == &copyRow32 || display.converter == &swapRow32);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    EXPECT_TRUE(presentOneFrame());
    display.close();
    EXPECT_EQ(display.platform().ddrawModule, nullptr);
    EXPECT_NE(GetSystemMetrics(SM_CXSCREEN), 640) << "the desktop's mode comes back";
}

TEST_F(RealDisplayTest, SixteenBitsPicksTheSixteenBitConverterOfTheSurface)
{
    DisplayOptions options;
    options.bits = 16;
    ASSERT_TRUE(display.open(TITLE, 640, 480, options));
    EXPECT_TRUE(display.converter == &packRow565 || display.converter == &packRow555 ||
                display.converter == &packRow565Swapped || display.converter == &packRow555Swapped);
    EXPECT_TRUE(presentOneFrame());
}

TEST_F(RealDisplayTest, WindowedShowsAWindowOfTheFrameSize)
{
    DisplayOptions options;
    options.windowed = true;
    ASSERT_TRUE(display.open(TITLE, 640, 480, options));
    EXPECT_TRUE(IsWindowVisible(display.platform().window));
    RECT client{};
    GetClientRect(display.platform().window, &client);
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 480);
    EXPECT_NE(display.converter, nullptr);
    EXPECT_TRUE(presentOneFrame());
    EXPECT_FALSE(display.retraceWait) << "a window's blit does not wait: the session paces it";
}

TEST_F(RealDisplayTest, AltEnterGoesFromFullScreenToAWindowAndBack)
{
    ASSERT_TRUE(display.open(TITLE, 640, 480));
    EXPECT_TRUE(display.retraceWait);
    const unsigned windows = display.windowsOpened;

    // The message as Windows sends it: a system key with Alt held, first press.
    Display::windowProc(display.platform().window, WM_SYSKEYDOWN, VK_RETURN, LPARAM(1) << 29);
    EXPECT_EQ(display.present(std::vector<uint32_t>(640 * 480, 0x00336699).data()), PRESENT_SHOWN);
    EXPECT_TRUE(display.platform().windowed);
    EXPECT_TRUE(IsWindowVisible(display.platform().window));
    EXPECT_NE(display.windowsOpened, windows);
    EXPECT_NE(GetSystemMetrics(SM_CXSCREEN), 640) << "the desktop's mode is back while windowed";

    // The window is resizable; the picture follows it.
    EXPECT_TRUE(GetWindowLongA(display.platform().window, GWL_STYLE) & WS_THICKFRAME);
    EXPECT_TRUE(SetWindowPos(display.platform().window, nullptr, 0, 0, 900, 400, SWP_NOMOVE | SWP_NOZORDER));
    EXPECT_TRUE(presentOneFrame());

    Display::windowProc(display.platform().window, WM_SYSKEYDOWN, VK_RETURN, LPARAM(1) << 29);
    EXPECT_TRUE(presentOneFrame());
    EXPECT_FALSE(display.platform().windowed);
    EXPECT_NE(display.platform().backBuffer, nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640) << "full screen at 640 x 480 again";
}

}  // namespace
