// Every picture maker of the generator. Each returns the finished picture at the size its
// uses need; main.cpp pairs them with their data paths.
#pragma once
#include "tools/assets/asset_output.h"
#include "tools/assets/canvas.h"

namespace assets {

// Tileable textures (textures_metal.cpp, textures_stone.cpp, textures_fluid.cpp).
Canvas makeDarkOrangeMetal();
Canvas makeTowerFacade();
Canvas makeBlueMarble();
Canvas makeChromeCopper();
Canvas makeReflectionMap();
Canvas makeWaterCaustics();
Canvas makeVioletTeal();
Canvas makeGreenBands();

// The voxel landscape's maps (terrain.cpp): heights in the low byte, and colours lit to match.
Canvas makeDuneHeights();
Canvas makeDuneColours();

// Film grain (grain.cpp).
Canvas makeFilmGrain();

// Sprites (sprites.cpp, flares.cpp).
Canvas makeLineBar(uint32_t colour, int height, uint32_t seed);
Canvas makeSoftLight(int size, float sharpness);
Canvas makeHexagonGlow();
Canvas makeEmblem();
Canvas makeBeam();
Canvas makeFlare(int kind);  // 1 glow, 2 ring, 3 hexagon, 4 streak, 5 halo

// Full-frame pictures (backdrops.cpp, cube_mask.cpp, robots.cpp, robot_eye.cpp, beach.cpp,
// panorama.cpp).
Canvas makeDesertSky();
Canvas makeNoisyBackdrop();
Canvas makeDuskSea();
Canvas makeBlueGlitch();
Canvas makeCubeMask();
Canvas makeSurferRobot(int variant);  // 0 .. 3
Canvas makeRobotEye();
Canvas makeCrabBeach();
Canvas makeReefPanorama();

// Typeset pictures (titles.cpp, glyphs.cpp).
Canvas makeWordmark(const AssetContext& context);
Canvas makeTitleLine(const AssetContext& context, const char* text, uint32_t colour);
Canvas makeCredit(const AssetContext& context, int index);  // 0 .. 3
// The 27 glyph files: the blank 0.png and the letters a..z.
void writeGlyphs(const AssetContext& context);

}  // namespace assets
