/*
 * Turns key presses into InputState changes, leaving seeks pending for the reader.
 */
#include "core/input_state.h"

InputState inputState;

bool applyKeyPress(InputState& input, int virtualKey)
{
    switch (virtualKey) {
    case KEY_LEFT:
        // Unsigned arithmetic makes the step wrap: -128 is 0x80, less 1 is 0x7F, so 127.
        input.turnSteps = static_cast<int8_t>(static_cast<uint8_t>(input.turnSteps) - 1u);
        input.seekPending = 1;
        // Replaces an unread offset: two quick presses seek 6 seconds back, not 12.
        input.seekSeconds = -6;
        break;
    case KEY_RIGHT:
        input.turnSteps = static_cast<int8_t>(static_cast<uint8_t>(input.turnSteps) + 1u);
        input.seekPending = 1;
        input.seekSeconds = 6;
        break;
    case KEY_DIGIT_1:
        input.seekPending = 1;
        input.seekSeconds = 30;
        break;
    case KEY_F5: input.fogToggle = -input.fogToggle; break;
    default: break;
    }
    return (virtualKey & 0xFF) == KEY_ESCAPE;
}
