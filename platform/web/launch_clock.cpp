#include "platform/shell/launch_clock.h"

// In a web page nobody launches a process to time.
double secondsSinceLaunch()
{
    return -1.0;
}

double processorSecondsUsed()
{
    return -1.0;
}
