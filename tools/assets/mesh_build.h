// Building blocks for the generated models: a triangle mesh with optional texture
// coordinates, and the primitives the models are made of (boxes, tubes along a path, tori,
// spheres, capped cylinders). Faces wind counter-clockwise seen from outside, so the normal
// (b − a) × (c − a) points out, as the renderer's culling and lighting expect.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assets {

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float k);
Vec3 cross(Vec3 a, Vec3 b);
float dot(Vec3 a, Vec3 b);
float length(Vec3 a);
Vec3 normalised(Vec3 a);

struct TexCoord {
    float u = 0.0f, v = 0.0f;
};

using Triple = std::array<int, 3>;

struct MeshObject {
    std::string name;  // one word: the node name in the file
    std::vector<Vec3> vertices;
    std::vector<Triple> faces;
    std::vector<TexCoord> texVertices;  // empty, or one texture face per face
    std::vector<Triple> texFaces;
    uint32_t wireColour = 0x999999;

    int addVertex(Vec3 p);
    int addTexVertex(float u, float v);
    // A face, with texture corners when the mesh has texture coordinates.
    void addFace(int a, int b, int c, int ta = 0, int tb = 0, int tc = 0);
    // Two faces for the quad a b c d (counter-clockwise seen from outside).
    void addQuad(int a, int b, int c, int d, int ta = 0, int tb = 0, int tc = 0, int td = 0);
    // Appends another mesh (its texture coordinates too, when both have them).
    void append(const MeshObject& other);
};

// Rotation by angles (radians) about X, then Y, then Z; used to place parts.
struct Orientation {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
Vec3 rotate(Vec3 p, Orientation o);
void transform(MeshObject& mesh, Orientation o, Vec3 offset);

// An axis-aligned box of the given half sizes, then rotated and moved.
MeshObject makeBox(const std::string& name, Vec3 halfSize, Orientation o, Vec3 centre);

// A tube through the path points with the given radius at each, `sides` vertices per ring,
// closed by a point at each end. With `textured`, u runs around the tube, v along it.
MeshObject makeTube(const std::string& name, const std::vector<Vec3>& path, const std::vector<float>& radii, int sides,
                    bool textured);

// A torus around the y axis.
MeshObject makeTorus(const std::string& name, float majorRadius, float minorRadius, int segments, int sides,
                     bool textured);

// A sphere of `rings` latitude bands and `segments` longitudes, scaled per axis.
MeshObject makeEllipsoid(const std::string& name, Vec3 radii, int rings, int segments, bool textured);

// A capped cylinder along the y axis, centred on the origin.
MeshObject makeCylinder(const std::string& name, float radius, float height, int segments, int bands, bool textured);

}  // namespace assets
