/*
 * Hands made-up SDL events to applyDisplayEvent and checks its two results: the request it returns
 * to the display and the changes it makes to an InputState. Counters and flags build up in that
 * state from event to event, so a test either follows them step by step or takes a new state for
 * each case. The key code and pixel format lookups are checked against tables, including entries
 * that must find nothing.
 */
#include "platform/linux/display_state.h"
#include "platform/linux/display_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// The event starts zeroed, so the layout-dependent key symbol stays 0 and a key can be told only
// by its scancode, its place on the keyboard.
SDL_Event keyDown(SDL_Scancode scancode, bool repeat = false, Uint16 modifiers = KMOD_NONE)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event windowEvent(SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

TEST(DisplayEvents, KeysArriveAsTheirVirtualKeyCodes)
{
    // Digits and letters have their ASCII codes ('1' is 49, 'A' is 65) and F1 to F12 run from 112
    // to 123. SDL puts the scancode of 0 after that of 9, so 0 cannot be reached by counting down
    // from 1. A result of 0 means no code: keypad 1 does not pass for '1'.
    const struct {
        SDL_Scancode scancode;
        int code;
    } keys[] = {
        {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_LEFT, 37}, {SDL_SCANCODE_UP, 38},   {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},   {SDL_SCANCODE_1, 49},    {SDL_SCANCODE_9, 57},    {SDL_SCANCODE_0, 48},
        {SDL_SCANCODE_A, 65},      {SDL_SCANCODE_Z, 90},    {SDL_SCANCODE_F1, 112},  {SDL_SCANCODE_F5, 116},
        {SDL_SCANCODE_F12, 123},   {SDL_SCANCODE_KP_1, 0},  {SDL_SCANCODE_LCTRL, 0},
    };
    for (const auto& key : keys)
        EXPECT_EQ(virtualKeyFromScancode(key.scancode), key.code) << SDL_GetScancodeName(key.scancode);
}

TEST(DisplayEvents, SeekKeysBeforeOneFrameCollapseButTurnsCount)
{
    InputState input;
    EXPECT_EQ(DISPLAY_REQUEST_NONE, applyDisplayEvent(keyDown(SDL_SCANCODE_RIGHT), input));
    EXPECT_EQ(DISPLAY_REQUEST_NONE, applyDisplayEvent(keyDown(SDL_SCANCODE_RIGHT, true), input));  // auto-repeat counts
    // The seek is set, not added up: two presses of Right leave 6 seconds, not 12, while turnSteps
    // grows by one with each. The '1' key then replaces the 6 with 30 and leaves the turns alone.
    EXPECT_EQ(input.seekPending, 1);
    EXPECT_EQ(input.seekSeconds, 6);
    EXPECT_EQ(input.turnSteps, 2);
    applyDisplayEvent(keyDown(SDL_SCANCODE_1), input);
    EXPECT_EQ(input.seekSeconds, 30);
    EXPECT_EQ(input.turnSteps, 2);
    applyDisplayEvent(keyDown(SDL_SCANCODE_F5), input);
    // A new state holds -1 here, and F5 makes it 1.
    EXPECT_EQ(input.fogToggle, 1);
    // Keys outside the table change nothing.
    const InputState before = input;
    // Up, Down and F1 have virtual key codes of their own, so having a code is not enough to cause
    // an action.
    for (SDL_Scancode other : {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_F1, SDL_SCANCODE_F6, SDL_SCANCODE_KP_1})
        EXPECT_EQ(DISPLAY_REQUEST_NONE, applyDisplayEvent(keyDown(other), input));
    EXPECT_EQ(input.seekSeconds, before.seekSeconds);
    EXPECT_EQ(input.turnSteps, before.turnSteps);
    EXPECT_EQ(input.fogToggle, before.fogToggle);
}

TEST(DisplayEvents, EscapeClosingAndInterruptQuit)
{
    InputState input;
    EXPECT_EQ(DISPLAY_REQUEST_QUIT, applyDisplayEvent(keyDown(SDL_SCANCODE_ESCAPE), input));
    EXPECT_EQ(DISPLAY_REQUEST_QUIT, applyDisplayEvent(windowEvent(SDL_WINDOWEVENT_CLOSE), input));
    // SDL also posts this event when the process gets an interrupt signal, unless its signal
    // handlers are turned off.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(DISPLAY_REQUEST_QUIT, applyDisplayEvent(quit, input));
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    EXPECT_EQ(DISPLAY_REQUEST_NONE, applyDisplayEvent(mouse, input));
}

// Every key but Esc, Left, Right, '1' and F5 (and Enter with Alt) has no effect, with any
// modifier held: the whole input state stays as it was and nothing is asked of the display.
TEST(DisplayEvents, EveryOtherKeyHasNoEffect)
{
    const SDL_Scancode known[] = {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_1,
                                  SDL_SCANCODE_F5};
    InputState input;
    // Values other than zero, so a key that cleared one of these fields would be noticed.
    input.appActive = 1;
    input.seekSeconds = -6;
    input.turnSteps = 3;
    input.fogToggle = 1;
    const InputState before = input;
    // Goes through the whole scancode range, with the numbers that no key has.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const SDL_Scancode scancode = static_cast<SDL_Scancode>(code);
        if (std::find(std::begin(known), std::end(known), scancode) != std::end(known))
            continue;
        for (Uint16 modifiers : {KMOD_NONE, KMOD_LSHIFT, KMOD_LCTRL, KMOD_LALT, KMOD_RGUI}) {
            // KMOD_ALT covers both Alt keys. Enter is left out only while Alt is held; with the
            // other modifiers it must do nothing, like the rest.
            if ((modifiers & KMOD_ALT) && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER))
                continue;
            // The state is shared by all rounds, so one changed field would fail for every later
            // key too; ASSERT stops at the first.
            for (bool repeat : {false, true}) {
                SCOPED_TRACE("scancode " + std::to_string(code) + " (" + SDL_GetScancodeName(scancode) +
                             "), modifiers " + std::to_string(modifiers) + (repeat ? ", repeated" : ""));
                // Checked after each key: two presses of a key that toggles would undo each other.
                ASSERT_EQ(DISPLAY_REQUEST_NONE, applyDisplayEvent(keyDown(scancode, repeat, modifiers), input));
                ASSERT_EQ(input.appActive, before.appActive);
                ASSERT_EQ(input.seekPending, before.seekPending);
                ASSERT_EQ(input.seekSeconds, before.seekSeconds);
                ASSERT_EQ(input.turnSteps, before.turnSteps);
                ASSERT_EQ(input.fogToggle, before.fogToggle);
            }
        }
    }
}

TEST(DisplayEvents, AltEnterSwitchesTheScreenAndTouchesNothingElse)
{
    // Either Alt key will do, and Num Lock beside it does not matter, so the modifiers have to be
    // tested as bits and not compared as a whole.
    const struct {
        SDL_Scancode scancode;
        Uint16 modifiers;
        bool repeat;
        DisplayRequest expected;
    } cases[] = {
        {SDL_SCANCODE_RETURN, KMOD_LALT, false, DISPLAY_REQUEST_TOGGLE},
        {SDL_SCANCODE_RETURN, KMOD_RALT, false, DISPLAY_REQUEST_TOGGLE},
        {SDL_SCANCODE_KP_ENTER, KMOD_LALT | KMOD_NUM, false, DISPLAY_REQUEST_TOGGLE},
        {SDL_SCANCODE_RETURN, KMOD_LALT, true, DISPLAY_REQUEST_NONE},  // held: once only
        {SDL_SCANCODE_RETURN, KMOD_NONE, false, DISPLAY_REQUEST_NONE},
        {SDL_SCANCODE_RETURN, KMOD_LCTRL, false, DISPLAY_REQUEST_NONE},
        {SDL_SCANCODE_RIGHT, KMOD_LALT, false, DISPLAY_REQUEST_NONE},  // Alt does not hide a seek
        {SDL_SCANCODE_ESCAPE, KMOD_LALT, false, DISPLAY_REQUEST_QUIT},
    };
    for (const auto& c : cases) {
        InputState input;
        EXPECT_EQ(applyDisplayEvent(keyDown(c.scancode, c.repeat, c.modifiers), input), c.expected)
            << SDL_GetScancodeName(c.scancode) << " mod " << c.modifiers << " repeat " << c.repeat;
        // Alt+Right still seeks and turns once although it asks nothing of the display. The other
        // cases must leave the new state's 0, 0 and -1.
        const bool seek = c.scancode == SDL_SCANCODE_RIGHT;
        EXPECT_EQ(input.seekPending, seek ? 1 : 0);
        EXPECT_EQ(input.turnSteps, seek ? 1 : 0);
        EXPECT_EQ(input.fogToggle, -1);
    }
}

TEST(DisplayEvents, FocusDecidesWhetherTheApplicationIsActive)
{
    InputState input;
    input.appActive = 1;
    // Each of the first three events starts from the opposite value, so a handler that did nothing
    // would fail.
    applyDisplayEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), input);
    EXPECT_EQ(input.appActive, 0);
    applyDisplayEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), input);
    EXPECT_EQ(input.appActive, 1);
    applyDisplayEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED), input);
    EXPECT_EQ(input.appActive, 0);
    // A window event without bearing on focus must keep the 0 and not count as a sign of activity.
    applyDisplayEvent(windowEvent(SDL_WINDOWEVENT_MOVED), input);
    EXPECT_EQ(input.appActive, 0);
}

TEST(DisplayFormats, EachTableFormatFindsItsConverterAndOthersNone)
{
    // The picture's pixels are 0x00RRGGBB. RGB888 and ARGB8888 differ only in the top byte, so
    // both are plain copies. The 24-bit names give the order of bytes in memory: BGR24 has blue
    // first, as a little-endian pixel does, and so takes the unswapped packer. RGBA8888 has its
    // colours one byte higher, which neither copying nor swapping red and blue gives, so it finds
    // no converter.
    const struct {
        uint32_t format;
        RowConverter expected;
    } formats[] = {
        {SDL_PIXELFORMAT_RGB888, copyRow32},         {SDL_PIXELFORMAT_ARGB8888, copyRow32},
        {SDL_PIXELFORMAT_BGR888, swapRow32},         {SDL_PIXELFORMAT_BGR24, packRow24},
        {SDL_PIXELFORMAT_RGB24, packRow24Swapped},   {SDL_PIXELFORMAT_RGB565, packRow565},
        {SDL_PIXELFORMAT_BGR565, packRow565Swapped}, {SDL_PIXELFORMAT_RGB555, packRow555},
        {SDL_PIXELFORMAT_BGR555, packRow555Swapped}, {SDL_PIXELFORMAT_RGB444, nullptr},
        {SDL_PIXELFORMAT_INDEX8, nullptr},           {SDL_PIXELFORMAT_RGB332, nullptr},
        {SDL_PIXELFORMAT_RGBA8888, nullptr},         {SDL_PIXELFORMAT_YV12, nullptr},
        {SDL_PIXELFORMAT_UNKNOWN, nullptr},
    };
    for (const auto& f : formats)
        EXPECT_EQ(rowConverterForFormat(f.format), f.expected) << SDL_GetPixelFormatName(f.format);
}

}  // namespace
