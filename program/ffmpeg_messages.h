// ffmpeg's standard error while it encodes: kept out of the way, and its last line (the cause,
// "No space left on device" or the like) added to our one line when the export fails.
// SABLEWIND_FFMPEG_LOG=1 in the environment lets ffmpeg write to the terminal itself instead.
#pragma once
#include "platform/posix/child_process.h"

#include <string>
#include <thread>

// The last line of ffmpeg's error text worth showing: empty lines skipped, the "[muxer @
// 0x55d0...]" prefix that names an internal object dropped, cut to one short line.
std::string lastFfmpegError(const std::string& text);

class FfmpegMessages {
public:
    // Sets setup.error so ffmpeg's messages come to us (unless the environment asks for them).
    void prepare(ChildSetup& setup);
    // Once ffmpeg has started: reads its messages on a thread of its own.
    void start(ChildProcess& ffmpeg);
    // Once ffmpeg has ended: the last line it wrote, or "" (also when it wrote to the terminal).
    std::string finish();
    ~FfmpegMessages() { finish(); }

private:
    bool captured_ = false;
    std::thread reader_;
    std::string text_;
};
