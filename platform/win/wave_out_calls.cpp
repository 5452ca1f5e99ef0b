/*
 * Fills the call table from the global waveOut functions and starts the shared table with it.
 */
#include "platform/win/wave_out_calls.h"

WaveOutCalls systemWaveOutCalls()
{
    return WaveOutCalls{::waveOutOpen,  ::waveOutPrepareHeader, ::waveOutUnprepareHeader,
                        ::waveOutWrite, ::waveOutReset,         ::waveOutGetPosition,
                        ::waveOutClose};
}

WaveOutCalls waveOutCalls = systemWaveOutCalls();
