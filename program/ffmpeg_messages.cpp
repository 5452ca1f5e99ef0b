/*
 * Collects ffmpeg's error stream in memory and reduces it to one line. The calls follow the
 * child's life: prepare before it starts, start once it runs, finish after it ends. Until finish
 * joins the reader thread, text_ belongs to that thread, so it needs no lock.
 */
#include "program/ffmpeg_messages.h"

#include <cstdlib>
#include <system_error>

namespace {

constexpr size_t LONGEST_SHOWN = 160;

bool logWanted()
{
    const char* wanted = std::getenv("SABLEWIND_FFMPEG_LOG");
    return wanted && *wanted && *wanted != '0';
}

}  // namespace

std::string lastFfmpegError(const std::string& text)
{
    size_t end = text.size();
    while (end > 0) {
        // Lines are taken from the end: in "a\nb\n" the first search hits index 3 and gives an
        // empty line, the next hits index 1 and gives "b".
        const size_t start = text.rfind('\n', end - 1);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        std::string line = text.substr(from, end - from);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty()) {
            // "[out#0/mp4 @ 0x5581e2c0] Error ..." names ffmpeg's object, not the cause.
            if (line[0] == '[') {
                const size_t close = line.find("] ");
                // Without " @ 0x" the search gives npos, which is not below close, so the bracket
                // stays.
                if (close != std::string::npos && line.find(" @ 0x") < close)
                    line.erase(0, close + 2);
            }
            if (line.size() > LONGEST_SHOWN)
                line = line.substr(0, LONGEST_SHOWN) + "...";
            return line;
        }
        if (from == 0)
            break;
        end = from - 1;
    }
    return std::string();
}

void FfmpegMessages::prepare(ChildSetup& setup)
{
    captured_ = !logWanted();
    if (captured_)
        setup.error = STREAM_PIPE;
}

void FfmpegMessages::start(ChildProcess& ffmpeg)
{
    if (!captured_)
        return;
    try {
        reader_ = std::thread([this, &ffmpeg] { text_ = ffmpeg.readOutput(); });
    } catch (const std::system_error&) {
        // No reader: the pipe holds 64 KiB, far more than ffmpeg's few error lines at -loglevel error.
        captured_ = false;
    }
}

std::string FfmpegMessages::finish()
{
    if (reader_.joinable())
        reader_.join();
    return captured_ ? lastFfmpegError(text_) : std::string();
}
