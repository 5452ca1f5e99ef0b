/*
 * Builds triangle meshes for simple solids and joins, turns and moves them. The makers add
 * vertices first, then any texture vertices, then faces that refer to both by index; addFace
 * depends on that order. Each solid lists its corners so that cross(b - a, c - a) points outward
 * for positive sizes, and new faces should keep to this. Vertices shared around a seam wrap with a
 * modulo, while texture columns are doubled there so that the picture does not run backwards
 * across the last strip.
 */
#include "tools/assets/mesh_build.h"

#include <algorithm>
#include <cmath>

#include "core/portable_math.h"

namespace assets {

namespace {
constexpr float TWO_PI = 6.2831853f;
constexpr float PI = 3.14159265f;
}  // namespace

Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, float k)
{
    return {a.x * k, a.y * k, a.z * k};
}
// The order of the arguments sets the sign: x cross y gives +z, y cross x gives -z. The frames in
// makeTube depend on it.
Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float length(Vec3 a)
{
    return std::sqrt(dot(a, a));
}

// A zero vector comes back as zero instead of dividing by its length. makeTube meets this case
// when neighbouring path points coincide.
Vec3 normalised(Vec3 a)
{
    float l = length(a);
    return l > 0.0f ? a * (1.0f / l) : Vec3{0, 0, 0};
}

// Returns the new vertex's zero-based index, for use in faces.
int MeshObject::addVertex(Vec3 p)
{
    vertices.push_back(p);
    return static_cast<int>(vertices.size()) - 1;
}

int MeshObject::addTexVertex(float u, float v)
{
    texVertices.push_back({u, v});
    return static_cast<int>(texVertices.size()) - 1;
}

// The texture corners are recorded only if the mesh already has texture vertices, so those must be
// added before the first face; otherwise texFaces would be shorter than faces and no longer match
// it by index. Without texture the last three arguments are ignored.
void MeshObject::addFace(int a, int b, int c, int ta, int tb, int tc)
{
    faces.push_back({a, b, c});
    if (!texVertices.empty())
        texFaces.push_back({ta, tb, tc});
}

// Splits along the diagonal from a to c. The corners must go round the edge in order, and both
// triangles then keep the quad's winding.
void MeshObject::addQuad(int a, int b, int c, int d, int ta, int tb, int tc, int td)
{
    addFace(a, b, c, ta, tb, tc);
    addFace(a, c, d, ta, tc, td);
}

void MeshObject::append(const MeshObject& other)
{
    // Taken before the insertions, because the other mesh's indices start at 0 and must be shifted
    // past what is already here: with 8 vertices present, its face {0, 2, 3} becomes {8, 10, 11}.
    int base = static_cast<int>(vertices.size());
    int texBase = static_cast<int>(texVertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // Texture coordinates stay only while every part so far has them.
    bool withTexture = !other.texVertices.empty() && (faces.empty() || !texVertices.empty());
    if (withTexture)
        texVertices.insert(texVertices.end(), other.texVertices.begin(), other.texVertices.end());
    for (size_t i = 0; i < other.faces.size(); ++i) {
        const Triple& f = other.faces[i];
        faces.push_back({f[0] + base, f[1] + base, f[2] + base});
        if (withTexture) {
            const Triple& t = other.texFaces[i];
            texFaces.push_back({t[0] + texBase, t[1] + texBase, t[2] + texBase});
        }
    }
}

// The C library's sine and cosine here (core/portable_math.h says why).
Vec3 rotate(Vec3 p, Orientation o)
{
    // Turns about x, then y, then z, in radians, each step working on the result of the last, so
    // the order matters. With quarter turns about x and y, (0, 1, 0) goes to (0, 0, 1) and then to
    // (1, 0, 0); y before x would end at (0, 0, 1).
    float c = c_library::cosf(o.x), s = c_library::sinf(o.x);
    p = {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
    c = c_library::cosf(o.y), s = c_library::sinf(o.y);
    p = {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
    c = c_library::cosf(o.z), s = c_library::sinf(o.z);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// Turns about the origin first and shifts afterwards, so the offset itself is not rotated.
void transform(MeshObject& mesh, Orientation o, Vec3 offset)
{
    for (Vec3& v : mesh.vertices)
        v = rotate(v, o) + offset;
}

// h holds half extents: h.x = 1 makes a box 2 wide. The box is built around the origin and placed
// last, which leaves the face indices untouched. It has no texture vertices.
MeshObject makeBox(const std::string& name, Vec3 h, Orientation o, Vec3 centre)
{
    MeshObject box;
    box.name = name;
    for (int i = 0; i < 8; ++i)
        box.addVertex({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    // Corner i has +x when bit 0 is set, +y bit 1, +z bit 2.
    box.addQuad(0, 2, 3, 1);  // −z
    box.addQuad(4, 5, 7, 6);  // +z
    box.addQuad(0, 4, 6, 2);  // −x
    box.addQuad(1, 3, 7, 5);  // +x
    box.addQuad(0, 1, 5, 4);  // −y
    box.addQuad(2, 6, 7, 3);  // +y
    transform(box, o, centre);
    return box;
}

// Sweeps a ring of vertices along the path and closes both ends with a fan. The path must not be
// empty, and radii needs an entry for each path point.
MeshObject makeTube(const std::string& name, const std::vector<Vec3>& path, const std::vector<float>& radii, int sides,
                    bool textured)
{
    MeshObject tube;
    tube.name = name;
    const int rings = static_cast<int>(path.size());
    // Ring frames follow the path: each ring lies across the local direction of travel.
    Vec3 reference{0, 0, 1};
    std::vector<Vec3> directions(rings);
    // The direction at a ring runs from the point before it to the point after it; clamping makes
    // the ends one-sided. With three points, ring 0 uses p1 - p0, ring 1 uses p2 - p0 and ring 2
    // uses p2 - p1.
    for (int k = 0; k < rings; ++k) {
        Vec3 ahead = path[std::min(k + 1, rings - 1)] - path[std::max(k - 1, 0)];
        directions[k] = normalised(ahead);
    }
    // The tip sits half a radius outside the first ring, which makes a shallow cone. It takes
    // index 0, hence the 1 + in vertexAt.
    int startCap = tube.addVertex(path.front() - directions.front() * (radii.front() * 0.5f));
    for (int k = 0; k < rings; ++k) {
        Vec3 forward = directions[k];
        // When travel is within about 18 degrees of the reference, their cross product gets too
        // short to give a steady sideways direction, so the x axis takes over.
        if (std::fabs(dot(forward, reference)) > 0.95f)
            reference = {1, 0, 0};
        Vec3 side = normalised(cross(forward, reference));
        Vec3 up = cross(side, forward);
        reference = up;  // carry the frame along so the rings do not twist
        for (int j = 0; j < sides; ++j) {
            float a = TWO_PI * j / sides;
            tube.addVertex(path[k] + (side * portable::cosf(a) + up * portable::sinf(a)) * radii[k]);
        }
    }
    int endCap = tube.addVertex(path.back() + directions.back() * (radii.back() * 0.5f));

    // Ring rows stay strictly between the caps' 0 and 1: three rings get v = 0.25, 0.5 and 0.75.
    if (textured) {
        // Texture vertices: a (sides + 1) × rings grid (the seam column doubled), then the caps.
        for (int k = 0; k < rings; ++k)
            for (int j = 0; j <= sides; ++j)
                tube.addTexVertex(j / static_cast<float>(sides), (k + 1) / static_cast<float>(rings + 1));
        tube.addTexVertex(0.5f, 0.0f);
        tube.addTexVertex(0.5f, 1.0f);
    }
    // With 6 sides, vertexAt(0, 6) wraps to vertex 1, but texAt(0, 6) is 6, the doubled column
    // where u is 1.
    auto vertexAt = [&](int k, int j) { return 1 + k * sides + (j % sides); };
    auto texAt = [&](int k, int j) { return k * (sides + 1) + j; };
    const int texStart = rings * (sides + 1), texEnd = texStart + 1;
    // The rings turn clockwise seen from the path's start, which fixes the winding below.
    for (int j = 0; j < sides; ++j)
        tube.addFace(startCap, vertexAt(0, j), vertexAt(0, j + 1), texStart, texAt(0, j), texAt(0, j + 1));
    for (int k = 0; k + 1 < rings; ++k)
        for (int j = 0; j < sides; ++j)
            tube.addQuad(vertexAt(k, j), vertexAt(k + 1, j), vertexAt(k + 1, j + 1), vertexAt(k, j + 1), texAt(k, j),
                         texAt(k + 1, j), texAt(k + 1, j + 1), texAt(k, j + 1));
    // Takes the ring in the opposite order to the start cap, since this end faces the other way.
    for (int j = 0; j < sides; ++j)
        tube.addFace(endCap, vertexAt(rings - 1, j + 1), vertexAt(rings - 1, j), texEnd, texAt(rings - 1, j + 1),
                     texAt(rings - 1, j));
    return tube;
}

MeshObject makeTorus(const std::string& name, float majorRadius, float minorRadius, int segments, int sides,
                     bool textured)
{
    MeshObject torus;
    torus.name = name;
    for (int i = 0; i < segments; ++i) {
        float a = TWO_PI * i / segments;
        for (int j = 0; j < sides; ++j) {
            float b = TWO_PI * j / sides;
            // Distance from the y axis, between majorRadius - minorRadius on the inside and their
            // sum on the outside.
            float r = majorRadius + minorRadius * portable::cosf(b);
            torus.addVertex({r * portable::cosf(a), minorRadius * portable::sinf(b), r * portable::sinf(a)});
        }
    }
    if (textured)
        for (int i = 0; i <= segments; ++i)
            for (int j = 0; j <= sides; ++j)
                torus.addTexVertex(i / static_cast<float>(segments), j / static_cast<float>(sides));
    // Vertices wrap both ways, texture vertices neither. For 12 segments and 8 sides, at(12, 8) is
    // vertex 0, while tex(12, 8) is 116, the last of 13 x 9.
    auto at = [&](int i, int j) { return (i % segments) * sides + (j % sides); };
    auto tex = [&](int i, int j) { return i * (sides + 1) + j; };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j)
            torus.addQuad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), tex(i, j), tex(i, j + 1),
                          tex(i + 1, j + 1), tex(i + 1, j));
    return torus;
}

// Each pole is a single vertex with rings - 1 circles between them, so rings must be at least 2.
// Four rings of 8 segments give 26 vertices, with the bottom pole at index 25.
MeshObject makeEllipsoid(const std::string& name, Vec3 radii, int rings, int segments, bool textured)
{
    MeshObject sphere;
    sphere.name = name;
    int top = sphere.addVertex({0, radii.y, 0});
    for (int k = 1; k < rings; ++k) {
        float polar = PI * k / rings;
        for (int j = 0; j < segments; ++j) {
            float a = TWO_PI * j / segments;
            sphere.addVertex({radii.x * portable::sinf(polar) * portable::cosf(a), radii.y * portable::cosf(polar),
                              radii.z * portable::sinf(polar) * portable::sinf(a)});
        }
    }
    int bottom = sphere.addVertex({0, -radii.y, 0});
    if (textured) {
        // The poles get a full row of texture vertices as well, so each triangle of the fans can
        // use the u of its own column.
        for (int k = 0; k <= rings; ++k)
            for (int j = 0; j <= segments; ++j)
                sphere.addTexVertex(j / static_cast<float>(segments), k / static_cast<float>(rings));
    }
    auto at = [&](int k, int j) { return 1 + (k - 1) * segments + (j % segments); };
    auto tex = [&](int k, int j) { return k * (segments + 1) + j; };
    for (int j = 0; j < segments; ++j)
        sphere.addFace(top, at(1, j + 1), at(1, j), tex(0, j), tex(1, j + 1), tex(1, j));
    for (int k = 1; k + 1 < rings; ++k)
        for (int j = 0; j < segments; ++j)
            sphere.addQuad(at(k, j), at(k, j + 1), at(k + 1, j + 1), at(k + 1, j), tex(k, j), tex(k, j + 1),
                           tex(k + 1, j + 1), tex(k + 1, j));
    for (int j = 0; j < segments; ++j)
        sphere.addFace(bottom, at(rings - 1, j), at(rings - 1, j + 1), tex(rings, j), tex(rings - 1, j),
                       tex(rings - 1, j + 1));
    return sphere;
}

// The caps reuse the rim vertices of the side wall but have their own texture vertices. bands must
// be at least 1, as the heights are divided by it.
MeshObject makeCylinder(const std::string& name, float radius, float height, int segments, int bands, bool textured)
{
    MeshObject cylinder;
    cylinder.name = name;
    for (int k = 0; k <= bands; ++k) {
        float y = -height * 0.5f + height * k / bands;
        for (int j = 0; j < segments; ++j) {
            float a = TWO_PI * j / segments;
            cylinder.addVertex({radius * portable::cosf(a), y, radius * portable::sinf(a)});
        }
    }
    int bottomCentre = cylinder.addVertex({0, -height * 0.5f, 0});
    int topCentre = cylinder.addVertex({0, height * 0.5f, 0});
    if (textured) {
        for (int k = 0; k <= bands; ++k)
            for (int j = 0; j <= segments; ++j)
                cylinder.addTexVertex(j / static_cast<float>(segments), 1.0f - k / static_cast<float>(bands));
        // The caps are mapped flat: a disc in the middle of the texture.
        for (int j = 0; j < segments; ++j) {
            float a = TWO_PI * j / segments;
            cylinder.addTexVertex(0.5f + 0.45f * portable::cosf(a), 0.5f + 0.45f * portable::sinf(a));
        }
        cylinder.addTexVertex(0.5f, 0.5f);
    }
    auto at = [&](int k, int j) { return k * segments + (j % segments); };
    auto tex = [&](int k, int j) { return k * (segments + 1) + j; };
    // Cap coordinates follow the wall's grid: 2 bands and 8 segments give capTex = 27 and the
    // centre at 35.
    const int capTex = (bands + 1) * (segments + 1), capCentreTex = capTex + segments;
    for (int k = 0; k < bands; ++k)
        for (int j = 0; j < segments; ++j)
            cylinder.addQuad(at(k, j), at(k + 1, j), at(k + 1, j + 1), at(k, j + 1), tex(k, j), tex(k + 1, j),
                             tex(k + 1, j + 1), tex(k, j + 1));
    for (int j = 0; j < segments; ++j) {
        // The cap's texture rim has no doubled column, so its last corner wraps to the first with
        // the modulo.
        cylinder.addFace(bottomCentre, at(0, j), at(0, j + 1), capCentreTex, capTex + j, capTex + (j + 1) % segments);
        cylinder.addFace(topCentre, at(bands, j + 1), at(bands, j), capCentreTex, capTex + (j + 1) % segments,
                         capTex + j);
    }
    return cylinder;
}

}  // namespace assets
