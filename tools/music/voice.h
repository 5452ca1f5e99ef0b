// A sounding instrument note. The renderer makes one voice per score event when the event
// starts and asks it for blocks of samples until it reports that it has fallen silent.
#pragma once
#include <memory>

#include "tools/music/note_event.h"

namespace music {

struct Voice {
    virtual ~Voice() = default;
    // Adds `frames` samples into `left` and `right`. Returns false once the voice has ended;
    // the samples it added in that last call still count.
    virtual bool render(float* left, float* right, int frames) = 0;
};

std::unique_ptr<Voice> makeVoice(const NoteEvent& event);

// One maker per instrument, each in its own file.
std::unique_ptr<Voice> makeKick(const NoteEvent& event);
std::unique_ptr<Voice> makeSnare(const NoteEvent& event);
std::unique_ptr<Voice> makeHat(const NoteEvent& event);  // closed and open
std::unique_ptr<Voice> makeCrash(const NoteEvent& event);
std::unique_ptr<Voice> makeBass(const NoteEvent& event);
std::unique_ptr<Voice> makePad(const NoteEvent& event);
std::unique_ptr<Voice> makePluck(const NoteEvent& event);
std::unique_ptr<Voice> makeLead(const NoteEvent& event);
std::unique_ptr<Voice> makeRiser(const NoteEvent& event);
std::unique_ptr<Voice> makeNoiseBurst(const NoteEvent& event);

}  // namespace music
