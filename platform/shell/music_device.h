// The sound device under MusicTrack: declared once here, built by each platform.
// platform/linux/music_device.cpp plays through SDL2's audio callback, platform/win/music_device.cpp
// through waveOut fed by a thread of its own, platform/web/music_device.cpp through Web Audio.
//
// Every way the device asks its track for every block (MusicTrack::renderBlock, 44 100 Hz
// 16-bit stereo) with its lock held, on its own thread on the desktop and on the page's one
// thread in a browser, and it is the device that knows which source frame is being heard just
// now, so it keeps the clock's anchors; the track adds the limits every platform shares (the
// end of the music, never backwards). Whatever the track changes that the device's thread
// reads is changed between lock and unlock.
#pragma once
#include "core/steady_seconds.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class MusicTrack;

class MusicDevice {
public:
    explicit MusicDevice(MusicTrack& track);
    // Closes at once, without playing anything out: reached only when the process ends without
    // the tape stop (a failed start-up).
    ~MusicDevice();
    MusicDevice(const MusicDevice&) = delete;
    MusicDevice& operator=(const MusicDevice&) = delete;

    // Opens the default output, not yet playing, with the clock at frame 0. False with the code
    // that MusicTrack::fail prints in *error; whatever was set up stays for closeAfterFailure.
    bool open(unsigned* error);
    bool isOpen() const;
    void lock();
    void unlock();

    // With the lock held: playing starts from the track's next frame, readFrame.
    void startLocked(double readFrame);
    // With the lock held: the track has just moved to frame, playing or not.
    void seekLocked(double frame, bool playing);
    // With the lock held: the source frame being heard as far as the device can tell, before
    // the track's own limits.
    double heardFrameLocked(bool playing, bool hasMusic);

    // Once the track has rendered its tape stop (or the deadline on the steady clock has
    // passed): returns when the device has played out what it holds.
    void playOut(double deadline);
    // Gives the device back: stops it and shuts the platform's sound down where it started it.
    void close();
    // After a failed open: lets the device go without playing anything out, and returns why it
    // failed where the system tells (empty otherwise).
    std::string closeAfterFailure();
    // The device went away while open (unplugged, its sound server restarted): it plays nothing
    // any more and should be closed. Platforms that cannot tell say false.
    bool lost() const;

    // Polls done under the lock, 1 ms apart, until it holds or the steady clock passes deadline.
    void waitLocked(double deadline, const std::function<bool()>& done)
    {
        for (;;) {
            lock();
            const bool finished = done();
            unlock();
            if (finished || steadySeconds() > deadline)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    struct State;  // the platform's handles and the clock's anchors, in its music_device.cpp

private:
    std::unique_ptr<State> state_;
};

// Holds the device's lock for a scope.
struct MusicDeviceLock {
    explicit MusicDeviceLock(MusicDevice& locked) : device(locked) { device.lock(); }
    ~MusicDeviceLock() { device.unlock(); }
    MusicDeviceLock(const MusicDeviceLock&) = delete;
    MusicDeviceLock& operator=(const MusicDeviceLock&) = delete;
    MusicDevice& device;
};
