// The two abstract machines of the opening: "excess", stacked rings on a spine with radial
// fins, and "dolvek", a beetle-like hull on six legs with mandibles and feelers. Each is one
// object, its parts merged into a single mesh.
#include "core/portable_math.h"
#include "tools/assets/ase_writer.h"
#include "tools/assets/mesh_build.h"
#include "tools/assets/models.h"

#include <cmath>

namespace assets {

namespace {

constexpr float PI = 3.14159265f;

// A tube through `points` tapering linearly from `r0` to `r1`.
MeshObject taperedTube(const std::vector<Vec3>& points, float r0, float r1, int sides)
{
    std::vector<float> radii;
    for (size_t i = 0; i < points.size(); ++i)
        radii.push_back(r0 + (r1 - r0) * i / static_cast<float>(points.size() - 1));
    return makeTube("part", points, radii, sides, false);
}

}  // namespace

std::string makeExcessModel()
{
    MeshObject machine;
    machine.name = "Excess01";
    machine.append(makeCylinder("spine", 8.0f, 170.0f, 12, 1, false));
    const float heights[5] = {-64, -32, 0, 32, 64};
    const float radii[5] = {38, 60, 80, 60, 38};
    for (int i = 0; i < 5; ++i) {
        MeshObject ring = makeTorus("ring", radii[i], 4.5f + (i == 2 ? 2.0f : 0.0f), 20, 5, false);
        transform(ring, {0, i * 0.3f, 0}, {0, heights[i], 0});
        machine.append(ring);
    }
    // Fins: thin plates standing out from the spine, shaped by the rings they carry.
    for (int k = 0; k < 8; ++k) {
        float a = k * PI / 4;
        float reach = (k % 2 == 0) ? 74.0f : 52.0f;
        MeshObject fin = makeBox("fin", {reach * 0.5f, 44.0f, 1.2f}, {0, -a, 0},
                                 {portable::cosf(a) * reach * 0.5f, 0, portable::sinf(a) * reach * 0.5f});
        machine.append(fin);
    }
    // End caps on the spine.
    for (int end = -1; end <= 1; end += 2) {
        MeshObject cap = makeEllipsoid("cap", {14, 10, 14}, 6, 10, false);
        transform(cap, {}, {0, end * 88.0f, 0});
        machine.append(cap);
    }
    machine.wireColour = 0xE04A4A;
    return writeAse({machine}, "excess");
}

std::string makeDolvekModel()
{
    MeshObject beetle;
    beetle.name = "Dolvek02";
    // The hull: a long dome, flattened underneath.
    MeshObject hull = makeEllipsoid("hull", {44, 24, 78}, 10, 18, false);
    for (Vec3& v : hull.vertices)
        if (v.y < 0)
            v.y *= 0.35f;
    beetle.append(hull);
    // A ridge along the back and the line between the wing cases.
    beetle.append(makeBox("ridge", {2.5f, 3.0f, 60.0f}, {}, {0, 23.0f, -4.0f}));
    MeshObject head = makeEllipsoid("head", {22, 14, 18}, 8, 12, false);
    transform(head, {}, {0, 2, 86});
    beetle.append(head);
    for (int side = -1; side <= 1; side += 2) {
        // Mandibles curving inwards, feelers sweeping back over the hull.
        beetle.append(taperedTube(
            {{side * 10.0f, 0, 98}, {side * 18.0f, -2, 112}, {side * 14.0f, -3, 124}, {side * 4.0f, -3, 130}}, 4.0f,
            1.0f, 6));
        beetle.append(taperedTube({{side * 8.0f, 10, 100},
                                   {side * 24.0f, 22, 112},
                                   {side * 44.0f, 30, 104},
                                   {side * 58.0f, 30, 84},
                                   {side * 64.0f, 26, 60}},
                                  1.6f, 0.6f, 4));
        // Three legs a side: out from the hull's flank, up to a knee, down to the ground.
        for (int leg = 0; leg < 3; ++leg) {
            float z = 40.0f - leg * 40.0f;
            float splay = (leg - 1) * 14.0f;
            beetle.append(taperedTube({{side * 38.0f, -2, z},
                                       {side * 62.0f, 14, z + splay * 0.5f},
                                       {side * 84.0f, -6, z + splay},
                                       {side * 92.0f, -30, z + splay * 1.3f}},
                                      5.0f, 2.0f, 6));
        }
    }
    // Built at a convenient working size, then brought to the machines' radius of about 95.
    for (Vec3& v : beetle.vertices)
        v = v * 0.72f;
    beetle.wireColour = 0x3ADA6A;
    return writeAse({beetle}, "dolvek2");
}

}  // namespace assets
