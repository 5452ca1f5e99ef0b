// The first three sections: the intro's pads opening up, the beat that enters on the opening's
// flashes, and the mellow groove of the dunes with its bright layer and its thinning.
#include "tools/music/arrangement.h"
#include "tools/music/beat_tables.h"
#include "tools/music/drum_kit.h"
#include "tools/music/parts.h"

namespace music {

namespace {

// Dm Bb F C, two bars each: the piece's main progression.
const Progression MAIN_PROGRESSION = {CHORD_DM, CHORD_DM, CHORD_BB, CHORD_BB,
                                      CHORD_F,  CHORD_F,  CHORD_C,  CHORD_C};

}  // namespace

void writeIntro(ScoreWriter& writer) {
    const Progression chords = {CHORD_DM, CHORD_DM, CHORD_BB, CHORD_BB,
                                CHORD_GM, CHORD_GM, CHORD_A,  CHORD_A};
    PadStyle pads;
    pads.brightnessFrom = 0.1f;  // the slow filter sweep: dark to half open over 16 s
    pads.brightnessTo = 0.55f;
    pads.attack = 2.5f;
    pads.release = 1.5f;
    pads.reverb = 0.6f;
    writePads(writer, chords, 0, 0, 8, pads);

    BassStyle bass;
    bass.brightness = 0.05f;
    bass.velocity = 0.7f;
    writeBassline(writer, chords, 4, 16, 4, "r---------------", bass);

    // A few echoing plucks in the second half hint at the arpeggio to come.
    ArpStyle hint;
    hint.stepBeats = 1.5;
    hint.tones = "4253";
    hint.lowest = 62;
    hint.brightness = 0.25f;
    hint.velocity = 0.5f;
    hint.delay = 0.55f;
    hint.reverb = 0.5f;
    writeArpeggio(writer, chords, 4, 16, 4, hint);

    writeRiser(writer, 32, 8, 0.8f);
}

void writeBeatIn(ScoreWriter& writer) {
    // A kick exactly on every opening beat (they are the grid here), hats halfway between.
    for (int i = 0; i < 32; ++i) {
        addAtSeconds(writer, kickSound(1.0f), openingBeats[i]);
        if (i >= 16 && i % 2 == 1) addAtSeconds(writer, snareSound(0.55f), openingBeats[i]);
    }
    addDrumPattern(writer, closedHatSound(0.8f), 32, 8, "..x...x...x...x.");
    addDrumPattern(writer, closedHatSound(0.35f), 48, 4, "...x...x...x...x");

    PadStyle pads;
    pads.brightnessFrom = 0.45f;
    pads.brightnessTo = 0.6f;
    pads.velocity = 0.8f;
    pads.attack = 0.4f;
    writePads(writer, MAIN_PROGRESSION, 0, 32, 8, pads);

    BassStyle bass;
    bass.brightness = 0.25f;
    writeBassline(writer, MAIN_PROGRESSION, 0, 32, 8, "..r-..r-..r-..o-", bass);

    writeRiser(writer, 64, 4, 0.9f);
}

void writeDunes(ScoreWriter& writer) {
    const int first = 64;
    addAtBeat(writer, crashSound(0.8f, 1.6f), first, 0);

    // The groove, until the thinning at 75 s (beat 146).
    NoteEvent kick = kickSound(0.85f);
    addDrumPattern(writer, kick, first, 20, "x.....x...x.....");
    NoteEvent snare = snareSound(0.5f);
    snare.brightness = 0.2f;
    snare.length = 0.1f;
    addDrumPattern(writer, snare, first, 20, "....x.......x..g");
    addDrumPattern(writer, closedHatSound(0.55f), first, 20, "x.o.x.o.x.o.x.o.");
    addDrumPattern(writer, kick, first + 80, 1, "x.....x.........");
    addDrumPattern(writer, closedHatSound(0.4f), first + 80, 2, "x.o.x.o.x.o.x.o.");

    PadStyle pads;
    pads.brightnessFrom = 0.4f;
    pads.brightnessTo = 0.35f;
    pads.velocity = 0.8f;
    writePads(writer, MAIN_PROGRESSION, 0, first, 24, pads);

    BassStyle bass;
    bass.brightness = 0.2f;
    writeBassline(writer, MAIN_PROGRESSION, 0, first, 24, "r-----r-..f-..o-", bass);

    ArpStyle arp;
    arp.stepBeats = 0.5;
    arp.tones = "02343210";
    arp.lowest = 57;
    arp.brightness = 0.35f;
    arp.velocity = 0.8f;
    arp.delay = 0.35f;
    writeArpeggio(writer, MAIN_PROGRESSION, 0, first, 24, arp);

    // The bright layer from 56.5 s (beat 110): a high sixteenth arpeggio and open hats.
    const int bright = 110;
    addAtBeat(writer, crashSound(0.6f, 1.4f), bright, 0);
    ArpStyle high;
    high.stepBeats = 0.25;
    high.tones = "3452";
    high.lowest = 74;
    high.brightness = 0.7f;
    high.velocity = 0.55f;
    high.gate = 0.6f;
    high.delay = 0.4f;
    high.panSpread = 0.7f;
    writeArpeggio(writer, MAIN_PROGRESSION, 12, bright + 2, 8, high);  // from the next bar line
    addDrumPattern(writer, openHatSound(0.5f), bright + 2, 8, "..x...x...x...x.");
    PadStyle shine;
    shine.brightnessFrom = 0.6f;
    shine.brightnessTo = 0.7f;
    shine.velocity = 0.45f;
    shine.transpose = 12;
    writePads(writer, MAIN_PROGRESSION, 12, bright + 2, 9, shine);

    writeRiser(writer, 160, 8, 1.0f);
}

}  // namespace music
