// Seconds on the steady clock, which never jumps with the wall clock: for deadlines, frame
// pacing and the anchors of the sound clock. Only differences mean anything.
#pragma once

double steadySeconds();
