// The first three sections: the intro's pads opening up, the beat that enters on the opening's
// flashes, and the mellow groove of the dunes with its bright layer and its thinning.
#include "tools/music/arrangement.h"
#include "tools/music/beat_tables.h"
#include "tools/music/drum_kit.h"
#include "tools/music/parts.h"

namespace music {

void writeIntro(ScoreWriter& writer)
{
    const Progression chords = {CHORD_DM, CHORD_DM, CHORD_BB, CHORD_BB, CHORD_GM, CHORD_GM, CHORD_A, CHORD_A};
    // The slow filter sweep: dark to half open over 16 s.
    PadStyle pads = padSweep(0.1f, 0.55f, 1.0f, 2.5f);
    pads.release = 1.5f;
    pads.reverb = 0.6f;
    writePads(writer, chords, 0, 0, 8, pads);

    writeDroneBass(writer, chords, 4, 16, 4);

    // A few echoing plucks in the second half hint at the arpeggio to come.
    ArpStyle hint = arpFigure(1.5, "4253", 62, 0.25f, 0.5f, 0.55f);
    hint.reverb = 0.5f;
    writeArpeggio(writer, chords, 4, 16, 4, hint);

    writeRiser(writer, 32, 8, 0.8f);
}

void writeBeatIn(ScoreWriter& writer)
{
    // A kick exactly on every opening beat (they are the grid here), hats halfway between.
    for (int i = 0; i < 32; ++i) {
        addAtSeconds(writer, kickSound(1.0f), openingBeats[i]);
        if (i >= 16 && i % 2 == 1)
            addAtSeconds(writer, snareSound(0.55f), openingBeats[i]);
    }
    addDrumPattern(writer, closedHatSound(0.8f), 32, 8, "..x...x...x...x.");
    addDrumPattern(writer, closedHatSound(0.35f), 48, 4, "...x...x...x...x");

    const Progression& chords = mainProgression();
    writePads(writer, chords, 0, 32, 8, padSweep(0.45f, 0.6f, 0.8f, 0.4f));
    writeBassline(writer, chords, 0, 32, 8, "..r-..r-..r-..o-", bassTone(0.25f, 0.8f));

    writeRiser(writer, 64, 4, 0.9f);
}

void writeDunes(ScoreWriter& writer)
{
    const int first = 64;
    addAtBeat(writer, crashSound(0.8f, 1.6f), first, 0);

    // The groove, until the thinning at 75 s (beat 146).
    NoteEvent kick = kickSound(0.85f);
    addDrumLines(writer, first, 20,
                 {
                     {kick, "x.....x...x....."},
                     {snareSound(0.5f, 0.2f, 0.1f), "....x.......x..g"},
                     {closedHatSound(0.55f), "x.o.x.o.x.o.x.o."},
                 });
    addDrumPattern(writer, kick, first + 80, 1, "x.....x.........");
    addDrumPattern(writer, closedHatSound(0.4f), first + 80, 2, "x.o.x.o.x.o.x.o.");

    const Progression& chords = mainProgression();
    writePads(writer, chords, 0, first, 24, padSweep(0.4f, 0.35f, 0.8f, 0.6f));
    writeBassline(writer, chords, 0, first, 24, "r-----r-..f-..o-", bassTone(0.2f, 0.8f));
    writeArpeggio(writer, chords, 0, first, 24, arpFigure(0.5, "02343210", 57, 0.35f, 0.8f, 0.35f));

    // The bright layer from 56.5 s (beat 110): a high sixteenth arpeggio and open hats.
    const int bright = 110;
    addAtBeat(writer, crashSound(0.6f, 1.4f), bright, 0);
    ArpStyle high = arpFigure(0.25, "3452", 74, 0.7f, 0.55f, 0.4f);
    high.gate = 0.6f;
    high.panSpread = 0.7f;
    writeArpeggio(writer, chords, 12, bright + 2, 8, high);  // from the next bar line
    addDrumPattern(writer, openHatSound(0.5f), bright + 2, 8, "..x...x...x...x.");
    PadStyle shine = padSweep(0.6f, 0.7f, 0.45f, 0.6f);
    shine.transpose = 12;
    writePads(writer, chords, 12, bright + 2, 9, shine);

    writeRiser(writer, 160, 8, 1.0f);
}

}  // namespace music
