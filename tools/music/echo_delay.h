// Ping-pong echo: what is sent bounces between the left and the right, darker each time.
// The echo time is a dotted eighth of the piece's tempo.
#pragma once
#include <vector>

#include "tools/music/filters.h"

namespace music {

struct EchoDelay {
    std::vector<float> left, right;  // circular lines of equal length
    int position = 0;
    float feedback = 0.0f;
    OnePole dampLeft, dampRight;
};

EchoDelay makeEchoDelay(float seconds, float feedback);

// Reads `send` (mono) and adds the echoes into `left` and `right`.
void runEchoDelay(EchoDelay& echo, const float* send, float* left, float* right, int frames);

}  // namespace music
