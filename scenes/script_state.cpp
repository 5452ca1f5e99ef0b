/*
 * Defines the scene state the header declares. The three named cube references are bound to
 * entries of cubeObjects, so a change made through a name is a change to the array's entry, and
 * the reverse.
 */
#include "scenes/script_state.h"

ImageSet openingSet;
ImageSet duneSet;
ImageSet noiseSet;
ImageSet beamSet;
ImageSet waterSet;
ImageSet glyphSet;
ImageSet creditsSet;
ImageSet towerSet;
ImageSet spareSet;
ImageSet crabsSet;

WarpGrid warpGrid;

Object3D cubeObjects[3];
Object3D& cubesMessObject = cubeObjects[0];
Object3D& cubeHoleObject = cubeObjects[1];
Object3D& cubesObject = cubeObjects[2];
Object3D torusObject;
Object3D excessObject;
Object3D dolvekObject;
Object3D robotHandObject;
Object3D robotHandGridObject;
Object3D geosphereObject;
Object3D cylinderObject;
Object3D spikeSphereObject;
Object3D octopusObject;

Star starField[STAR_COUNT];
