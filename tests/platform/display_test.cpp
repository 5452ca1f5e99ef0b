// The SDL display on a private Xvfb server: which way it takes the screen over, which converter
// it picks, and that the converted picture is what the screen shows.
#include "core/frame_geometry.h"
#include "core/input_state.h"
#include "platform/linux/display_state.h"
#include "tests/platform/x_session.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int W = SCREEN_WIDTH;
constexpr int H = SCREEN_HEIGHT;

// Four quadrants of saturated colours, so a swapped channel or a wrong pitch shows.
const uint32_t QUADRANTS[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FF8000};

std::vector<uint32_t> quadrantFrame()
{
    std::vector<uint32_t> frame(W * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            frame[y * W + x] = QUADRANTS[(y >= H / 2) * 2 + (x >= W / 2)];
    return frame;
}

bool near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

class DisplayTest : public testing::Test {
protected:
    // Returns why the server could not start, "" once it runs: a helper's own ASSERT would
    // return only from the helper, and the test would go on against the caller's display.
    [[nodiscard]] std::string startServer(const char* screen)
    {
        if (!haveProgram("Xvfb"))
            return "Xvfb is not installed (scripts/setup.sh installs it)";
        std::string reason;
        if (!server.start(screen, &reason))
            return "Xvfb did not start: " + reason;
        setenv("DISPLAY", server.name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // SDL's own software renderer: no GL driver is loaded into the test process, whose
        // unloaded modules would hide what a sanitizer build reports. The live program tests
        // run the default renderer.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        inputState = InputState();
        return "";
    }
    void TearDown() override
    {
        display.close();
        server.stop();
    }

    // Presents a few times, with pauses, so the X server has shown the last one.
    void presentAndSettle(const std::vector<uint32_t>& frame)
    {
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(display.present(frame.data()), PRESENT_SHOWN);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // The screen shows the quadrants scaled by factor, with the picture's top-left at (left, top).
    void expectQuadrantsOnScreen(int left, int top, int factor, int tolerance)
    {
        Screenshot shot;
        ASSERT_TRUE(captureScreen(server, shot)) << "import could not read the screen";
        for (int q = 0; q < 4; ++q) {
            const int x = left + ((q & 1) * W / 2 + W / 4) * factor;
            const int y = top + ((q >> 1) * H / 2 + H / 4) * factor;
            EXPECT_TRUE(near(shot.pixel(x, y), QUADRANTS[q], tolerance))
                << "quadrant " << q << " at " << x << "," << y << ": " << std::hex << shot.pixel(x, y);
        }
        if (top > 0) {  // the bars that keep the aspect are black
            EXPECT_EQ(shot.pixel(shot.width / 2, top / 2), 0u);
        }
    }

    XServer server;
};

TEST_F(DisplayTest, WithoutAModeSwitchTheDesktopIsCoveredAndThePictureScaledToFit)
{
    ASSERT_EQ(startServer("1280x1024x24"), "");
    ASSERT_TRUE(display.open("scaled", W, H));
    EXPECT_EQ(display.platform().kind, DISPLAY_SCALED);
    EXPECT_EQ(display.converter, copyRow32);
    ASSERT_NO_FATAL_FAILURE(presentAndSettle(quadrantFrame()));
    // 1280 × 1024 holds the picture twice over, 1280 × 960, with 32-row bars above and below.
    expectQuadrantsOnScreen(0, 32, 2, 0);
}

TEST_F(DisplayTest, ForcedDepthsUseTheirConvertersAndStillShowTheRightColours)
{
    ASSERT_EQ(startServer("1280x1024x24"), "");
    for (int bits : {24, 16}) {
        SCOPED_TRACE(bits);
        DisplayOptions options;
        options.bits = bits;
        ASSERT_TRUE(display.open("forced", W, H, options));
        EXPECT_EQ(display.converter, bits == 24 ? packRow24 : packRow565);
        ASSERT_NO_FATAL_FAILURE(presentAndSettle(quadrantFrame()));
        expectQuadrantsOnScreen(0, 32, 2, bits == 16 ? 8 : 0);
        display.close();
    }
}

TEST_F(DisplayTest, A640x480ModeIsTakenAsItIsAndItsSixteenBitMasksPickTheConverter)
{
    // A 16-bit 640 × 480 screen: the 32- and 24-bit modes do not exist, 16 bits is accepted.
    ASSERT_EQ(startServer("640x480x16"), "");
    ASSERT_TRUE(display.open("exclusive", W, H));
    ASSERT_EQ(display.platform().kind, DISPLAY_EXCLUSIVE);
    EXPECT_EQ(display.platform().pixelFormat, SDL_PIXELFORMAT_RGB565);
    EXPECT_EQ(display.converter, packRow565);
    const std::vector<uint32_t> frame = quadrantFrame();
    ASSERT_NO_FATAL_FAILURE(presentAndSettle(frame));

    // The surface holds exactly the converted rows, at its own pitch.
    SDL_Surface* surface = SDL_GetWindowSurface(display.platform().window);
    ASSERT_NE(surface, nullptr);
    std::vector<uint8_t> row(W * 2);
    for (int y = 0; y < H; y += 37) {
        packRow565(frame.data() + y * W, row.data(), W);
        ASSERT_EQ(0, std::memcmp(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, row.data(), row.size()))
            << "row " << y;
    }
    expectQuadrantsOnScreen(0, 0, 1, 8);
}

TEST_F(DisplayTest, WindowScalesByAWholeFactor)
{
    ASSERT_EQ(startServer("1280x1024x24"), "");
    DisplayOptions options;
    options.windowed = true;
    ASSERT_TRUE(display.open("window", W, H, options));
    EXPECT_EQ(display.platform().kind, DISPLAY_WINDOW);
    int width = 0, height = 0;
    SDL_GetWindowSize(display.platform().window, &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 960);
    ASSERT_NO_FATAL_FAILURE(presentAndSettle(quadrantFrame()));
    expectQuadrantsOnScreen(0, 32, 2, 0);
}

TEST_F(DisplayTest, AltEnterSwitchesBetweenFullScreenAndAResizableWindowKeepingThePicture)
{
    // On the large screen full screen is scaled; on the 640 × 480 one it is the real mode.
    const struct {
        const char* screen;
        DisplayKind fullScreen;
        int fullWidth, fullHeight;      // the full-screen window
        int windowWidth, windowHeight;  // the window Alt+Enter gives
    } cases[] = {
        {"1280x1024x24", DISPLAY_SCALED, 1280, 1024, 1280, 960},
        {"640x480x24", DISPLAY_EXCLUSIVE, 640, 480, 640, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_EQ(startServer(c.screen), "");
        ASSERT_TRUE(display.open("toggle", W, H));
        ASSERT_EQ(display.platform().kind, c.fullScreen);
        const std::vector<uint32_t> frame = quadrantFrame();
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(display.toggleFullScreen());
            ASSERT_EQ(display.platform().kind, DISPLAY_WINDOW);
            EXPECT_TRUE(SDL_GetWindowFlags(display.platform().window) & SDL_WINDOW_RESIZABLE);
            int width = 0, height = 0;
            SDL_GetWindowSize(display.platform().window, &width, &height);
            EXPECT_EQ(width, c.windowWidth);
            EXPECT_EQ(height, c.windowHeight);
            EXPECT_EQ(display.options.windowed, true);
            ASSERT_NO_FATAL_FAILURE(presentAndSettle(frame));
            int x = 0, y = 0;
            SDL_GetWindowPosition(display.platform().window, &x, &y);
            expectQuadrantsOnScreen(x, y, c.windowWidth / W, 0);

            ASSERT_TRUE(display.toggleFullScreen());
            ASSERT_EQ(display.platform().kind, c.fullScreen);
            SDL_GetWindowSize(display.platform().window, &width, &height);
            EXPECT_EQ(width, c.fullWidth);
            EXPECT_EQ(height, c.fullHeight);
            EXPECT_EQ(display.options.windowed, false);
            ASSERT_NO_FATAL_FAILURE(presentAndSettle(frame));
            expectQuadrantsOnScreen(0, (c.fullHeight - H * (c.fullWidth / W)) / 2, c.fullWidth / W, 0);
        }
        EXPECT_EQ(inputState.appActive, 1) << "the new window has the focus";
        display.close();
        server.stop();
    }
}

// A window resized to a shape of its own: the picture as large as fits, aspect kept, bars black.
TEST_F(DisplayTest, AResizedWindowKeepsThePicturesAspectWithBlackBars)
{
    ASSERT_EQ(startServer("1280x1024x24"), "");
    DisplayOptions options;
    options.windowed = true;
    ASSERT_TRUE(display.open("resized", W, H, options));
    const struct {
        int width, height;  // the window
        int left, top;      // where the picture lands in it
        double scale;
    } shapes[] = {
        {960, 400, 213, 0, 400.0 / H},  // wide: bars left and right
        {500, 700, 0, 162, 500.0 / W},  // tall: bars above and below
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.width);
        SDL_SetWindowSize(display.platform().window, shape.width, shape.height);
        ASSERT_NO_FATAL_FAILURE(presentAndSettle(quadrantFrame()));
        ASSERT_NO_FATAL_FAILURE(presentAndSettle(quadrantFrame()));  // the renderer has seen the new size
        int x = 0, y = 0;
        SDL_GetWindowPosition(display.platform().window, &x, &y);
        Screenshot shot;
        ASSERT_TRUE(captureScreen(server, shot));
        for (int q = 0; q < 4; ++q) {
            const int px = x + shape.left + static_cast<int>(((q & 1) * W / 2 + W / 4) * shape.scale);
            const int py = y + shape.top + static_cast<int>(((q >> 1) * H / 2 + H / 4) * shape.scale);
            EXPECT_EQ(shot.pixel(px, py), QUADRANTS[q]) << "quadrant " << q << " at " << px << "," << py;
        }
        // Inside the window, beside or above the picture.
        const int barX = x + (shape.left > 0 ? shape.left / 2 : shape.width / 2);
        const int barY = y + (shape.top > 0 ? shape.top / 2 : shape.height / 2);
        EXPECT_EQ(shot.pixel(barX, barY), 0u) << "bar at " << barX << "," << barY;
    }
}

// Scaled by 1.5, nearest-neighbour shows only the picture's own colours; --smooth blends
// neighbours where the quadrants meet.
TEST_F(DisplayTest, SmoothFilteringBlendsWhereNearestKeepsThePixels)
{
    ASSERT_EQ(startServer("1280x1024x24"), "");
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "nearest");
        DisplayOptions options;
        options.windowed = true;
        options.smooth = smooth;
        ASSERT_TRUE(display.open("filter", W, H, options));
        SDL_SetWindowSize(display.platform().window, W * 3 / 2, H * 3 / 2);
        ASSERT_NO_FATAL_FAILURE(presentAndSettle(quadrantFrame()));
        ASSERT_NO_FATAL_FAILURE(presentAndSettle(quadrantFrame()));
        int x = 0, y = 0;
        SDL_GetWindowPosition(display.platform().window, &x, &y);
        Screenshot shot;
        ASSERT_TRUE(captureScreen(server, shot));
        int blended = 0;
        for (int py = y; py < y + H * 3 / 2; ++py)
            for (int px = x; px < x + W * 3 / 2; ++px) {
                const uint32_t p = shot.pixel(px, py);
                blended += p != 0 && std::find(std::begin(QUADRANTS), std::end(QUADRANTS), p) == std::end(QUADRANTS);
            }
        if (smooth)
            EXPECT_GT(blended, 0);
        else
            EXPECT_EQ(blended, 0);
        display.close();
    }
}

TEST_F(DisplayTest, InactiveApplicationDrawsNothing)
{
    ASSERT_EQ(startServer("640x480x24"), "");
    ASSERT_TRUE(display.open("inactive", W, H));
    EXPECT_EQ(inputState.appActive, 1);
    ASSERT_NO_FATAL_FAILURE(presentAndSettle(quadrantFrame()));
    inputState.appActive = 0;
    const std::vector<uint32_t> white(W * H, 0x00FFFFFF);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(display.present(white.data()), PRESENT_SKIPPED);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1));  // it sleeps, not spins
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    expectQuadrantsOnScreen(0, 0, 1, 0);
}

TEST_F(DisplayTest, PointerScreenSaverAndTitleWhileOpenAndAfterClose)
{
    ASSERT_EQ(startServer("640x480x24"), "");
    ASSERT_TRUE(display.open("Sablewind v5.3 [Demo] / quenmarle", W, H));
    EXPECT_STREQ(SDL_GetWindowTitle(display.platform().window), "Sablewind v5.3 [Demo] / quenmarle");
    display.setTitle("fps: 57");
    EXPECT_STREQ(SDL_GetWindowTitle(display.platform().window), "fps: 57");
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    display.close();
    EXPECT_EQ(display.platform().kind, DISPLAY_CLOSED);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // The screen saver was on before, so it is on again (checked with SDL's video running and
    // told to leave the screen saver alone).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    SDL_Quit();
    display.close();  // closing twice is harmless
}

TEST_F(DisplayTest, AFailedOpenLeavesTheDisplayClosedAndReusable)
{
    ASSERT_EQ(startServer("1280x1024x24"), "");
    DisplayOptions missingMonitor;
    missingMonitor.monitor = 3;  // the server has one screen
    EXPECT_FALSE(display.open("nowhere", W, H, missingMonitor));
    EXPECT_FALSE(display.isOpen());
    EXPECT_EQ(display.platform().kind, DISPLAY_CLOSED);
    EXPECT_EQ(display.platform().window, nullptr);
    EXPECT_EQ(display.converter, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL's video given back";
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the screen saver is as it was";
    SDL_Quit();
    EXPECT_EQ(display.present(quadrantFrame().data()), PRESENT_SKIPPED);

    // Nothing left over stands in the way of the next open.
    ASSERT_TRUE(display.open("again", W, H));
    EXPECT_TRUE(display.isOpen());
    EXPECT_EQ(display.platform().kind, DISPLAY_SCALED);
    ASSERT_NO_FATAL_FAILURE(presentAndSettle(quadrantFrame()));
    expectQuadrantsOnScreen(0, 32, 2, 0);
}

TEST(DisplayOpen, FailsCleanlyWithoutAnXServer)
{
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    EXPECT_FALSE(display.open("nowhere", W, H));
    EXPECT_FALSE(display.isOpen());
    EXPECT_EQ(display.platform().kind, DISPLAY_CLOSED);
    EXPECT_EQ(display.platform().window, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(display.present(std::vector<uint32_t>(W * H).data()), PRESENT_SKIPPED);
    display.close();
}

}  // namespace
