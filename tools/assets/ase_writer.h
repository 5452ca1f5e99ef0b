// Writes meshes as ASE text in the layout a modelling package exports: a scene block, then one
// GEOMOBJECT per mesh with its node transform, vertex and face lists, texture vertices and
// faces (when the mesh has them), face and vertex normals and its wireframe colour.
//
// The presentation's reader relies on that layout: its multi-object scanner steps five tokens
// at a time from "*GEOMOBJECT" and only sees "*MESH_NUMVERTEX" at the start of a step, and its
// single-object reader takes lines of at most 127 characters. The writer checks both.
#pragma once
#include "tools/assets/mesh_build.h"

#include <string>
#include <vector>

namespace assets {

// Vertex normals are averaged over the faces around a vertex that meet it at less than
// `creaseDegrees`, so curved surfaces shade smoothly and box edges stay sharp.
std::string writeAse(const std::vector<MeshObject>& objects, const std::string& sceneName, float creaseDegrees = 50.0f);

}  // namespace assets
