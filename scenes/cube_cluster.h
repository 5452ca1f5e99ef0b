// The cube cluster of the opening and of the cubes-on-blue-noise scene: a slow wander about all
// three axes plus a spin, seen from 400 units with a 120° view, drawn as a black copy in front of
// a lit copy 8 units behind it (the black one reads as a shadow).
#pragma once
#include <cstdint>

class Object3D;
class ImageSet;

// Poses the cluster for t with the given extra spin about each axis, draws the black copy into
// the set's canvas, and leaves the object moved back and coloured for the lit copy.
void drawCubeClusterShadow(Object3D& cubes, ImageSet& set, float t, float spin, uint32_t litColour);
