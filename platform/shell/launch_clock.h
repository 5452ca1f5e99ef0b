// Seconds since the operating system started this process: what a user waits from launching
// the program, loading of the executable and its libraries included. For the start-up
// report that SABLEWIND_REPORT_START=1 asks of the live session.
#pragma once

// Negative when the system does not say.
double secondsSinceLaunch();
// Processor time the process has used so far, on every thread: on a busy machine the wall
// time above says more about the other programs than about this one.
double processorSecondsUsed();
