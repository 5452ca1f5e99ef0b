// The presentation's fixed picture sizes, in one place for every folder.
//
// Scenes draw 320 × 200 frames (the working size: primitives clip to it, and some whole-image
// operations step with its stride because every image they meet has it). The finished frame is
// doubled into the middle of a 640 × 480 screen with 40 black rows above and below.
#pragma once

constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 200;
constexpr int FRAME_PIXEL_COUNT = FRAME_WIDTH * FRAME_HEIGHT;

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;
constexpr int SCREEN_PIXEL_COUNT = SCREEN_WIDTH * SCREEN_HEIGHT;

// Black rows above and below the enlarged frame.
constexpr int LETTERBOX_ROWS = (SCREEN_HEIGHT - 2 * FRAME_HEIGHT) / 2;
