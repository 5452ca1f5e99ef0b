// The octopus: five tentacles of exactly 274 vertices each, stored first, then the body.
//
// The scene twists the model in runs of 274 vertices: the first vertex of each run turns the
// most and the last the least. So each tentacle is stored from the body outward: vertex 0 of
// a run is the root, close to the model's centre where the extra turn moves it little, then
// 34 rings of 8 vertices, then the tip. A tentacle is one tube: 1 + 34 × 8 + 1 = 274.
#include "core/portable_math.h"
#include "tools/assets/ase_writer.h"
#include "tools/assets/mesh_build.h"
#include "tools/assets/models.h"

#include <cmath>

namespace assets {

namespace {

constexpr int TENTACLES = 5;
constexpr int RINGS = 34;
constexpr int SIDES = 8;

MeshObject makeTentacle(int index)
{
    const float heading = 6.2831853f * index / TENTACLES + 0.3f;
    const float curl = (index % 2 == 0) ? 1.0f : -1.0f;
    std::vector<Vec3> path;
    std::vector<float> radii;
    for (int k = 0; k < RINGS; ++k) {
        float s = (k + 0.5f) / RINGS;
        // Out and down from under the body, the outer third curling up and sideways.
        float reach = 6.0f + 46.0f * s;
        float drop = -4.0f - 34.0f * s + 26.0f * s * s * s;
        float sideways = curl * 14.0f * s * s * s;
        float a = heading + sideways / std::fmax(reach, 1.0f);
        path.push_back({portable::cosf(a) * reach, drop, portable::sinf(a) * reach});
        radii.push_back(1.0f + 7.0f * portable::powf(1.0f - s, 0.9f));
    }
    return makeTube("tentacle", path, radii, SIDES, true);
}

}  // namespace

std::string makeOctopusModel()
{
    MeshObject octopus;
    octopus.name = "Octopus05";
    for (int t = 0; t < TENTACLES; ++t)
        octopus.append(makeTentacle(t));
    // The body: a mantle rising above the tentacle roots, and two eyes on its front.
    MeshObject mantle = makeEllipsoid("mantle", {24, 30, 24}, 10, 16, true);
    transform(mantle, {}, {0, 20, 0});
    octopus.append(mantle);
    for (int side = -1; side <= 1; side += 2) {
        MeshObject eye = makeEllipsoid("eye", {6, 7, 6}, 5, 8, true);
        transform(eye, {}, {side * 12.0f, 10, 19});
        octopus.append(eye);
    }
    octopus.wireColour = 0xE66A8A;
    return writeAse({octopus}, "octopus_5");
}

}  // namespace assets
