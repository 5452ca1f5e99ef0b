// The window procedure's table: keys and focus into InputState, the messages it swallows, the
// ones it leaves to DefWindowProcA, and the requests (quit, Alt+Enter) it leaves for present.
#include "core/input_state.h"
#include "platform/win/display_state.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Messages go straight to Display::windowProc, while the window's own class uses DefWindowProcA.
// What the system sends to the window by itself therefore leaves inputState alone. The procedure
// writes to the globals inputState and display, which outlive a test, so both ends of the fixture
// reset state.
class WindowMessagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        inputState = InputState();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "SablewindMessagesTest";
        // From the second test on, this fails because the class already exists in the process. The
        // result is ignored, since the first registration still serves.
        RegisterClassA(&windowClass);
        window = CreateWindowExA(0, "SablewindMessagesTest", "title", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(window);
        inputState = InputState();
        // A request stays set until something clears it, so one left here would leak into the next
        // test.
        display.platform().quitRequested = false;
        display.platform().toggleRequested = false;
    }

    // A direct call bypasses the message queue: the effects are in place on return, and the result
    // is the procedure's own answer.
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return Display::windowProc(window, message, wParam, lParam);
    }

    HWND window = nullptr;
};

TEST_F(WindowMessagesTest, KeysChangeTheInputStateAsTheTableSays)
{
    struct Case {
        int key;
        int seekPending, seekSeconds, turnSteps, fogToggle;
    };
    // In the expected values, -1 for fogToggle is the untouched state and F5 turns it to 1. The
    // arrows both seek and turn, while '1' seeks 30 without turning.
    const Case cases[] = {
        {VK_LEFT, 1, -6, -1, -1}, {VK_RIGHT, 1, 6, 1, -1}, {'1', 1, 30, 0, -1},  {VK_F5, 0, 0, 0, 1},
        {VK_UP, 0, 0, 0, -1},     {VK_DOWN, 0, 0, 0, -1},  {VK_F1, 0, 0, 0, -1}, {VK_F2, 0, 0, 0, -1},
        {VK_F6, 0, 0, 0, -1},     {VK_F7, 0, 0, 0, -1},    {'A', 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // Turn steps add up, so each row needs a fresh state: Right straight after Left would
        // otherwise give -1 + 1 = 0 instead of 1.
        inputState = InputState();
        EXPECT_EQ(send(WM_KEYDOWN, c.key), 0) << "key " << c.key << " never reaches DefWindowProcA";
        EXPECT_EQ(inputState.seekPending, c.seekPending) << "key " << c.key;
        EXPECT_EQ(inputState.seekSeconds, c.seekSeconds) << "key " << c.key;
        EXPECT_EQ(inputState.turnSteps, c.turnSteps) << "key " << c.key;
        EXPECT_EQ(inputState.fogToggle, c.fogToggle) << "key " << c.key;
    }
}

// Seeks overwrite and turns accumulate: two presses of Right leave 6 seconds, not 12, but 2 turn
// steps. A seek key that does not turn keeps those 2 steps.
TEST_F(WindowMessagesTest, SeveralPressesBeforeAFrameCollapseIntoTheLastSeek)
{
    send(WM_KEYDOWN, VK_RIGHT);
    send(WM_KEYDOWN, VK_RIGHT);  // auto-repeat arrives the same way
    EXPECT_EQ(inputState.seekPending, 1);
    EXPECT_EQ(inputState.seekSeconds, 6);
    EXPECT_EQ(inputState.turnSteps, 2);

    send(WM_KEYDOWN, '1');
    EXPECT_EQ(inputState.seekSeconds, 30) << "the last seek key wins";
    EXPECT_EQ(inputState.turnSteps, 2);

    // One more step makes 128, which a signed 8-bit value cannot hold, so -128 is expected.
    inputState.turnSteps = 127;
    send(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(inputState.turnSteps, -128) << "the heading wraps within 8 bits";

    // The first press takes -1 to 1 and the second takes it back, so an even number of presses
    // before a frame cancels out.
    send(WM_KEYDOWN, VK_F5);
    send(WM_KEYDOWN, VK_F5);
    EXPECT_EQ(inputState.fogToggle, -1);
}

TEST_F(WindowMessagesTest, FocusCursorAndMouseMessagesAreSwallowed)
{
    EXPECT_EQ(send(WM_ACTIVATEAPP, 1), 0);
    EXPECT_EQ(inputState.appActive, 1);
    EXPECT_EQ(send(WM_ACTIVATEAPP, 0), 0);
    EXPECT_EQ(inputState.appActive, 0);

    // An arrow is set first, so that the null cursor read afterwards must come from the procedure
    // and not from a pointer that was already absent.
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    EXPECT_EQ(send(WM_SETCURSOR, reinterpret_cast<WPARAM>(window), HTCLIENT), 0);
    EXPECT_EQ(GetCursor(), nullptr) << "no pointer over the picture";

    for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
        EXPECT_EQ(send(message, 0, MAKELPARAM(10, 10)), 0);
    EXPECT_EQ(inputState.seekPending, 0);
}

TEST_F(WindowMessagesTest, OtherMessagesGoToTheDefaultProcedure)
{
    // DefWindowProcA answers the length of the window text; the table itself would answer 0.
    EXPECT_EQ(send(WM_GETTEXTLENGTH), 5);
}

TEST_F(WindowMessagesTest, EscAndCloseAskToQuitAndAltEnterAsksToSwitchTheScreen)
{
    // In a key message's lParam, bit 29 says Alt is held and bit 30 says the key was already down.
    // The second bit tells auto-repeat from a first press, so holding Alt+Enter does not switch
    // back and forth.
    const LPARAM altHeld = LPARAM(1) << 29;
    const LPARAM repeat = LPARAM(1) << 30;
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool quit, toggle;
    } cases[] = {
        {"Esc", WM_KEYDOWN, VK_ESCAPE, 0, true, false},
        {"closing the window", WM_CLOSE, 0, 0, true, false},
        {"Alt+Enter", WM_SYSKEYDOWN, VK_RETURN, altHeld, false, true},
        {"Alt+Enter held down", WM_SYSKEYDOWN, VK_RETURN, altHeld | repeat, false, false},
        {"Enter", WM_KEYDOWN, VK_RETURN, 0, false, false},
        {"F10 (a system key without Alt)", WM_SYSKEYDOWN, VK_F10, 0, false, false},
    };
    for (const auto& c : cases) {
        // The procedure leaves its requests set, so without this the Esc row's quit would still
        // show in the Alt+Enter row.
        display.platform().quitRequested = false;
        display.platform().toggleRequested = false;
        inputState = InputState();
        send(c.message, c.wParam, c.lParam);
        EXPECT_EQ(display.platform().quitRequested, c.quit) << c.what;
        EXPECT_EQ(display.platform().toggleRequested, c.toggle) << c.what;
        EXPECT_EQ(inputState.seekPending, 0) << c.what;
        EXPECT_EQ(inputState.fogToggle, -1) << c.what;
    }
    // DefWindowProcA would destroy the window on WM_CLOSE, so a living window shows that the
    // message was not passed on.
    EXPECT_TRUE(IsWindow(window)) << "closing only asks; the window stays until the session gives it back";
    EXPECT_EQ(send(WM_SYSCHAR, '\r', LPARAM(1) << 29), 0) << "Alt+Enter's character is swallowed (no beep)";
}

// The window here has WS_SYSMENU, unlike the fixture's, so that there is a system menu to open.
TEST_F(WindowMessagesTest, AltAloneNeverStartsTheSystemMenuLoop)
{
    // A menu loop would take this Esc from the queue to end itself; swallowed, the request
    // leaves it there.
    HWND framed = CreateWindowExA(0, "SablewindMessagesTest", "title", WS_POPUP | WS_SYSMENU, 0, 0, 0, 0, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(framed, nullptr);
    MSG message;
    // Emptying the thread's queue first leaves the Esc posted below as the one key press the final
    // check can find.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {}
    // Posted, not sent: it has to wait in the queue, where a menu loop would fetch it.
    ASSERT_TRUE(PostMessageA(framed, WM_KEYDOWN, VK_ESCAPE, 0));
    EXPECT_EQ(Display::windowProc(framed, WM_SYSCOMMAND, SC_KEYMENU, 0), 0);
    EXPECT_TRUE(PeekMessageA(&message, framed, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        << "the system menu's loop ran and took the queued Esc";
    DestroyWindow(framed);
}

}  // namespace
