// Musical time against clock time. The score is written in beats; the map turns beats into
// seconds by straight lines between anchors, so the beat grid can be pinned to the hand-timed
// beats of the pictures (each opening beat is one anchor) while the rest runs at an even tempo
// of about 117.6 beats a minute.
#pragma once
#include <vector>

namespace music {

struct TempoAnchor {
    double beat;
    double seconds;
};

struct TempoMap {
    std::vector<TempoAnchor> anchors;  // ascending in both beat and seconds, at least two
};

// Seconds at a beat position; past either end the nearest segment's tempo continues.
double secondsAtBeat(const TempoMap& map, double beat);

// Beat position at a time (the inverse of secondsAtBeat).
double beatAtSeconds(const TempoMap& map, double seconds);

// The presentation's map: intro, the opening beats, then one even tempo per section.
TempoMap makePresentationTempo();

}  // namespace music
