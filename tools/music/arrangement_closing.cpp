// The closing sections: the tower's shimmering half-time, the stutter hits of the blue cubes,
// the calm water, the full main theme of the greetings and the theme alone in the rain.
#include "tools/music/arrangement.h"
#include "tools/music/beat_tables.h"
#include "tools/music/drum_kit.h"
#include "tools/music/parts.h"
#include "tools/music/section_table.h"
#include "tools/music/theme.h"

namespace music {

namespace {

const Progression TOWER_PROGRESSION = {CHORD_BB, CHORD_BB, CHORD_F,  CHORD_F,
                                       CHORD_GM, CHORD_GM, CHORD_DM, CHORD_DM};

const Progression BLUE_PROGRESSION = {CHORD_DM, CHORD_DM, CHORD_C, CHORD_C,
                                      CHORD_BB, CHORD_BB, CHORD_A, CHORD_A};

const Progression WATER_PROGRESSION = {CHORD_DM, CHORD_DM, CHORD_BB, CHORD_BB,
                                       CHORD_F,  CHORD_F,  CHORD_C,  CHORD_C};

}  // namespace

void writeTower(ScoreWriter& writer) {
    const int first = 320;
    addAtBeat(writer, crashSound(0.7f, 2.0f), first, 0);
    // Half time: the snare on beat 3 only, everything drenched in the room.
    NoteEvent kick = kickSound(0.85f);
    addDrumPattern(writer, kick, first, 8, "x.........x.....");
    NoteEvent snare = snareSound(0.8f);
    snare.reverbSend = 0.6f;
    snare.length = 0.2f;
    addDrumPattern(writer, snare, first, 8, "........x.......");
    NoteEvent hat = closedHatSound(0.45f);
    hat.reverbSend = 0.35f;
    addDrumPattern(writer, hat, first, 8, "x.x.x.x.x.x.x.x.");

    PadStyle pads;
    pads.brightnessFrom = 0.4f;
    pads.brightnessTo = 0.5f;
    pads.attack = 1.2f;
    pads.reverb = 0.7f;
    writePads(writer, TOWER_PROGRESSION, 0, first, 8, pads);
    PadStyle shimmer;
    shimmer.brightnessFrom = 0.7f;
    shimmer.brightnessTo = 0.8f;
    shimmer.velocity = 0.4f;
    shimmer.attack = 2.0f;
    shimmer.reverb = 0.9f;
    shimmer.transpose = 24;
    writePads(writer, TOWER_PROGRESSION, 0, first, 8, shimmer);

    BassStyle bass;
    bass.brightness = 0.1f;
    writeBassline(writer, TOWER_PROGRESSION, 0, first, 8, "r-------r-----f-", bass);

    ArpStyle bells;
    bells.stepBeats = 0.75;
    bells.tones = "4352";
    bells.lowest = 74;
    bells.brightness = 0.6f;
    bells.velocity = 0.5f;
    bells.gate = 0.5f;
    bells.delay = 0.6f;
    bells.reverb = 0.6f;
    bells.panSpread = 0.6f;
    writeArpeggio(writer, TOWER_PROGRESSION, 0, first, 8, bells);

    writeRiser(writer, 352, 4, 0.7f);
}

void writeBlueCubes(ScoreWriter& writer) {
    const int first = 352;
    addAtBeat(writer, crashSound(0.8f, 1.5f), first, 0);
    // Stutter hits on the scene's beats: a full hit, then the snare and the stab retriggered
    // three times in quick succession, fading.
    for (float t : blueCubeBeats) {
        int bar = static_cast<int>((beatAtSeconds(writer.tempo, t) - first) / 4.0);
        Chord chord = chordOfBar(BLUE_PROGRESSION, bar);
        addAtSeconds(writer, kickSound(1.0f), t);
        addAtSeconds(writer, noiseBurstSound(0.6f, 0.25f), t);
        for (int k = 0; k < 4; ++k) {
            float fade = 1.0f - 0.25f * k;
            double when = t + 0.064 * k;
            NoteEvent snare = snareSound(0.9f * fade);
            snare.brightness = 0.8f;
            addAtSeconds(writer, snare, when);
            writeStab(writer, chord, when, 0.7f * fade, 0.05f);
        }
    }
    PadStyle pads;
    pads.brightnessFrom = 0.3f;
    pads.brightnessTo = 0.5f;
    pads.attack = 0.8f;
    writePads(writer, BLUE_PROGRESSION, 0, first, 8, pads);
    BassStyle bass;
    bass.brightness = 0.3f;
    writeBassline(writer, BLUE_PROGRESSION, 0, first, 8, "r...r...r...r...", bass);
    addDrumPattern(writer, closedHatSound(0.45f), first, 8, "..x...x...x...x.");
    // Once the hits are over a half-time beat carries the scene out.
    addDrumPattern(writer, kickSound(0.8f), first + 16, 4, "x.........x.....");
    addDrumPattern(writer, snareSound(0.6f), first + 16, 4, "........x.......");

    writeRiser(writer, 384, 4, 0.5f);
}

void writeWater(ScoreWriter& writer) {
    const int first = 384;
    PadStyle pads;
    pads.brightnessFrom = 0.25f;
    pads.brightnessTo = 0.4f;
    pads.velocity = 0.75f;
    pads.attack = 1.5f;
    pads.reverb = 0.7f;
    writePads(writer, WATER_PROGRESSION, 0, first, 8, pads);

    ArpStyle plucks;
    plucks.stepBeats = 0.5;
    plucks.tones = "0243";
    plucks.lowest = 62;
    plucks.brightness = 0.3f;
    plucks.velocity = 0.5f;
    plucks.delay = 0.5f;
    plucks.reverb = 0.5f;
    writeArpeggio(writer, WATER_PROGRESSION, 0, first, 8, plucks);

    BassStyle bass;
    bass.brightness = 0.05f;
    bass.velocity = 0.7f;
    writeBassline(writer, WATER_PROGRESSION, 0, first, 8, "r---------------", bass);

    writeRiser(writer, 416, 8, 0.9f);
}

void writeGreetings(ScoreWriter& writer) {
    const int first = 416;
    for (int phrase = 0; phrase < 3; ++phrase) {
        addAtBeat(writer, crashSound(1.0f, 1.6f), first + 32 * phrase, 0);
    }
    addDrumPattern(writer, kickSound(1.0f), first, 22, "x...x...x...x...");
    addDrumPattern(writer, snareSound(0.85f), first, 22, "....x.......x...");
    addDrumPattern(writer, closedHatSound(0.65f), first, 22, "xgogxgogxgogxgog");
    addDrumPattern(writer, openHatSound(0.5f), first, 22, "..x...x...x...x.");

    const Progression& chords = themeProgression();
    BassStyle bass;
    bass.brightness = 0.5f;
    bass.resonance = 1.2f;
    writeBassline(writer, chords, 0, first, 24, "r.r.o.r.r.r.o.r.", bass);

    PadStyle pads;
    pads.brightnessFrom = 0.5f;
    pads.brightnessTo = 0.6f;
    pads.attack = 0.1f;
    pads.velocity = 0.85f;
    writePads(writer, chords, 0, first, 24, pads);

    ArpStyle arp;
    arp.stepBeats = 0.25;
    arp.tones = "02340234";
    arp.lowest = 62;
    arp.brightness = 0.5f;
    arp.velocity = 0.4f;
    arp.gate = 0.6f;
    arp.delay = 0.2f;
    writeArpeggio(writer, chords, 0, first, 24, arp);

    LeadStyle lead;
    writeTheme(writer, first, 0, 64, lead);
    // The last eight bars: the first half once more, an octave up, over the same chords.
    lead.transpose = 12;
    lead.velocity = 0.7f;
    writeTheme(writer, first + 64, 0, 32, lead);

    writeRiser(writer, 512, 8, 0.6f);
}

void writeRain(ScoreWriter& writer) {
    const int first = 512;
    // The theme on its own over a dark pad; it ends on a long D while the track fades out.
    PadStyle pads;
    pads.brightnessFrom = 0.3f;
    pads.brightnessTo = 0.15f;
    pads.velocity = 0.55f;
    pads.attack = 2.0f;
    pads.reverb = 0.8f;
    writePads(writer, themeProgression(), 0, first, 8, pads);

    LeadStyle lead;
    lead.brightness = 0.35f;
    lead.delay = 0.45f;
    lead.reverb = 0.5f;
    writeTheme(writer, first, 0, 31, lead);
    NoteEvent last;
    last.instrument = Instrument::Lead;
    last.pitch = 74;  // D5
    last.brightness = 0.3f;
    last.attack = 0.02f;
    last.release = 1.5f;
    last.delaySend = 0.45f;
    last.reverbSend = 0.6f;
    addAtBeat(writer, last, first + 32, 8);
    PadStyle home = pads;
    home.brightnessFrom = 0.2f;
    home.brightnessTo = 0.05f;
    writePads(writer, Progression{CHORD_DM}, 0, first + 32, 3, home);
}

}  // namespace music
