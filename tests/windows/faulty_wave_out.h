// A stand-in for the waveOut functions, for the tests of a sound device that goes away.
//
// Installed in waveOutCalls before an output opens, it passes every call on to the system's
// device until a test sets a fault: then the device fails with a given code, or silently keeps
// every block written to it and stops counting, as a device with nothing behind it may.
#pragma once
#include "platform/win/wave_out_calls.h"

enum class WaveOutFault {
    NONE,
    FAILING_WRITE,     // waveOutWrite answers faultCode
    FAILING_POSITION,  // waveOutGetPosition answers faultCode
    FAILING_PREPARE,   // waveOutPrepareHeader answers faultCode
    GONE,              // write, position and prepare all answer faultCode
    STALLED,           // blocks are kept and never handed back; the position stands still
};

// Sets the fault from now on, with the code the failing calls answer.
void setWaveOutFault(WaveOutFault fault, MMRESULT code = MMSYSERR_NODRIVER);
// The stand-in table (faults start as NONE).
WaveOutCalls faultyWaveOutCalls();
