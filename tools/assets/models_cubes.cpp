// The three multi-object cube models of the cube scenes, every cube its own object: a loose
// cluster of mixed cubes, a big cube with square tunnels built from boxes, and a 3×3×3
// lattice of small cubes. All fit within about 150 units.
#include "tools/assets/ase_writer.h"
#include "tools/assets/mesh_build.h"
#include "tools/assets/models.h"
#include "tools/assets/noise.h"

#include <cmath>
#include <cstdio>

namespace assets {

namespace {

std::string boxName(const char* stem, int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", stem, index + 1);
    return name;
}

}  // namespace

std::string makeCubeMessModel()
{
    // 24 cubes of mixed sizes scattered in a ball, turned every which way. Candidates that
    // would overlap an earlier cube are skipped, so the cluster reads as separate blocks.
    Random random(2101);
    std::vector<MeshObject> cubes;
    std::vector<std::pair<Vec3, float>> placed;
    for (int attempt = 0; cubes.size() < 24 && attempt < 100000; ++attempt) {
        float half = random.range(7.0f, 22.0f);
        Vec3 centre{random.range(-1, 1), random.range(-1, 1), random.range(-1, 1)};
        if (length(centre) > 1.0f)
            continue;
        centre = centre * (120.0f - half);
        bool clear = true;
        for (const auto& other : placed)
            if (length(centre - other.first) < (half + other.second) * 1.5f)
                clear = false;
        if (!clear)
            continue;
        placed.push_back({centre, half});
        Orientation turn{random.range(0, 3.1416f), random.range(0, 3.1416f), random.range(0, 3.1416f)};
        MeshObject cube = makeBox(boxName("Box", static_cast<int>(cubes.size())), {half, half, half}, turn, centre);
        cube.wireColour = 0x5AA0E0;
        cubes.push_back(cube);
    }
    return writeAse(cubes, "cubesmess2");
}

std::string makeCubeHoleModel()
{
    // A 150-unit cube cut into 3 × 3 × 3 blocks of 50; the block in the middle and the six in
    // the middle of each face are left out, which opens a square tunnel along every axis.
    // The blocks are a little smaller than their cells so the seams show as thin grooves.
    std::vector<MeshObject> blocks;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                int centred = (x == 0) + (y == 0) + (z == 0);
                if (centred >= 2)
                    continue;
                Vec3 centre{x * 50.0f, y * 50.0f, z * 50.0f};
                MeshObject block =
                    makeBox(boxName("Block", static_cast<int>(blocks.size())), {23.5f, 23.5f, 23.5f}, {}, centre);
                block.wireColour = 0xD07030;
                blocks.push_back(block);
            }
    return writeAse(blocks, "cubehole");
}

std::string makeCubeLatticeModel()
{
    // 27 cubes of 30 on a 60-unit lattice: 150 units from outer face to outer face.
    std::vector<MeshObject> cubes;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                Vec3 centre{x * 60.0f, y * 60.0f, z * 60.0f};
                MeshObject cube = makeBox(boxName("Cube", static_cast<int>(cubes.size())), {15, 15, 15}, {}, centre);
                cube.wireColour = 0x40C878;
                cubes.push_back(cube);
            }
    return writeAse(cubes, "cubes-");
}

}  // namespace assets
