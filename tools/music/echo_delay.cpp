// The ping-pong echo.
#include "tools/music/echo_delay.h"

#include "tools/music/audio_math.h"

namespace music {

EchoDelay makeEchoDelay(float seconds, float feedback)
{
    EchoDelay echo;
    // Must come to at least one sample, because the run loop reads the lines before it tests for
    // the wrap.
    int length = static_cast<int>(seconds * SAMPLE_RATE);
    echo.left.assign(length, 0.0f);
    echo.right.assign(length, 0.0f);
    echo.feedback = feedback;
    echo.dampLeft = makeOnePole(3500.0f);
    echo.dampRight = makeOnePole(3000.0f);
    return echo;
}

void runEchoDelay(EchoDelay& echo, const float* send, float* left, float* right, int frames)
{
    const int length = static_cast<int>(echo.left.size());
    for (int i = 0; i < frames; ++i) {
        // Both slots are read before either is overwritten; they hold what was written one full
        // line length ago, and that is the delay. A single click sounds left after one length,
        // right after two at feedback strength, and left again after three at feedback squared,
        // besides the damping.
        float outLeft = echo.left[echo.position];
        float outRight = echo.right[echo.position];
        // The input enters on the left; each side feeds the other, so repeats alternate.
        echo.left[echo.position] = runOnePole(echo.dampLeft, send[i] + outRight * echo.feedback);
        echo.right[echo.position] = runOnePole(echo.dampRight, outLeft * echo.feedback);
        left[i] += outLeft;
        right[i] += outRight;
        if (++echo.position == length)
            echo.position = 0;
    }
}

}  // namespace music
