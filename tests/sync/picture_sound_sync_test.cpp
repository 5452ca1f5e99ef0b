// Picture against sound, measured from outside as a viewer would see and hear it.
//
// The presentation plays live, full screen on a private Xvfb server, its sound going into the
// null sink of a private PulseAudio server. The sink's monitor is recorded with the steady
// clock's time of every sample; the screen is grabbed through X shared memory every 50 ms.
// Afterwards each stretch of the recording is placed in the music by cross-correlation with
// the decoded music file (which tells the music position heard at any moment), and each grab
// is matched with the frames rendered offline around that position (which tells the music
// position shown). Only what follows the music is compared: the grain, streaks and glows that
// follow the frame count differ between renders at two frame rates, and those pixels are left
// out. The median of heard minus shown must be the shown frame's own age, give or take 20 ms,
// with the sound server's default buffer and with a 200 ms one (PULSE_LATENCY_MSEC=200, what
// Bluetooth headphones and many televisions add). The same minute of play, with seeks, must
// leave at most ALLOWED_GAPS gaps of silence in the recording.
//
// Not run by ctest with the other tests: scripts/test-sync.sh runs it on a quiet machine.
#include "core/offline_clock.h"
#include "core/random.h"
#include "music/music_spectrum.h"
#include "music/music_stream.h"
#include "presentation_once.h"
#include "program/offline_render.h"
#include "tests/platform/live_program_fixture.h"
#include "tests/platform/pulse_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <gtest/gtest.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace {

constexpr int RATE = 44100;
// The rain: most of its picture moves with the music's time (elsewhere most of it moves frame
// by frame), and the music goes on to 290 s.
constexpr double START_SECONDS = 263.0;
constexpr double MEASURED_SECONDS = 18.0;  // grabs from the first sound on
constexpr int SEEKS = 7;                   // then Left every SEEK_INTERVAL_SECONDS: the music stays short of its end
constexpr double SEEK_INTERVAL_SECONDS = 5.0;
constexpr double PLAY_SECONDS = MEASURED_SECONDS + (SEEKS + 1) * SEEK_INTERVAL_SECONDS;  // the most from sound to Esc
constexpr double GRAB_INTERVAL_SECONDS = 0.05;
constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
constexpr int SAMPLE_STEP = 8;  // every 8th pixel each way: 80 × 60 points per picture
constexpr int SAMPLES_W = SCREEN_W / SAMPLE_STEP;
constexpr int SAMPLES_H = SCREEN_H / SAMPLE_STEP;
constexpr int REFERENCE_FPS = 120;
constexpr double MASK_SECONDS = 4.0;  // rendered again at 60 fps to find what follows the frame count
constexpr double SEARCH_SECONDS = 0.6;
// A grab is on screen from its frame's presentation until the next one, 1/60 s later at most:
// on average half a refresh after the frame's time was read.
constexpr double EXPECTED_AGE_MS = 1000.0 / 60.0 / 2.0;
constexpr double TOLERANCE_MS = 20.0;
// The aim is no gap at all, and most runs have none; a machine busy with other work can
// starve the writer once in a while. SDL's output with its 23 ms buffer had dozens a minute.
constexpr int ALLOWED_GAPS = 2;

double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The grabs and the key presses keep a timetable of their own on the steady clock.
void sleepUntil(double seconds)
{
    using namespace std::chrono;
    std::this_thread::sleep_until(
        steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(seconds))));
}

using Picture = std::vector<uint8_t>;  // SAMPLES_W × SAMPLES_H × R, G, B

Picture samplePicture(const uint32_t* pixels, int stride)
{
    Picture picture(SAMPLES_W * SAMPLES_H * 3);
    uint8_t* out = picture.data();
    for (int y = 0; y < SAMPLES_H; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y * SAMPLE_STEP + SAMPLE_STEP / 2) * stride;
        for (int x = 0; x < SAMPLES_W; ++x) {
            const uint32_t p = row[x * SAMPLE_STEP + SAMPLE_STEP / 2];
            *out++ = static_cast<uint8_t>(p >> 16);
            *out++ = static_cast<uint8_t>(p >> 8);
            *out++ = static_cast<uint8_t>(p);
        }
    }
    return picture;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

// The frames offline, REFERENCE_FPS from START_SECONDS, and the points that follow the music
// alone: those equal in a 60 fps render at every time the two share.
struct References {
    std::vector<Picture> frames;
    std::vector<uint8_t> musicTimed;  // per point
    int musicTimedCount = 0;

    double time(long k) const { return START_SECONDS + static_cast<double>(k) / REFERENCE_FPS; }
};

bool renderPictures(double fps, double seconds, std::vector<Picture>& out, std::string* error)
{
    OfflineClock clock;
    std::string reason;
    if (attachMusicSpectrum(clock, RUN_DIR + "/tolmefixed.ogg", &reason) != MusicLoad::LOADED) {
        *error = reason;
        return false;
    }
    OfflineRange range;
    range.fps = static_cast<int>(fps);
    range.from = START_SECONDS;
    range.to = START_SECONDS + seconds;
    resetDemoRand();
    return renderOffline(
        range, clock,
        [&](const OfflineFrame& frame, std::string*) {
            out.push_back(samplePicture(frame.screen, SCREEN_W));
            return true;
        },
        "reference", error);
}

bool renderReferences(References& refs, std::string* error)
{
    std::vector<Picture> slower;
    if (!renderPictures(REFERENCE_FPS, MEASURED_SECONDS + 2 * SEARCH_SECONDS + 2.0, refs.frames, error) ||
        !renderPictures(60, MASK_SECONDS, slower, error))
        return false;
    refs.musicTimed.assign(SAMPLES_W * SAMPLES_H, 1);
    for (size_t k = 0; k < slower.size(); ++k) {
        const Picture& a = slower[k];
        const Picture& b = refs.frames[k * (REFERENCE_FPS / 60)];
        for (int i = 0; i < SAMPLES_W * SAMPLES_H; ++i)
            if (a[i * 3] != b[i * 3] || a[i * 3 + 1] != b[i * 3 + 1] || a[i * 3 + 2] != b[i * 3 + 2])
                refs.musicTimed[i] = 0;
    }
    refs.musicTimedCount = static_cast<int>(std::count(refs.musicTimed.begin(), refs.musicTimed.end(), 1));
    return true;
}

long difference(const Picture& a, const Picture& b, const std::vector<uint8_t>& use)
{
    long sum = 0;
    for (int i = 0; i < SAMPLES_W * SAMPLES_H; ++i)
        if (use[i])
            for (int c = 0; c < 3; ++c)
                sum += std::abs(static_cast<int>(a[i * 3 + c]) - static_cast<int>(b[i * 3 + c]));
    return sum;
}

// The music time a grab shows, to a fraction of a reference frame; negative when no frame
// around the expected time matches clearly better than its neighbours 25 ms away.
double shownTime(const References& refs, const Picture& grab, double around)
{
    const long first = std::max(0L, std::lround((around - SEARCH_SECONDS - START_SECONDS) * REFERENCE_FPS));
    const long last = std::min(static_cast<long>(refs.frames.size()) - 1,
                               std::lround((around + SEARCH_SECONDS - START_SECONDS) * REFERENCE_FPS));
    if (last - first < 8)
        return -1.0;
    std::vector<long> score(static_cast<size_t>(last - first + 1));
    for (long k = first; k <= last; ++k)
        score[static_cast<size_t>(k - first)] = difference(refs.frames[static_cast<size_t>(k)], grab, refs.musicTimed);
    const long best = static_cast<long>(std::min_element(score.begin(), score.end()) - score.begin());
    constexpr long NEIGHBOUR = 3;
    if (best < NEIGHBOUR || best + NEIGHBOUR >= static_cast<long>(score.size()))
        return -1.0;
    const double s0 = static_cast<double>(score[static_cast<size_t>(best)]);
    if (static_cast<double>(score[static_cast<size_t>(best - NEIGHBOUR)]) < 1.5 * s0 + 1.0 ||
        static_cast<double>(score[static_cast<size_t>(best + NEIGHBOUR)]) < 1.5 * s0 + 1.0)
        return -1.0;
    const double before = static_cast<double>(score[static_cast<size_t>(best - 1)]);
    const double after = static_cast<double>(score[static_cast<size_t>(best + 1)]);
    const double curve = before - 2.0 * s0 + after;
    const double shift = curve > 0.0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0.0;
    return refs.time(first + best) + shift / REFERENCE_FPS;
}

// The sink's monitor, mono, with the steady clock's time of its first sample.
class Recorder {
public:
    bool start(const std::string& server, std::string* error)
    {
        pa_sample_spec spec{PA_SAMPLE_S16LE, RATE, 2};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.fragsize = 441 * 4;  // 10 ms: each read's time is close to its samples'
        attr.tlength = attr.prebuf = attr.minreq = static_cast<uint32_t>(-1);
        int code = 0;
        const std::string address = server.substr(0, 5) == "unix:" ? server : "unix:" + server;
        stream_ = pa_simple_new(address.c_str(), "sablewind sync test", PA_STREAM_RECORD,
                                (std::string(TEST_SINK) + ".monitor").c_str(), "monitor", &spec, nullptr, &attr, &code);
        if (!stream_) {
            *error = std::string("cannot record the sink: ") + pa_strerror(code);
            return false;
        }
        thread_ = std::thread([this] { run(); });
        return true;
    }
    void stop()
    {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
        if (stream_)
            pa_simple_free(stream_);
        stream_ = nullptr;
    }
    ~Recorder() { stop(); }

    // Until a stretch louder than silence has come in, or the deadline.
    bool waitForSound(double deadline)
    {
        while (now() < deadline) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (firstSound_ >= 0)
                    return true;
            }
            sleepMs(10);
        }
        return false;
    }

    std::vector<float> samples;  // read after stop
    double firstSampleTime() const { return median(startTimes_); }
    long firstSound() const { return firstSound_; }

private:
    void run()
    {
        int16_t block[441 * 2];
        while (!stopping_) {
            int code = 0;
            if (pa_simple_read(stream_, block, sizeof block, &code) < 0)
                return;
            const double at = now();
            const pa_usec_t latency = pa_simple_get_latency(stream_, &code);
            std::lock_guard<std::mutex> lock(mutex_);
            for (int i = 0; i < 441; ++i) {
                const float mono = 0.5f * (static_cast<float>(block[2 * i]) + static_cast<float>(block[2 * i + 1]));
                if (firstSound_ < 0 && std::fabs(mono) > 1000.0f)
                    firstSound_ = static_cast<long>(samples.size());
                samples.push_back(mono);
            }
            // The last sample read reached the monitor latency ago.
            startTimes_.push_back(at - static_cast<double>(latency) / 1e6 -
                                  static_cast<double>(samples.size() - 1) / RATE);
        }
    }

    pa_simple* stream_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<double> startTimes_;
    long firstSound_ = -1;
};

// Where each stretch of the recording is in the music: the music frame of recording sample
// `at`, found by normalised cross-correlation with the decoded music.
struct Placement {
    long at;
    long musicFrame;
};

class MusicPlacer {
public:
    explicit MusicPlacer(const std::vector<float>& music, long musicStart) : music_(music), musicStart_(musicStart)
    {
        energy_.assign(music.size() + 1, 0.0);
        for (size_t i = 0; i < music.size(); ++i)
            energy_[i + 1] = energy_[i] + static_cast<double>(music[i]) * music[i];
    }

    static constexpr long WINDOW = 4096;

    // The best music frame for the window at rec[at] among [from, to], with its correlation.
    double best(const std::vector<float>& rec, long at, long from, long to, long* frame) const
    {
        double recEnergy = 0.0;
        for (long i = 0; i < WINDOW; ++i)
            recEnergy += static_cast<double>(rec[static_cast<size_t>(at + i)]) * rec[static_cast<size_t>(at + i)];
        double bestScore = -1.0;
        from = std::max(from - musicStart_, 0L);
        to = std::min(to - musicStart_, static_cast<long>(music_.size()) - WINDOW);
        const float* r = rec.data() + at;
        for (long m = from; m <= to; ++m) {
            const float* s = music_.data() + m;
            double dot = 0.0;
            for (long i = 0; i < WINDOW; ++i)
                dot += static_cast<double>(r[i] * s[i]);
            const double e = energy_[static_cast<size_t>(m + WINDOW)] - energy_[static_cast<size_t>(m)];
            const double score = e > 0.0 && recEnergy > 0.0 ? dot / std::sqrt(e * recEnergy) : 0.0;
            if (score > bestScore) {
                bestScore = score;
                *frame = m + musicStart_;
            }
        }
        return bestScore;
    }

private:
    const std::vector<float>& music_;
    long musicStart_;
    std::vector<double> energy_;
};

constexpr double PLACED = 0.9;  // correlation of the same samples through a null sink: about 1

std::vector<Placement> placeRecording(const std::vector<float>& rec, long firstSound, double seekSeconds,
                                      const MusicPlacer& placer)
{
    std::vector<Placement> placed;
    constexpr long STEP = RATE / 4;
    const long seek = static_cast<long>(seekSeconds * RATE);
    bool known = false;
    Placement last{};
    for (long at = firstSound; at + MusicPlacer::WINDOW < static_cast<long>(rec.size()); at += STEP) {
        long frame = 0;
        double score = -1.0;
        if (known) {
            const long expected = last.musicFrame + (at - last.at);
            score = placer.best(rec, at, expected - RATE / 100, expected + RATE / 100, &frame);
            // Past a gap or a seek: near where it was, or a seek's length either way.
            for (long jump : {0L, seek, -seek})
                if (score < PLACED) {
                    long candidate = 0;
                    const double s =
                        placer.best(rec, at, expected + jump - RATE / 2, expected + jump + RATE / 2, &candidate);
                    if (s > score) {
                        score = s;
                        frame = candidate;
                    }
                }
        } else {
            const long expected = static_cast<long>(START_SECONDS * RATE);
            score = placer.best(rec, at, expected - RATE, expected + 3 * RATE, &frame);
        }
        if (score >= PLACED) {
            last = Placement{at, frame};
            placed.push_back(last);
            known = true;
        }
    }
    return placed;
}

// The placement that holds for recording sample `at`: the last one before it, if close.
const Placement* placementAt(const std::vector<Placement>& placed, long at)
{
    const Placement* found = nullptr;
    for (const Placement& p : placed)
        if (p.at <= at && at - p.at < RATE / 2)
            found = &p;
    return found;
}

struct Grab {
    double time;
    Picture picture;
};

// Grabs the root window through X shared memory.
class ScreenGrabber {
public:
    bool open(const std::string& display, std::string* error)
    {
        display_ = XOpenDisplay(display.c_str());
        if (!display_ || !XShmQueryExtension(display_)) {
            *error = "no X display with shared memory at " + display;
            return false;
        }
        const int screen = DefaultScreen(display_);
        image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                                 nullptr, &info_, SCREEN_W, SCREEN_H);
        if (!image_ || image_->bits_per_pixel != 32 || image_->red_mask != 0xFF0000) {
            *error = "the screen is not 0xRRGGBB in 32 bits";
            return false;
        }
        info_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * SCREEN_H, IPC_CREAT | 0600);
        info_.shmaddr = image_->data = static_cast<char*>(shmat(info_.shmid, nullptr, 0));
        info_.readOnly = False;
        XShmAttach(display_, &info_);
        XSync(display_, False);
        shmctl(info_.shmid, IPC_RMID, nullptr);  // freed once both sides detach
        attached_ = true;
        return true;
    }
    ~ScreenGrabber()
    {
        if (attached_) {
            XShmDetach(display_, &info_);
            shmdt(info_.shmaddr);
        }
        if (image_)
            XDestroyImage(image_);
        if (display_)
            XCloseDisplay(display_);
    }

    Grab grab()
    {
        const double before = now();
        XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes);
        const double after = now();
        return Grab{0.5 * (before + after),
                    samplePicture(reinterpret_cast<const uint32_t*>(image_->data), image_->bytes_per_line / 4)};
    }

private:
    Display* display_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo info_{};
    bool attached_ = false;
};

struct Measurement {
    std::vector<double> offsetsMs;  // heard minus shown, per matched grab
    int grabs = 0;
    int gaps = 0;          // silent runs where the music is not silent
    std::string gapTimes;  // seconds from the first sound, for the report
    std::string programSaid;
};

class PictureSoundSync : public LiveProgramFixture {
protected:
    static void SetUpTestSuite()
    {
        if (!buildPresentationOnce())
            return;
        std::string error;
        refsReady = renderReferences(refs, &error);
        if (!refsReady)
            refsError = error;
        MusicStream stream;
        if (stream.open(RUN_DIR + "/tolmefixed.ogg", nullptr) == MusicLoad::LOADED) {
            musicStart = static_cast<long>((START_SECONDS - 2.0) * RATE);
            const size_t count = static_cast<size_t>((PLAY_SECONDS + 20.0) * RATE);
            std::vector<int16_t> stereo(count * 2);
            stream.read(static_cast<size_t>(musicStart), stereo.data(), count);
            music.resize(count);
            for (size_t i = 0; i < count; ++i)
                music[i] = 0.5f * (static_cast<float>(stereo[2 * i]) + static_cast<float>(stereo[2 * i + 1]));
        }
    }

    struct Run {
        const char* name;
        std::map<std::string, std::string> environment;
        std::vector<std::string> arguments;
        int seeks;          // Left presses after the grabs, SEEK_INTERVAL_SECONDS apart
        double audioDelay;  // ms the picture is asked to wait
    };

    // SABLEWIND_SYNC_PROGRAM, words apart by spaces, plays instead of the Linux build's program
    // ("wine /path/sablewind.exe" measures the Windows build's output), in the same folder.
    bool startPlayer(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& env)
    {
        const char* command = std::getenv("SABLEWIND_SYNC_PROGRAM");
        if (!command || !*command)
            return start(arguments, env);
        std::vector<std::string> argv;
        std::istringstream words(command);
        for (std::string word; words >> word;)
            argv.push_back(word);
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return startLogged(program, argv, env, RUN_DIR, output, errors);
    }

    void measure(const Run& run, Measurement& out)
    {
        std::string reason;
        PulseServer pulse;
        ASSERT_TRUE(pulse.start(&reason)) << reason;
        ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
        Recorder recorder;
        ASSERT_TRUE(recorder.start(pulse.environment().at("PULSE_SERVER"), &reason)) << reason;
        // SABLEWIND_SYNC_AUDIO_DRIVER measures one of SDL's outputs instead of the default one.
        const char* driver = std::getenv("SABLEWIND_SYNC_AUDIO_DRIVER");
        std::map<std::string, std::string> env = environment(driver ? driver : "");
        env.insert(pulse.environment().begin(), pulse.environment().end());
        env["SABLEWIND_REPORT_UNDERRUNS"] = "1";
        for (const auto& [name, value] : run.environment)
            env[name] = value;
        std::vector<std::string> arguments{"--start", std::to_string(START_SECONDS)};
        arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
        ASSERT_TRUE(startPlayer(arguments, env));
        ASSERT_FALSE(waitForFirstFrame().empty()) << "no frame drawn" << diagnostics();
        ASSERT_TRUE(recorder.waitForSound(now() + 20.0)) << "the sink heard nothing" << diagnostics();
        const double soundAt = now();

        ScreenGrabber grabber;
        ASSERT_TRUE(grabber.open(server.name(), &reason)) << reason;
        std::vector<Grab> grabs;
        for (double next = soundAt; next < soundAt + MEASURED_SECONDS; next += GRAB_INTERVAL_SECONDS) {
            sleepUntil(next);
            grabs.push_back(grabber.grab());
        }
        // Seeks while the sound plays on, as a viewer would press them: each goes 6 s back.
        for (int seek = 1; seek <= run.seeks; ++seek) {
            sleepUntil(soundAt + MEASURED_SECONDS + seek * SEEK_INTERVAL_SECONDS);
            EXPECT_TRUE(pressKey(server, "Left"));
        }
        if (run.seeks > 0)
            sleepUntil(soundAt + MEASURED_SECONDS + (run.seeks + 1) * SEEK_INTERVAL_SECONDS);
        const double quitAt = now();
        // Wine takes its time to close down a busy machine's program.
        quitWithEscape(60000);
        recorder.stop();
        out.programSaid = readFile(errors);

        const std::vector<float>& rec = recorder.samples;
        const double t0 = recorder.firstSampleTime();
        MusicPlacer placer(music, musicStart);
        const std::vector<Placement> placed = placeRecording(rec, recorder.firstSound(), 6.0, placer);
        out.grabs = static_cast<int>(grabs.size());
        for (const Grab& g : grabs) {
            const long at = std::lround((g.time - t0) * RATE);
            const Placement* p = placementAt(placed, at);
            if (!p)
                continue;
            const double heard = static_cast<double>(p->musicFrame + (at - p->at)) / RATE;
            const double shown = shownTime(refs, g.picture, heard);
            if (shown >= 0.0)
                out.offsetsMs.push_back(1000.0 * (heard - shown));
        }
        // Gaps: 3 ms or more of digital silence while the music at that place is not silent.
        const long end = std::min(static_cast<long>(rec.size()), std::lround((quitAt - t0) * RATE));
        constexpr long GAP = RATE * 3 / 1000;
        long run = 0;
        for (long i = recorder.firstSound(); i < end; ++i) {
            run = std::fabs(rec[static_cast<size_t>(i)]) <= 1.0f ? run + 1 : 0;
            if (run != GAP)
                continue;
            const Placement* p = placementAt(placed, i - GAP);
            bool musicSilent = false;
            if (p) {
                const long m = p->musicFrame + (i - GAP - p->at) - musicStart;
                float loudest = 0.0f;
                for (long k = std::max(0L, m); k < std::min(m + GAP, static_cast<long>(music.size())); ++k)
                    loudest = std::max(loudest, std::fabs(music[static_cast<size_t>(k)]));
                musicSilent = loudest < 300.0f;
            }
            if (!musicSilent) {
                ++out.gaps;
                char at[32];
                std::snprintf(at, sizeof at, " %.2f s", static_cast<double>(i - GAP - recorder.firstSound()) / RATE);
                out.gapTimes += at;
            }
        }
    }

    void report(const char* name, const Measurement& m)
    {
        std::printf(
            "sync: %-28s median %+7.1f ms, middle half %+7.1f to %+7.1f ms, %zu of %d grabs matched, %d gaps%s; "
            "%s",
            name, median(m.offsetsMs), percentile(m.offsetsMs, 0.25), percentile(m.offsetsMs, 0.75), m.offsetsMs.size(),
            m.grabs, m.gaps, m.gapTimes.c_str(), m.programSaid.empty() ? "\n" : m.programSaid.c_str());
        std::fflush(stdout);
    }

    void expectInSync(const Run& run)
    {
        ASSERT_TRUE(refsReady) << refsError;
        ASSERT_GT(refs.musicTimedCount, SAMPLES_W * SAMPLES_H / 5) << "too little of the picture follows the music";
        ASSERT_FALSE(music.empty()) << "the music did not decode";
        Measurement m;
        measure(run, m);
        if (m.grabs == 0)
            return;
        report(run.name, m);
        ASSERT_GE(m.offsetsMs.size(), 100u) << "too few grabs matched a frame";
        EXPECT_NEAR(median(m.offsetsMs), EXPECTED_AGE_MS + run.audioDelay, TOLERANCE_MS)
            << "positive: the picture is behind the sound";
        EXPECT_LE(m.gaps, ALLOWED_GAPS) << "the sound broke up";
    }

    static References refs;
    static bool refsReady;
    static std::string refsError;
    static std::vector<float> music;
    static long musicStart;
};

References PictureSoundSync::refs;
bool PictureSoundSync::refsReady = false;
std::string PictureSoundSync::refsError = "the presentation's data could not be built";
std::vector<float> PictureSoundSync::music;
long PictureSoundSync::musicStart = 0;

TEST_F(PictureSoundSync, WithTheSoundServersDefaultBuffer)
{
    expectInSync({"default buffer", {}, {}, SEEKS, 0.0});
}

TEST_F(PictureSoundSync, WithA200MillisecondBuffer)
{
    expectInSync({"PULSE_LATENCY_MSEC=200", {{"PULSE_LATENCY_MSEC", "200"}}, {}, SEEKS, 0.0});
}

// What no system reports is added by hand: here the picture is asked to wait 120 ms more than
// the sound needs, and it does. No seeks: the other cases listen for gaps.
TEST_F(PictureSoundSync, AudioDelayHoldsThePictureBackByWhatItSays)
{
    expectInSync({"--audio-delay 120", {}, {"--audio-delay", "120"}, 0, 120.0});
}

}  // namespace
