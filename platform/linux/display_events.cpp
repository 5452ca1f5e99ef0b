/*
 * Translates one SDL event at a time: a key press passes through the scancode table into
 * applyKeyPress, a focus change is written straight to the input state, and whatever the window
 * itself must do goes back to the caller as a request.
 */
#include "platform/linux/display_events.h"

int virtualKeyFromScancode(SDL_Scancode scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL numbers the digit keys 1 to 9 and then 0, so 0 cannot join this range and has its own
    // case below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    // F1 to F12 are consecutive in SDL, as are their codes from 112, so F5 gives 112 + 4 = 116.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return 112 + (scancode - SDL_SCANCODE_F1);
    switch (scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_ESCAPE: return KEY_ESCAPE;
    case SDL_SCANCODE_LEFT: return KEY_LEFT;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return KEY_RIGHT;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_RETURN: return 13;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_BACKSPACE: return 8;
    default: return 0;
    }
}

// Either Alt key counts, and so does the keypad's Enter, which the table above would turn into 0.
static bool isAltEnter(const SDL_KeyboardEvent& key)
{
    const SDL_Scancode code = key.keysym.scancode;
    return (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
}

DisplayRequest applyDisplayEvent(const SDL_Event& event, InputState& input)
{
    switch (event.type) {
    case SDL_QUIT: return DISPLAY_REQUEST_QUIT;
    // Alt+Enter is tested before translation, so it never reaches applyKeyPress as a plain 13.
    case SDL_KEYDOWN:
        // Held down, Alt+Enter would flip the screen back and forth with every repeat.
        if (isAltEnter(event.key))
            return event.key.repeat ? DISPLAY_REQUEST_NONE : DISPLAY_REQUEST_TOGGLE;
        // Auto-repeat counts as further presses.
        return applyKeyPress(input, virtualKeyFromScancode(event.key.keysym.scancode)) ? DISPLAY_REQUEST_QUIT
                                                                                       : DISPLAY_REQUEST_NONE;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return DISPLAY_REQUEST_QUIT;
        case SDL_WINDOWEVENT_FOCUS_GAINED: input.appActive = 1; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        // A minimized window counts as inactive until a focus gain sets the flag again.
        case SDL_WINDOWEVENT_MINIMIZED: input.appActive = 0; break;
        default: break;
        }
        return DISPLAY_REQUEST_NONE;
    default: return DISPLAY_REQUEST_NONE;
    }
}
