// The demo time: seconds since the start of the music, read once per frame by the frame loop
// and used by every scene to schedule itself. 0 until the first frame.
#pragma once

extern float demoTime;
