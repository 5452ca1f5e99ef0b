// The section table. Most sections begin exactly at their scene's time; two sit on the nearest
// downbeat instead, because the hand-timed beats around them leave no bar line at the cut:
// the dunes start one beat after the last opening beat (32.855 s, the picture fades in from
// black from 32.5 s), and the flight starts one beat before its first flash (147.666 s).
#include "tools/music/section_table.h"

#include "scenes/scene_bounds.h"

namespace music {

const std::vector<Section>& presentationSections()
{
    static const std::vector<Section> sections = {
        {SectionKind::Intro, 0, 0.0, 32},
        {SectionKind::BeatIn, 32, 16.599, 64},
        {SectionKind::Dunes, 64, 32.855, 160},
        {SectionKind::Cubes, 160, 82.186, 224},
        {SectionKind::Twister, 224, sceneStart(SCENE_TWISTER), 288},
        {SectionKind::Flight, 288, 147.666, 320},
        {SectionKind::Tower, 320, sceneStart(SCENE_TOWER), 352},
        {SectionKind::BlueCubes, 352, sceneStart(SCENE_BLUE_CUBES), 384},
        {SectionKind::Water, 384, sceneStart(SCENE_WATER), 416},
        {SectionKind::Greetings, 416, sceneStart(SCENE_OCTOPUS), 512},
        {SectionKind::Rain, 512, sceneStart(SCENE_RAIN), 556},
    };
    return sections;
}

const Section& sectionAtBeat(int beat)
{
    const std::vector<Section>& sections = presentationSections();
    for (const Section& section : sections) {
        if (beat < section.endBeat)
            return section;
    }
    return sections.back();
}

}  // namespace music
