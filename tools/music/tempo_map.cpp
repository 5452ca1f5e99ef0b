// Beat <-> seconds conversion by piecewise-linear interpolation between tempo anchors.
#include "tools/music/tempo_map.h"

#include <cassert>
#include <cstddef>
#include <utility>

#include "tools/music/beat_tables.h"
#include "tools/music/section_table.h"

namespace music {

namespace {

// The segment [i, i + 1] holding a beat: the last one whose first anchor is not after it.
std::size_t segmentForBeat(const TempoMap& map, double beat)
{
    std::size_t i = 0;
    while (i + 2 < map.anchors.size() && map.anchors[i + 1].beat <= beat)
        ++i;
    return i;
}

std::size_t segmentForSeconds(const TempoMap& map, double seconds)
{
    std::size_t i = 0;
    while (i + 2 < map.anchors.size() && map.anchors[i + 1].seconds <= seconds)
        ++i;
    return i;
}

}  // namespace

double secondsAtBeat(const TempoMap& map, double beat)
{
    assert(map.anchors.size() >= 2);
    std::size_t i = segmentForBeat(map, beat);
    const TempoAnchor& a = map.anchors[i];
    const TempoAnchor& b = map.anchors[i + 1];
    return a.seconds + (beat - a.beat) * (b.seconds - a.seconds) / (b.beat - a.beat);
}

double beatAtSeconds(const TempoMap& map, double seconds)
{
    assert(map.anchors.size() >= 2);
    std::size_t i = segmentForSeconds(map, seconds);
    const TempoAnchor& a = map.anchors[i];
    const TempoAnchor& b = map.anchors[i + 1];
    return a.beat + (seconds - a.seconds) * (b.beat - a.beat) / (b.seconds - a.seconds);
}

TempoMap makePresentationTempo()
{
    TempoMap map;
    map.anchors.push_back({0.0, 0.0});
    // The opening's beats were timed by hand: pin every one so its kick is the beat itself.
    for (int i = 0; i < 32; ++i) {
        map.anchors.push_back({static_cast<double>(BEAT_IN_START + i), openingBeats[i]});
    }
    // Every later section starts on a downbeat at its own time.
    for (const Section& section : presentationSections()) {
        if (section.startBeat > BEAT_IN_START) {
            map.anchors.push_back({static_cast<double>(section.startBeat), section.startSeconds});
        }
    }
    // The flight's flashes fall on beats 2 and 4; pin the first and last so the grid meets
    // them all (the flash spacing is a touch slower than the surrounding sections).
    map.anchors.push_back({FLIGHT_FIRST_FLASH_BEAT, flightFlashStarts[0]});
    map.anchors.push_back({FLIGHT_FIRST_FLASH_BEAT + 30, flightFlashStarts[15]});
    // Keep the anchors in order of beats (the flight's anchors were appended after the rest).
    for (std::size_t i = 1; i < map.anchors.size(); ++i) {
        for (std::size_t j = i; j > 0 && map.anchors[j].beat < map.anchors[j - 1].beat; --j) {
            std::swap(map.anchors[j], map.anchors[j - 1]);
        }
    }
    for (std::size_t i = 1; i < map.anchors.size(); ++i) {
        assert(map.anchors[i].beat > map.anchors[i - 1].beat);
        assert(map.anchors[i].seconds > map.anchors[i - 1].seconds);
    }
    return map;
}

}  // namespace music
