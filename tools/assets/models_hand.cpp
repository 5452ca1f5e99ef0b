// The robot hand, as solid blocks ("robothand4") and as an open frame of struts along every
// edge of the same blocks ("robothandgrid"). Palm and wrist along −z, fingers curling
// forward along +z, the thumb from the side; about 80 units from the middle to the tips.
#include "core/portable_math.h"
#include "tools/assets/ase_writer.h"
#include "tools/assets/mesh_build.h"
#include "tools/assets/models.h"

#include <cmath>

namespace assets {

namespace {

struct Block {
    Vec3 half;
    Orientation turn;
    Vec3 centre;
};

// The hand's blocks: wrist, palm, four fingers of three segments and a thumb of two. Each
// finger segment bends a little more than the one before, so the hand is half closed.
std::vector<Block> handBlocks()
{
    std::vector<Block> blocks;
    blocks.push_back({{14, 10, 16}, {}, {0, 0, -58}});  // wrist
    blocks.push_back({{30, 8, 28}, {}, {0, 0, -14}});   // palm
    const float fingerX[4] = {-21, -7, 7, 21};
    const float fingerLength[4] = {16, 19, 18, 14};
    for (int f = 0; f < 4; ++f) {
        Vec3 joint{fingerX[f], 0, 14};
        float bend = 0.0f;
        for (int segment = 0; segment < 3; ++segment) {
            float length = fingerLength[f] * (1.0f - segment * 0.18f);
            bend += 0.32f;
            // Segment direction: forward along +z, turned down about x by the bend so far.
            Vec3 direction{0, -portable::sinf(bend), portable::cosf(bend)};
            Vec3 centre = joint + direction * (length * 0.5f + 1.5f);
            blocks.push_back({{5.5f - segment * 0.6f, 5.0f - segment * 0.5f, length * 0.5f}, {bend, 0, 0}, centre});
            joint = joint + direction * (length + 3.0f);
        }
    }
    Vec3 thumbJoint{-30, 0, -20};
    float spread = -0.9f;
    for (int segment = 0; segment < 2; ++segment) {
        float length = 18.0f - segment * 3.0f;
        Vec3 direction{portable::sinf(spread), -0.15f, portable::cosf(spread)};
        direction = normalised(direction);
        blocks.push_back(
            {{6.0f, 5.5f, length * 0.5f}, {0.15f, spread, 0}, thumbJoint + direction * (length * 0.5f + 1.5f)});
        thumbJoint = thumbJoint + direction * (length + 3.0f);
        spread += 0.45f;
    }
    return blocks;
}

// A three-sided strut from a to b: six vertices, eight faces.
void addStrut(MeshObject& mesh, Vec3 a, Vec3 b, float radius)
{
    Vec3 axis = normalised(b - a);
    Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 side = normalised(cross(axis, helper)), up = cross(side, axis);
    int base = static_cast<int>(mesh.vertices.size());
    for (int end = 0; end < 2; ++end)
        for (int k = 0; k < 3; ++k) {
            float angle = 2.0943951f * k;
            Vec3 offset = (side * portable::cosf(angle) + up * portable::sinf(angle)) * radius;
            mesh.addVertex((end ? b : a) + offset);
        }
    mesh.addFace(base + 0, base + 1, base + 2);
    mesh.addFace(base + 3, base + 5, base + 4);
    for (int k = 0; k < 3; ++k) {
        int next = (k + 1) % 3;
        mesh.addQuad(base + k, base + 3 + k, base + 3 + next, base + next);
    }
}

}  // namespace

std::string makeRobotHandModel()
{
    MeshObject hand;
    hand.name = "RobotHand04";
    for (const Block& block : handBlocks())
        hand.append(makeBox("block", block.half, block.turn, block.centre));
    // Knuckles: small domes over the joints between palm and fingers.
    const float knuckleX[4] = {-21, -7, 7, 21};
    for (float x : knuckleX) {
        MeshObject knuckle = makeEllipsoid("knuckle", {6, 5, 6}, 5, 8, false);
        transform(knuckle, {}, {x, 3, 13});
        hand.append(knuckle);
    }
    hand.wireColour = 0xB0B0B0;
    return writeAse({hand}, "robothand4");
}

std::string makeRobotHandGridModel()
{
    MeshObject grid;
    grid.name = "RobotHandGrid01";
    for (const Block& block : handBlocks()) {
        MeshObject box = makeBox("block", block.half, block.turn, block.centre);
        // The twelve edges of the box: corner pairs that differ in one bit.
        for (int i = 0; i < 8; ++i)
            for (int bit = 1; bit < 8; bit <<= 1)
                if (!(i & bit))
                    addStrut(grid, box.vertices[i], box.vertices[i | bit], 1.2f);
    }
    grid.wireColour = 0x30E0E0;
    return writeAse({grid}, "robothandgrid");
}

}  // namespace assets
