// Writes the music harness's damaged seeds into a folder: a short generated tone, cut into many
// small pages, whole and with each damage of tests/music/ogg_damage.h, so the fuzzer starts at
// the cases where a file lies about its length or loses pages instead of having to find them.
//
//   make_music_seeds FOLDER
//
// A few kilobytes each; written anew every run, so the seeds follow the damage helpers.
#include "tests/music/ogg_damage.h"
#include "tests/music/ogg_test_file.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_music_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    struct Source {
        const char* name;
        int rate;
        int channels;
    } sources[] = {{"mono_22050", 22050, 1}, {"stereo_44100", 44100, 2}};
    for (const Source& source : sources) {
        const std::string whole = folder + "/" + source.name + ".ogg";
        ToneFile tone;
        tone.seconds = 0.5;
        tone.rate = source.rate;
        tone.channels = source.channels;
        tone.frequency = 440.0;
        tone.pageBytes = 120;  // many pages from little music: room for every damage
        if (!writeToneOgg(whole, tone)) {
            std::fprintf(stderr, "make_music_seeds: %s: cannot be written\n", whole.c_str());
            return 1;
        }
        const std::string bytes = readWholeFile(whole);
        for (const OggDamageName& kind : OGG_DAMAGES) {
            const std::string damaged = damageOgg(bytes, kind.damage);
            const std::string path = folder + "/" + source.name + "_" + kind.name + ".ogg";
            if (damaged.empty() || !writeWholeFile(path, damaged)) {
                std::fprintf(stderr, "make_music_seeds: %s: cannot be made\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
