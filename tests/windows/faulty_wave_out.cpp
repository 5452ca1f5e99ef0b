/*
 * Puts replacements for three waveOut calls into a copy of the system's table; entries not
 * replaced stay the system's. Each replacement reads one shared fault setting, then answers an
 * error code, fakes success or forwards the call. The setting is atomic, so a test can change it
 * while another thread is inside these calls. A mutex guards the last good position, which a stall
 * repeats.
 */
#include "faulty_wave_out.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<WaveOutFault> currentFault{WaveOutFault::NONE};
std::atomic<MMRESULT> currentCode{MMSYSERR_NODRIVER};
std::mutex positionLock;
MMTIME lastPosition{};  // what a stalled device keeps answering

// GONE matches whichever call asks. STALLED matches none, so write and position test for it
// themselves.
bool failing(WaveOutFault call)
{
    const WaveOutFault fault = currentFault.load();
    return fault == call || fault == WaveOutFault::GONE;
}

MMRESULT WINAPI faultyPrepare(HWAVEOUT device, LPWAVEHDR header, UINT size)
{
    if (failing(WaveOutFault::FAILING_PREPARE))
        return currentCode.load();
    return waveOutPrepareHeader(device, header, size);
}

MMRESULT WINAPI faultyWrite(HWAVEOUT device, LPWAVEHDR header, UINT size)
{
    if (failing(WaveOutFault::FAILING_WRITE))
        return currentCode.load();
    if (currentFault.load() == WaveOutFault::STALLED) {
        // Taken, as far as the caller can see, and never played.
        header->dwFlags = (header->dwFlags | WHDR_INQUEUE) & ~static_cast<DWORD>(WHDR_DONE);
        return MMSYSERR_NOERROR;
    }
    return waveOutWrite(device, header, size);
}

MMRESULT WINAPI faultyPosition(HWAVEOUT device, LPMMTIME time, UINT size)
{
    if (failing(WaveOutFault::FAILING_POSITION))
        return currentCode.load();
    std::lock_guard<std::mutex> guard(positionLock);
    // Before any successful query this is a zeroed MMTIME.
    if (currentFault.load() == WaveOutFault::STALLED) {
        *time = lastPosition;
        return MMSYSERR_NOERROR;
    }
    const MMRESULT result = waveOutGetPosition(device, time, size);
    if (result == MMSYSERR_NOERROR)
        lastPosition = *time;
    return result;
}

}  // namespace

void setWaveOutFault(WaveOutFault fault, MMRESULT code)
{
    // The code goes first, so a thread that sees the new fault also finds its code.
    currentCode = code;
    currentFault = fault;
}

WaveOutCalls faultyWaveOutCalls()
{
    WaveOutCalls calls = systemWaveOutCalls();
    calls.prepareHeader = faultyPrepare;
    calls.write = faultyWrite;
    calls.getPosition = faultyPosition;
    return calls;
}
