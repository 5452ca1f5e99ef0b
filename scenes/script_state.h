// The presentation's image sets, distortion grid, 3D objects and star table: built once by
// start-up (program/startup.cpp) and shared by the timeline's scenes, which address images by the
// slot names of scenes/image_slots.h.
#pragma once
#include "3d/object3d.h"
#include "image/image_set.h"
#include "raster/warp_grid.h"

extern ImageSet openingSet;  // opening, cube block, cubes on blue noise
extern ImageSet duneSet;     // dune landscape
extern ImageSet noiseSet;    // twister block
extern ImageSet beamSet;     // built and filled as the presentation asks, never drawn from
extern ImageSet waterSet;    // plane flight, water
extern ImageSet glyphSet;    // the greetings' font and text lines
extern ImageSet creditsSet;  // water, rain and credits
extern ImageSet towerSet;    // tower with lights
extern ImageSet spareSet;    // built and filled as the presentation asks, never drawn from
extern ImageSet crabsSet;    // octopus and greetings

extern WarpGrid warpGrid;

// cubesMessObject, cubeHoleObject and cubesObject, picked by index in the cube block.
extern Object3D cubeObjects[3];
extern Object3D& cubesMessObject;
extern Object3D& cubeHoleObject;
extern Object3D& cubesObject;
extern Object3D torusObject;
extern Object3D excessObject;
extern Object3D dolvekObject;
extern Object3D robotHandObject;
extern Object3D robotHandGridObject;
extern Object3D geosphereObject;
extern Object3D cylinderObject;
extern Object3D spikeSphereObject;
extern Object3D octopusObject;

struct Star {
    float x, y, z;
};
constexpr int STAR_COUNT = 64;
extern Star starField[STAR_COUNT];
