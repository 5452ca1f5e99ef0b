// What the window's events mean to the presentation: keys become the Windows virtual-key codes
// that applyKeyPress understands, focus changes set InputState::appActive, Alt+Enter asks for
// full screen or a window, and Esc, closing the window or an interrupt from the terminal ask
// the presentation to quit.
#pragma once
#include "core/input_state.h"
#include "platform/shell/display.h"

#include <SDL_events.h>

// The virtual-key code of a physical key (by position, as Windows reports digits and letters
// on any layout), or 0 for keys the table does not know.
int virtualKeyFromScancode(SDL_Scancode scancode);

// Applies one event to the input state and says what else it asks for.
DisplayRequest applyDisplayEvent(const SDL_Event& event, InputState& input);
