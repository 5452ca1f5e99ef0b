// Which moment of the presentation the screen shows, read off the picture itself: a screenshot
// is matched against frames --capture drew at known times. Key tests use it to see what a key
// did to the picture, not only that the key was sent.
#pragma once
#include "tests/platform/frame_match.h"
#include "tests/platform/x_session.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Runs --capture over [from, to) at `fps` and reads the frames back.
bool captureFrames(double from, double to, int fps, CapturedFrames& out, std::string* reason);

// What the screen showed when it was looked at.
struct ShownMoment {
    ShownTime shown;
    std::chrono::steady_clock::time_point at;
};

// A screenshot matched within [from, to]; false when no screenshot could be taken.
bool lookAtScreen(const XServer& server, const CapturedFrames& captured, double from, double to, ShownMoment& out);

// Looks at the screen until the picture has moved by `step` seconds beyond the time that passed
// since `before` (within seekTolerance), or until three seconds are up. Returns how far it moved
// beyond the time that passed; `before` becomes the last look. A step of 0: play went on.
double moveSeenOnScreen(const XServer& server, const CapturedFrames& captured, double step, ShownMoment& before,
                        const std::string& what);
// Presses a seek key, then moveSeenOnScreen.
double seekSeenOnScreen(const XServer& server, const CapturedFrames& captured, const std::string& key, double step,
                        ShownMoment& before);
// Looks at the screen until the picture has moved on by `seconds` from `from` (which becomes
// that look), for at most twice that and three seconds more: false when it stood still.
bool playGoesOn(const XServer& server, const CapturedFrames& captured, ShownMoment& from, double seconds);
// Half a second of capture spacing and a frame's delay either way: at least 2.5 s; a missing
// jump is off by the whole step.
double seekTolerance(double step);

// Takes screenshots until one satisfies `shows` or timeoutMs has passed; true when one did.
bool waitForScreen(const XServer& server, int timeoutMs, const std::function<bool(const Screenshot&)>& shows);
