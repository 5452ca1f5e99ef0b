#include "music/music_stream.h"

#include "core/byte_order.h"
#include "core/music_clock.h"
#include "music/music_resampling.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <vector>

namespace {

// No presentation plays for an hour: a file claiming more is damaged, and its real length is
// counted instead of believed.
constexpr long MAX_MUSIC_SECONDS = 3600;

// About 190 ms of music: decoding in blocks this size keeps the device's callback short, and
// the spectrum's 1024 frames a step on from the last ones are usually already here.
constexpr size_t WINDOW_FRAMES = 8192;
// A jump forward this short is decoded through rather than sought: cheaper, and exact anyway.
constexpr size_t SKIP_FRAMES = 2 * WINDOW_FRAMES;
constexpr size_t PCM_FRAMES = 2048;  // one call of the decoder, before mono is doubled

}  // namespace

struct MusicStream::Decoder {
    OggVorbis_File file{};
    bool fileOpen = false;
    int channels = 2;
    int rate = MUSIC_SAMPLE_RATE;
    size_t sourceFrames = 0;  // at the file's own rate
    size_t frames = 0;        // at MUSIC_SAMPLE_RATE
    bool resampled = false;
    double step = 1.0;  // source frames per output frame

    size_t decodePos = 0;   // the source frame the decoder gives next
    size_t decodedEnd = 0;  // nothing at or past this source frame decodes
    std::vector<int16_t> window = std::vector<int16_t>(WINDOW_FRAMES * 2);
    size_t windowStart = 0;
    size_t windowFrames = 0;
    int16_t pcm[PCM_FRAMES];
    // The decoder writes 16-bit samples in the byte order asked for: the host's.
    const int bigEndian = HOST_BIG_ENDIAN ? 1 : 0;

    long long openSize = -1;  // the file's size when opened
    long lastRead = 0;        // the decoder's last answer
    bool unreadable = false;
    bool broken = false;  // the decoder stopped inside a call (memory ran out): never called again
    std::string failure;

    ~Decoder()
    {
        // A decoder stopped halfway is not trusted even to free itself: what it holds is left.
        if (fileOpen && !broken)
            ov_clear(&file);
    }

    // Up to maxFrames stereo source frames from where the decoder stands; 0 at the end of what
    // decodes.
    size_t decodeSome(int16_t* out, size_t maxFrames)
    {
        const size_t want = std::min(maxFrames, PCM_FRAMES / 2);  // fits pcm as mono, out as stereo
        char* target = reinterpret_cast<char*>(channels == 2 ? out : pcm);
        for (;;) {
            int section = 0;
            const long got = ov_read(&file, target, static_cast<int>(want * 2 * channels), bigEndian, 2, 1, &section);
            lastRead = got;
            if (got == OV_HOLE)
                continue;  // a gap in the stream: decoding resumes after it
            if (got <= 0)
                return 0;  // the end, or damage: what follows is silence
            const vorbis_info* now = ov_info(&file, section);
            if (!now || now->channels != channels || now->rate != rate)
                return 0;
            const size_t count = static_cast<size_t>(got) / (2 * static_cast<size_t>(channels));
            if (channels == 1) {
                for (size_t i = 0; i < count; ++i)
                    out[i * 2] = out[i * 2 + 1] = pcm[i];
            }
            return count;
        }
    }

    // The file's size now, or -1 when it cannot be told.
    long long currentSize() const
    {
        struct stat status {};
        FILE* handle = static_cast<FILE*>(file.datasource);
        return handle && fstat(fileno(handle), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
    }

    // Decoding stopped short of the end: tells a file that failed since it was opened from one
    // damaged all along.
    void checkFile()
    {
        if (unreadable)
            return;
        FILE* handle = static_cast<FILE*>(file.datasource);
        if (lastRead == OV_EREAD || (handle && std::ferror(handle))) {
            unreadable = true;
            failure = "the file can no longer be read";
            return;
        }
        const long long size = currentSize();
        if (size < openSize) {
            unreadable = true;
            failure = "the file was cut short while it played";
        }
    }

    // Puts the decoder at source frame `to`.
    bool moveTo(size_t to)
    {
        if (to == decodePos)
            return true;
        if (to > decodePos && to - decodePos <= SKIP_FRAMES) {
            int16_t discard[PCM_FRAMES];
            while (decodePos < to) {
                const size_t got = decodeSome(discard, std::min(to - decodePos, PCM_FRAMES / 2));
                if (got == 0) {
                    decodedEnd = std::min(decodedEnd, decodePos);
                    checkFile();
                    return false;
                }
                decodePos += got;
            }
            return true;  // never past: each call asks for no more than is left to skip
        }
        if (ov_pcm_seek(&file, static_cast<ogg_int64_t>(to)) != 0) {
            checkFile();
            return false;
        }
        decodePos = to;
        return true;
    }

    // Decodes a window starting at source frame `from`; false when nothing there decodes.
    bool fill(size_t from)
    {
        windowFrames = 0;
        if (from >= decodedEnd)
            return false;
        if (!moveTo(from))
            return false;
        windowStart = from;
        while (windowFrames < WINDOW_FRAMES) {
            const size_t got = decodeSome(window.data() + windowFrames * 2, WINDOW_FRAMES - windowFrames);
            if (got == 0) {
                decodedEnd = std::min(decodedEnd, decodePos);
                checkFile();
                break;
            }
            windowFrames += got;
            decodePos += got;
        }
        return windowFrames > 0;
    }

    const int16_t* sourceFrame(size_t at)
    {
        if (at - windowStart >= windowFrames && !fill(at))
            return nullptr;
        return window.data() + (at - windowStart) * 2;
    }

    // Counts what really decodes, up to limit source frames, then goes back to the start.
    size_t countFrames(size_t limit)
    {
        size_t counted = 0;
        int16_t discard[PCM_FRAMES];
        while (counted < limit) {
            const size_t got = decodeSome(discard, PCM_FRAMES / 2);
            if (got == 0)
                break;
            counted += got;
        }
        ov_pcm_seek(&file, 0);
        decodePos = 0;
        return std::min(counted, limit);
    }
};

MusicStream::MusicStream() = default;
MusicStream::~MusicStream() = default;

MusicLoad MusicStream::open(const std::string& path, std::string* reason)
{
    decoder_.reset();
    auto refuse = [&](const char* why) {
        if (reason)
            *reason = why;
        return MusicLoad::UNREADABLE;
    };
    FILE* handle = std::fopen(path.c_str(), "rb");
    if (!handle) {
        const int error = errno;
        if (reason)
            *reason = std::strerror(error);
        return error == ENOENT ? MusicLoad::MISSING : MusicLoad::UNREADABLE;
    }
    auto d = std::make_unique<Decoder>();
    try {
        return openDecoder(std::move(d), handle, reason);
    } catch (const std::bad_alloc&) {
        // libvorbis's allocations throw when refused (third_party/music_libraries/library_memory.cpp):
        // a file asking for more than there is reads as one that cannot be played.
        return refuse("not enough memory to decode it");
    }
}

MusicLoad MusicStream::openDecoder(std::unique_ptr<Decoder> d, FILE* handle, std::string* reason)
{
    // Until it is open the decoder may be stopped halfway by memory running out: broken until then.
    d->broken = true;
    auto refuse = [&](const char* why) {
        d->broken = false;
        if (reason)
            *reason = why;
        return MusicLoad::UNREADABLE;
    };
    if (ov_open_callbacks(handle, &d->file, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        std::fclose(handle);  // on failure the decoder does not own the handle
        return refuse("not an Ogg Vorbis file");
    }
    d->fileOpen = true;
    d->openSize = d->currentSize();
    if (!ov_seekable(&d->file))
        return refuse("the Ogg stream cannot be searched");

    const vorbis_info* info = ov_info(&d->file, -1);
    if (!info || info->channels < 1 || info->channels > 2)
        return refuse("only mono and stereo music can be played");
    if (info->rate < 8000 || info->rate > 192000)
        return refuse(("sample rate " + std::to_string(info->rate) + " Hz is out of range").c_str());
    d->channels = info->channels;
    d->rate = static_cast<int>(info->rate);
    for (long link = 0; link < ov_streams(&d->file); ++link) {
        const vorbis_info* part = ov_info(&d->file, static_cast<int>(link));
        if (!part || part->channels != d->channels || part->rate != d->rate)
            return refuse("the channel count or rate changes inside the file");
    }

    const size_t limit = static_cast<size_t>(MAX_MUSIC_SECONDS) * static_cast<size_t>(d->rate);
    const ogg_int64_t claim = ov_pcm_total(&d->file, -1);
    d->sourceFrames =
        claim >= 0 && static_cast<uint64_t>(claim) <= limit ? static_cast<size_t>(claim) : d->countFrames(limit);
    d->decodedEnd = d->sourceFrames;
    // Headers with no audio after them, or audio that is all damage, would play as silence
    // with nothing said: that is a file without music, told like one. The window decoded here
    // is the one the first read wants anyway.
    if (!d->fill(0))
        return refuse("no music in the file decodes");
    d->resampled = d->rate != MUSIC_SAMPLE_RATE && d->sourceFrames >= 2;
    d->frames = d->resampled ? resampledFrameCount(d->sourceFrames, d->rate, MUSIC_SAMPLE_RATE) : d->sourceFrames;
    d->step = static_cast<double>(d->rate) / MUSIC_SAMPLE_RATE;
    d->broken = false;
    decoder_ = std::move(d);
    return MusicLoad::LOADED;
}

bool MusicStream::unreadable() const
{
    return decoder_ && decoder_->unreadable;
}

const std::string& MusicStream::failure() const
{
    static const std::string none;
    return decoder_ ? decoder_->failure : none;
}

size_t MusicStream::frameCount() const
{
    return decoder_ ? decoder_->frames : 0;
}

void MusicStream::read(size_t from, int16_t* out, size_t count) const
{
    readDecoded(from, out, count);
}

size_t MusicStream::readDecoded(size_t from, int16_t* out, size_t count) const
{
    size_t done = 0;
    if (decoder_ && !decoder_->broken) {
        Decoder& d = *decoder_;
        try {
            const size_t available = from < d.frames ? std::min(count, d.frames - from) : 0;
            while (done < available) {
                const size_t at = from + done;
                if (!d.resampled) {
                    const int16_t* source = d.sourceFrame(at);
                    if (!source)
                        break;
                    const size_t run = std::min(available - done, d.windowStart + d.windowFrames - at);
                    std::memcpy(out + done * 2, source, run * 4);
                    done += run;
                    continue;
                }
                // Both neighbours are copied out before the second read, which may move the window.
                const ResamplePoint point = resamplePoint(at, d.step, d.sourceFrames);
                const int16_t* first = d.sourceFrame(point.left);
                if (!first)
                    break;
                const double a[2] = {static_cast<double>(first[0]), static_cast<double>(first[1])};
                const int16_t* second = d.sourceFrame(point.left + 1);
                if (!second)
                    break;
                for (int c = 0; c < 2; ++c)
                    out[done * 2 + c] = interpolateSample(a[c], second[c], point.weight);
                ++done;
            }
        } catch (const std::bad_alloc&) {
            d.broken = true;
            d.unreadable = true;
            d.failure = "not enough memory to decode it";
        }
    }
    std::memset(out + done * 2, 0, (count - done) * 4);
    return done;
}
