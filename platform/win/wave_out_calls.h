// The waveOut functions WaveOutput calls, as one table of pointers: the system's own by default.
// A test puts a stand-in table in place before an output opens (a device that fails mid-play or
// stops handing blocks back); each output copies the table when it opens, so its feeder thread
// never reads the shared one.
//
// Internal to platform/win: includes <windows.h>.
#pragma once
#include "platform/win/windows_api.h"

#include <mmsystem.h>

struct WaveOutCalls {
    decltype(&::waveOutOpen) open;
    decltype(&::waveOutPrepareHeader) prepareHeader;
    decltype(&::waveOutUnprepareHeader) unprepareHeader;
    decltype(&::waveOutWrite) write;
    decltype(&::waveOutReset) reset;
    decltype(&::waveOutGetPosition) getPosition;
    decltype(&::waveOutClose) close;
};

// The system's waveOut functions.
WaveOutCalls systemWaveOutCalls();

// What the next WaveOutput::open will use.
extern WaveOutCalls waveOutCalls;
