#include "platform/linux/sound_library_messages.h"

#include <alsa/asoundlib.h>

namespace {

// SDL loads the same libasound.so.2 this process links, so the handler set here is the one its
// ALSA calls report through.
extern "C" void dropAlsaMessage(const char*, int, const char*, int, const char*, ...)
{}

}  // namespace

void quietSoundLibraries()
{
    static bool quieted = false;
    if (quieted)
        return;
    quieted = true;
    snd_lib_error_set_handler(dropAlsaMessage);
}
