#include "core/stop_signals.h"

#include "core/threads_available.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#ifdef _WIN32
#include <io.h>
#define STOP_WRITE _write
#else
#include <unistd.h>
#define STOP_WRITE write
#endif

namespace {

std::atomic<int> caught{0};
std::atomic<long long> caughtAtMs{0};
std::atomic<bool> messageClaimed{false};

// A signal this soon after the first is the same request: timeout(1) and some service managers
// send it both to the process and to its group.
constexpr long long SAME_REQUEST_MS = 250;

long long steadyMs()
{
    // steady_clock reads clock_gettime, which a signal handler may call.
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<long long>::is_always_lock_free,
              "the handler may only touch lock-free state");

const int STOP_SIGNALS[] = {
    SIGINT,
    SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
};

extern "C" void onStopSignal(int number)
{
    // The time first: a signal on another thread at the same moment must find it set.
    const long long now = steadyMs();
    long long unset = 0;
    caughtAtMs.compare_exchange_strong(unset, now);
    int none = 0;
    if (!caught.compare_exchange_strong(none, number) && now - caughtAtMs.load() >= SAME_REQUEST_MS) {
        // Asked twice: whatever the first request was waiting for, it is not waited for now.
        static const char line[] = "sablewind: stopped at once by a second signal\n";
        [[maybe_unused]] auto written = STOP_WRITE(2, line, sizeof line - 1);
        std::_Exit(stopSignalExitStatus(caught.load()));
    }
#ifdef _WIN32
    std::signal(number, onStopSignal);  // Windows resets the handler on delivery
#endif
}

}  // namespace

void catchStopSignals()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (int number : STOP_SIGNALS) {
        if (std::signal(number, onStopSignal) == SIG_IGN)
            std::signal(number, SIG_IGN);
    }
}

int stopSignalCaught()
{
    return caught.load();
}

int stopSignalExitStatus(int signal)
{
    return 128 + signal;
}

const char* stopSignalName(int signal)
{
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
#ifdef SIGHUP
    case SIGHUP: return "SIGHUP";
#endif
    default: return "a signal";
    }
}

bool claimStopMessage()
{
    return !messageClaimed.exchange(true);
}

void limitStopTime(double seconds)
{
    static std::atomic<bool> watching{false};
    if (!THREADS_AVAILABLE || watching.exchange(true))
        return;
    // Polled, not woken by the handler: nothing a handler may call wakes a thread portably, and
    // 20 ms is far inside the time allowed.
    auto watch = [seconds] {
        using namespace std::chrono;
        while (caught.load() == 0)
            std::this_thread::sleep_for(milliseconds(20));
        std::this_thread::sleep_for(duration<double>(seconds));
        const int number = caught.load();
        if (claimStopMessage()) {
            std::fprintf(stderr, "sablewind: stopped by %s\n", stopSignalName(number));
            std::fflush(stderr);
        }
        std::_Exit(stopSignalExitStatus(number));
    };
    try {
        std::thread(watch).detach();
    } catch (...) {
        // No thread to spare: a second signal still ends the process at once.
        watching = false;
    }
}
