// Display::open, present and close against a scripted stand-in for DirectDraw: the depth and
// back-buffer fall-backs, the choice of converter, conversion at the surface's pitch, and the
// order in which the display is given back.
#include "core/input_state.h"
#include "platform/win/display_state.h"
#include "fake_direct_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const char* const TITLE = "Sablewind display test";

class DisplayOpenTest : public testing::Test {
protected:
    // The fake must outlive the display's use of it: close() still releases surfaces through it,
    // so it runs before the pointer is cleared. Resetting inputState keeps one test's appActive or
    // pending requests from reaching the next.
    void TearDown() override
    {
        display.close();
        currentFakeDirectDraw = nullptr;
        inputState = InputState();
    }

    // Replacing the fixture's fake destroys the previous one together with its call log. A test
    // that opens more than once therefore closes the display first, while the old fake still
    // exists to be released.
    bool open(const FakeDisplayScript& script, const DisplayOptions& options = DisplayOptions())
    {
        fake = std::make_unique<FakeDirectDraw>(script);
        currentFakeDirectDraw = fake.get();
        return display.openWith(fakeDirectDrawCreate, TITLE, 640, 480, options);
    }

    // Matches a whole log entry, arguments included: "primary::Flip wait" is found,
    // "primary::Flip" alone would not be.
    bool called(const std::string& call) const
    {
        return std::find(fake->calls.begin(), fake->calls.end(), call) != fake->calls.end();
    }

    // Compares from the first character and keeps call order, so "SetDisplayMode" collects every
    // depth tried but not "RestoreDisplayMode".
    std::vector<std::string> callsMatching(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : fake->calls)
            if (call.compare(0, prefix.size(), prefix) == 0)
                found.push_back(call);
        return found;
    }

    std::unique_ptr<FakeDirectDraw> fake;
};

using Calls = std::vector<std::string>;

TEST_F(DisplayOpenTest, ModeSwitchFallsFrom32To24To16Bits)
{
    // A forcedBits of 0 leaves the choice of depth to the display; any other value is the only
    // depth it may try.
    struct Case {
        std::vector<DWORD> accepted;
        int forcedBits;
        bool opens;
        Calls tried;
    };
    // With only 16 accepted, 32 and 24 are refused first and all three attempts are logged. With
    // 24 forced and {32, 16} accepted, the single attempt fails and there is no fall-back to a
    // depth that would have worked.
    const Case cases[] = {
        {{32, 24, 16}, 0, true, {"SetDisplayMode 640x480x32"}},
        {{24, 16}, 0, true, {"SetDisplayMode 640x480x32", "SetDisplayMode 640x480x24"}},
        {{16}, 0, true, {"SetDisplayMode 640x480x32", "SetDisplayMode 640x480x24", "SetDisplayMode 640x480x16"}},
        {{}, 0, false, {"SetDisplayMode 640x480x32", "SetDisplayMode 640x480x24", "SetDisplayMode 640x480x16"}},
        {{32, 16}, 16, true, {"SetDisplayMode 640x480x16"}},
        {{32, 16}, 24, false, {"SetDisplayMode 640x480x24"}},
    };
    for (const Case& c : cases) {
        FakeDisplayScript script;
        script.acceptedDepths = c.accepted;
        DisplayOptions options;
        options.bits = c.forcedBits;
        EXPECT_EQ(open(script, options), c.opens) << "forced bits " << c.forcedBits;
        EXPECT_EQ(callsMatching("SetDisplayMode"), c.tried) << "forced bits " << c.forcedBits;
        if (!c.opens) {
            EXPECT_TRUE(callsMatching("CreateSurface").empty()) << "no surface without a mode";
        }
        // Each pass needs a closed display, because the next open() destroys the fake this one was
        // using.
        display.close();
    }
}

TEST_F(DisplayOpenTest, OpensExclusiveFullScreenBeforeSwitchingTheMode)
{
    ASSERT_TRUE(open(FakeDisplayScript()));
    // The whole log is compared, so an extra call fails the test as surely as a missing or
    // misplaced one. The back buffer is fetched before the pixel format is read.
    const Calls expected = {"DirectDrawCreate", "SetCooperativeLevel exclusive", "SetDisplayMode 640x480x32",
                            "CreateSurface 2",  "primary::GetAttachedSurface",   "primary::GetPixelFormat"};
    EXPECT_EQ(fake->calls, expected);
    // CreateSurface recorded this size; Lock, which also records it, has not run yet.
    EXPECT_EQ(fake->lastDescSize, sizeof(DDSURFACEDESC));
    EXPECT_EQ(display.converter, &copyRow32);
    EXPECT_NE(display.platform().window, nullptr);
    EXPECT_FALSE(IsWindowVisible(display.platform().window)) << "the popup is never shown by the display itself";
}

// Each refusal lowers the requested count by one: a limit of 1 refuses 2 and accepts 1. The final
// request, logged as "CreateSurface 0", can succeed, but then GetAttachedSurface finds nothing and
// the open still fails.
TEST_F(DisplayOpenTest, FlippingChainFallsFromTwoBackBuffersToOneAndFailsWithNone)
{
    struct Case {
        int maxBackBuffers;
        bool primaryAlone;
        bool opens;
        Calls created;
    };
    const Case cases[] = {
        {2, true, true, {"CreateSurface 2"}},
        {1, true, true, {"CreateSurface 2", "CreateSurface 1"}},
        // A primary surface alone is created but has no back buffer to draw into.
        {0, true, false, {"CreateSurface 2", "CreateSurface 1", "CreateSurface 0"}},
        {0, false, false, {"CreateSurface 2", "CreateSurface 1", "CreateSurface 0"}},
    };
    for (const Case& c : cases) {
        FakeDisplayScript script;
        script.maxBackBuffers = c.maxBackBuffers;
        script.primaryAloneAccepted = c.primaryAlone;
        EXPECT_EQ(open(script), c.opens) << c.maxBackBuffers << " back buffers allowed";
        EXPECT_EQ(callsMatching("CreateSurface"), c.created) << c.maxBackBuffers << " back buffers allowed";
        // In these four rows primaryAlone is true exactly when some surface was created, which is
        // when the attached surface is asked for. A new row such as {1, false, ...} would break
        // that match and need its own expectation.
        EXPECT_EQ(called("primary::GetAttachedSurface"), c.primaryAlone) << c.maxBackBuffers;
        display.close();
    }
}

TEST_F(DisplayOpenTest, ConverterFollowsTheSurfacePixelFormat)
{
    struct Case {
        DWORD flags, bits, red, green, blue;
        RowConverter expected;  // nullptr: the display does not open
    };
    // Bit count alone cannot pick a converter. At 16 bits a green mask of 0x7E0 has six bits and
    // means 5-6-5, while 0x3E0 has five and means 5-5-5. Red and blue masks exchanged select the
    // swapped variant.
    const Case cases[] = {
        {DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF, copyRow32},
        {DDPF_RGB, 32, 0xFF, 0xFF00, 0xFF0000, swapRow32},
        {DDPF_RGB, 24, 0xFF0000, 0xFF00, 0xFF, packRow24},
        {DDPF_RGB, 24, 0xFF, 0xFF00, 0xFF0000, packRow24Swapped},
        {DDPF_RGB, 16, 0xF800, 0x7E0, 0x1F, packRow565},
        {DDPF_RGB, 16, 0x1F, 0x7E0, 0xF800, packRow565Swapped},
        {DDPF_RGB, 16, 0x7C00, 0x3E0, 0x1F, packRow555},
        {DDPF_RGB, 16, 0x1F, 0x3E0, 0x7C00, packRow555Swapped},
        {DDPF_RGB, 16, 0xF00, 0xF0, 0xF, nullptr},                    // 4-4-4
        {DDPF_PALETTEINDEXED8, 8, 0, 0, 0, nullptr},                  // palettised
        {DDPF_PALETTEINDEXED8, 32, 0xFF0000, 0xFF00, 0xFF, nullptr},  // RGB masks but not flagged RGB
    };
    for (const Case& c : cases) {
        FakeDisplayScript script;
        script.acceptedDepths = {16};  // refused 32 and 24: the surface's own masks decide
        script.setFormat(c.flags, c.bits, c.red, c.green, c.blue);
        EXPECT_EQ(open(script), c.expected != nullptr) << std::hex << c.bits << " " << c.red;
        // For a refused format this also requires converter to be nullptr after the failed open,
        // so no converter is left from the preceding row.
        EXPECT_EQ(display.converter, c.expected) << std::hex << c.bits << " " << c.red;
        display.close();
    }
}

TEST_F(DisplayOpenTest, PresentConvertsEveryRowAtThePitchAndFlips)
{
    FakeDisplayScript script;
    script.acceptedDepths = {16};
    script.setFormat(DDPF_RGB, 16, 0xF800, 0x7E0, 0x1F);
    // 1280 bytes of pixels plus 96 of padding give a pitch of 1376, so row 1 starts at byte 1376
    // and not at 1280. A converter stepping by the row's own width would be caught from row 1 on.
    script.pitch = 640 * 2 + 96;  // wider than a converted row
    ASSERT_TRUE(open(script));
    // present() draws only while the application is active.
    inputState.appActive = 1;

    std::vector<uint32_t> frame(640 * 480);
    // The multiplier scatters the values so that rows differ and a row written to the wrong place
    // shows up. The first pixel of each row is white, to give a known result.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = (i % 640 == 0) ? 0x00FFFFFF : static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    // Drops the calls made by open, leaving only those of one presentation.
    fake->calls.clear();
    EXPECT_EQ(display.present(frame.data()), PRESENT_SHOWN);
    // Restore comes first in every frame, and the surface is unlocked before the flip. A plain
    // "back::Unlock" also shows that the pointer handed out by Lock came back, since the fake
    // marks any other.
    const Calls expected = {"primary::Restore", "back::Lock wait", "back::Unlock", "primary::Flip wait"};
    EXPECT_EQ(fake->calls, expected);
    EXPECT_EQ(fake->lastDescSize, sizeof(DDSURFACEDESC));

    // The fake's Flip does not exchange buffers, so the converted frame can still be read here
    // after present() returns.
    const std::vector<uint8_t>& memory = fake->backBuffer->memory;
    std::vector<uint8_t> row(640 * 2);
    for (int y : {0, 1, 239, 479}) {
        // The expected row comes from packRow565 itself, so this checks where rows land rather
        // than the packing. The white pixel below is the independent check: 31, 63 and 31 in 5-6-5
        // fill all sixteen bits.
        packRow565(frame.data() + y * 640, row.data(), 640);
        const uint8_t* at = memory.data() + static_cast<size_t>(y) * script.pitch;
        EXPECT_EQ(std::memcmp(at, row.data(), row.size()), 0) << "row " << y;
        EXPECT_EQ(at[0], 0xFF);  // the white first pixel: 0xFFFF
        EXPECT_EQ(at[1], 0xFF);
        // The bytes past the row, up to the pitch, are not the display's to write.
        EXPECT_TRUE(std::all_of(at + row.size(), at + script.pitch, [](uint8_t b) { return b == 0xEE; }))
            << "row " << y;
    }
}

TEST_F(DisplayOpenTest, FailedLockSkipsTheFrameAndInactiveDrawsNothing)
{
    FakeDisplayScript script;
    ASSERT_TRUE(open(script));
    std::vector<uint32_t> frame(640 * 480, 0x123456);

    inputState.appActive = 0;
    fake->calls.clear();
    EXPECT_EQ(display.present(frame.data()), PRESENT_SKIPPED);
    EXPECT_TRUE(fake->calls.empty()) << "an inactive presentation only sleeps";

    inputState.appActive = 1;
    // The fake reads this flag at each Lock, so the failure can be switched on and off while the
    // display stays open.
    fake->script.lockFails = true;
    EXPECT_EQ(display.present(frame.data()), PRESENT_SKIPPED);
    // After a failed Lock there is neither Unlock nor Flip: nothing was locked, and flipping would
    // show a stale buffer.
    const Calls afterFailedLock = {"primary::Restore", "back::Lock wait"};
    EXPECT_EQ(fake->calls, afterFailedLock);

    fake->script.lockFails = false;
    fake->calls.clear();
    EXPECT_EQ(display.present(frame.data()), PRESENT_SHOWN) << "the next frame tries again";
    EXPECT_TRUE(called("primary::Flip wait"));
}

TEST_F(DisplayOpenTest, QuitAndAltEnterAreReportedByPresentNotActedOnInTheWindowProcedure)
{
    ASSERT_TRUE(open(FakeDisplayScript()));
    inputState.appActive = 1;
    std::vector<uint32_t> frame(640 * 480, 0x123456);
    for (UINT message : {UINT(WM_KEYDOWN), UINT(WM_CLOSE)}) {
        fake->calls.clear();
        // Posting only queues the message; it is handled when present() next runs, which is why
        // the result appears in that call's return value.
        PostMessageA(display.platform().window, message, message == WM_KEYDOWN ? VK_ESCAPE : 0, 0);
        EXPECT_EQ(display.present(frame.data()), PRESENT_QUIT) << message;
        EXPECT_TRUE(fake->calls.empty()) << "nothing drawn and nothing given back: that is the session's order";
        EXPECT_NE(display.platform().directDraw, nullptr);
        EXPECT_EQ(display.present(frame.data()), PRESENT_SHOWN) << "asked once, reported once";
    }

    // The stand-in cannot make a window's clipper: Alt+Enter falls back to full screen as it was.
    const unsigned windows = display.windowsOpened;
    fake->calls.clear();
    // Bit 29 of a key message's lParam says that Alt is held, which makes this Return an
    // Alt+Enter.
    PostMessageA(display.platform().window, WM_SYSKEYDOWN, VK_RETURN, LPARAM(1) << 29);
    EXPECT_EQ(display.present(frame.data()), PRESENT_SHOWN);
    EXPECT_FALSE(display.platform().windowed);
    EXPECT_NE(display.platform().backBuffer, nullptr);
    EXPECT_EQ(display.windowsOpened, windows + 1) << "the window tried and given up, full screen taken again";
    // Full screen given back (mode restored) before the window was tried, then taken again.
    const Calls levels = callsMatching("SetCooperativeLevel");
    // The log was cleared after the open, so its first level change belongs to leaving full screen
    // and must be "normal".
    ASSERT_GE(levels.size(), 3u);
    EXPECT_EQ(levels.front(), "SetCooperativeLevel normal");
    EXPECT_TRUE(called("RestoreDisplayMode"));
    EXPECT_EQ(callsMatching("SetDisplayMode").size(), 1u) << "the mode switched again after the attempt";
    EXPECT_TRUE(called("primary::Flip wait")) << "and the frame was shown";
}

TEST_F(DisplayOpenTest, CloseGivesTheScreenBackInOrder)
{
    ASSERT_TRUE(open(FakeDisplayScript()));
    // Kept because the display forgets its handle on closing, and IsWindow needs it afterwards.
    HWND window = display.platform().window;
    fake->calls.clear();
    display.close();
    // The surface goes before the mode, and DirectDraw last because the other calls are made
    // through it. The level entry lacks "without window", so the window handle was still passed at
    // that point.
    const Calls expected = {"primary::Release", "RestoreDisplayMode", "SetCooperativeLevel normal",
                            "DirectDraw::Release"};
    EXPECT_EQ(fake->calls, expected) << "the back buffer goes with the primary surface";
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(display.platform().primary, nullptr);
    EXPECT_EQ(display.platform().directDraw, nullptr);

    fake->calls.clear();
    display.close();  // twice: nothing left to give back
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(DisplayOpenTest, AFailedOpenGivesBackWhatItMadeAndLeavesTheDisplayReusable)
{
    BOOL before = FALSE;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &before, 0));
    // Forced on so that a failed open that left the saver disabled would be noticed, whatever the
    // machine's own setting.
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0));

    FakeDisplayScript script;
    script.acceptedDepths = {};
    ASSERT_FALSE(open(script));
    const Calls releases = {"RestoreDisplayMode", "SetCooperativeLevel normal", "DirectDraw::Release"};
    // Guards the iterator arithmetic below, which takes the last three entries of the log. No
    // surface release is among them, because no mode was accepted and no surface was made.
    ASSERT_GE(fake->calls.size(), releases.size());
    EXPECT_EQ(Calls(fake->calls.end() - releases.size(), fake->calls.end()), releases)
        << "the failed open released DirectDraw itself";
    EXPECT_FALSE(display.isOpen());
    EXPECT_EQ(display.platform().directDraw, nullptr);
    EXPECT_EQ(display.platform().window, nullptr);
    EXPECT_EQ(display.converter, nullptr);
    BOOL saver = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &saver, 0);
    EXPECT_TRUE(saver) << "the screen saver's setting is back";
    fake->calls.clear();
    display.close();
    EXPECT_TRUE(fake->calls.empty()) << "nothing left for close to give back";

    currentFakeDirectDraw = nullptr;  // DirectDrawCreate itself fails
    // Calls openWith directly, since the fixture's open() would install a new fake and creation
    // would succeed.
    EXPECT_FALSE(display.openWith(fakeDirectDrawCreate, TITLE, 640, 480));
    EXPECT_FALSE(display.isOpen());
    EXPECT_EQ(display.platform().directDraw, nullptr);

    // And the next open starts from nothing.
    ASSERT_TRUE(open(FakeDisplayScript()));
    EXPECT_TRUE(display.isOpen());
    EXPECT_NE(display.platform().backBuffer, nullptr);
    EXPECT_EQ(display.converter, &copyRow32);
    display.close();
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, before, nullptr, 0);
}

TEST_F(DisplayOpenTest, ScreenSaverSettingComesBackAsItWas)
{
    BOOL before = FALSE;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &before, 0));
    // Both settings matter: starting from FALSE catches a close that simply switches the saver on.
    for (BOOL setting : {FALSE, TRUE}) {
        ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, setting, nullptr, 0));
        ASSERT_TRUE(open(FakeDisplayScript()));
        BOOL during = TRUE;
        SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &during, 0);
        EXPECT_FALSE(during) << "off while the presentation runs";
        display.close();
        // Starts as the opposite of the expected value, so a query that fails to write it cannot
        // pass; during starts as TRUE for the same reason.
        BOOL after = !setting;
        SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &after, 0);
        EXPECT_EQ(after, setting) << "given back as it was before open";
    }
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, before, nullptr, 0);
}

}  // namespace
