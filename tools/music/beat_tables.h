// The presentation's beat times in seconds, as the timeline uses them to flash and jolt the
// pictures. The music places a percussion hit exactly on each of them, so every flash lands on
// an audible beat. The timeline keeps its own copy with the same values.
#pragma once

namespace music {

// A kick on each: the opening's red flashes.
inline constexpr float openingBeats[32] = {
    16.599f, 16.989f, 17.501f, 18.007f, 18.519f, 19.02f,  19.539f, 20.043f,
    20.53f,  21.055f, 21.589f, 22.093f, 22.6f,   23.144f, 23.63f,  24.145f,
    24.658f, 25.166f, 25.681f, 26.214f, 26.698f, 27.227f, 27.733f, 28.263f,
    28.793f, 29.257f, 29.792f, 30.292f, 30.823f, 31.313f, 31.835f, 32.345f};

// Snare and crash accents: the cube scene's jolts.
inline constexpr float cubeBeats[38] = {
    82.186f,  83.37f,   84.129f,  85.417f,  86.21f,   87.471f,  87.897f,  88.226f,
    90.303f,  91.54f,   92.064f,  92.361f,  93.623f,  94.389f,  95.659f,  96.076f,
    96.476f,  98.496f,  99.803f,  100.298f, 100.538f, 101.843f, 102.608f, 103.843f,
    104.284f, 104.667f, 106.685f, 107.956f, 108.478f, 108.742f, 110.042f, 110.812f,
    112.086f, 112.466f, 112.815f, 113.886f, 114.043f, 114.277f};

// Noise bursts: the starts of the plane flight's noise flashes (every second beat).
inline constexpr float flightFlashStarts[16] = {
    148.179f, 149.213f, 150.255f, 151.308f, 152.303f, 153.345f, 154.344f, 155.387f,
    156.418f, 157.455f, 158.441f, 159.457f, 160.519f, 161.527f, 162.531f, 163.559f};

// Stutter hits: the fades from black of the scene with cubes on blue noise.
inline constexpr float blueCubeBeats[7] = {181.798f, 182.554f, 183.831f, 184.615f,
                                           185.841f, 186.277f, 186.651f};

}  // namespace music
