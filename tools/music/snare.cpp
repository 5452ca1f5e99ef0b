// Snare drum: two damped sines for the shell and high-passed noise for the wires.
// `length` is the decay time of the wires; `brightness` moves their filter up.
#include "tools/music/envelopes.h"
#include "tools/music/filters.h"
#include "tools/music/noise_source.h"
#include "tools/music/oscillators.h"
#include "tools/music/voice.h"

namespace music {

namespace {

// Synthesises one hit from two decaying sines and filtered noise, mixed and then soft-clipped
// together. makeSnare sets the tuning, decays and gains from the event once, and render advances
// that state across blocks, adding to what the buffers already hold. When the sample countdown
// reaches zero, render returns false and the renderer drops the voice.
struct SnareVoice : Voice {
    Phasor shellLow, shellHigh;
    DecayEnvelope lowDecay, highDecay, wireDecay;
    NoiseSource noise;
    StateVariableFilter wires;
    float gainLeft = 0, gainRight = 0;
    int remaining = 0;

    bool render(float* left, float* right, int frames) override
    {
        for (int i = 0; i < frames && remaining > 0; ++i, --remaining) {
            float shell = nextSine(shellLow) * nextDecay(lowDecay) + nextSine(shellHigh) * nextDecay(highDecay);
            FilterOutputs w = runFilter(wires, nextNoise(noise));
            float x = 0.55f * shell + (w.high + 0.6f * w.band) * nextDecay(wireDecay);
            float y = softClip(1.3f * x);
            left[i] += y * gainLeft;
            right[i] += y * gainRight;
        }
        return remaining > 0;
    }
};

}  // namespace

std::unique_ptr<Voice> makeSnare(const NoteEvent& event)
{
    auto voice = std::make_unique<SnareVoice>();
    setFrequency(voice->shellLow, 182.0f);
    setFrequency(voice->shellHigh, 331.0f);
    voice->lowDecay = makeDecay(0.055f);
    voice->highDecay = makeDecay(0.03f);
    voice->wireDecay = makeDecay(event.length, 0.75f);
    // Seeding from the event makes the noise repeatable from one render to the next.
    voice->noise = makeNoise(event.seed);
    tuneFilter(voice->wires, 1500.0f + 4000.0f * event.brightness, 0.8f);
    panGains(event.pan, &voice->gainLeft, &voice->gainRight);
    voice->gainLeft *= 0.75f * event.velocity;
    voice->gainRight *= 0.75f * event.velocity;
    // This countdown, not the envelopes, ends the voice: a length of 0.2 s keeps it running for
    // 1.4 s.
    voice->remaining = static_cast<int>(event.length * 7.0f * SAMPLE_RATE);
    return voice;
}

}  // namespace music
