// The generated models, read back through Object3D::loadAse in the mode start-up gives each:
// every model loads with faces that pass the loader's checks, faces face outwards, sizes suit
// the scenes, multi-object files give every object to the scanner, the textured models carry
// texture faces and unit normals, and the octopus's tentacles lie where the twist expects them.
#include "3d/object3d.h"
#include "scenes/asset_manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

namespace {

#ifdef SABLEWIND_ASSETS_GENERATED
constexpr bool ASSETS_GENERATED = true;
#else
constexpr bool ASSETS_GENERATED = false;
#endif

struct ModelUse {
    ModelId model;
    int loadMode;
    bool textured;    // readTexCoords and readNormals both set at start-up
    float minRadius;  // the farthest vertex from the model's origin lies in this range
    float maxRadius;
};

// Load options as start-up sets them; radii from the sizes the scenes were framed for.
const ModelUse MODEL_USES[] = {
    {MODEL_TORUS, LOAD_SINGLE_OBJECT, true, 50, 70},        {MODEL_CUBES_MESS, LOAD_MULTI_OBJECT, false, 90, 160},
    {MODEL_CUBE_HOLE, LOAD_MULTI_OBJECT, false, 100, 140},  {MODEL_CUBE_LATTICE, LOAD_MULTI_OBJECT, false, 100, 140},
    {MODEL_EXCESS, LOAD_SINGLE_OBJECT, false, 60, 110},     {MODEL_DOLVEK, LOAD_SINGLE_OBJECT, false, 60, 110},
    {MODEL_ROBOT_HAND, LOAD_SINGLE_OBJECT, false, 60, 100}, {MODEL_ROBOT_HAND_GRID, LOAD_SINGLE_OBJECT, false, 60, 100},
    {MODEL_GEOSPHERE, LOAD_SINGLE_OBJECT, false, 58, 62},   {MODEL_CYLINDER, LOAD_SINGLE_OBJECT, true, 40, 55},
    {MODEL_SPIKE_SPHERE, LOAD_SINGLE_OBJECT, true, 55, 65}, {MODEL_OCTOPUS, LOAD_SINGLE_OBJECT, true, 40, 70},
};

std::unique_ptr<Object3D> loadModel(const char* path, int loadMode, bool textured)
{
    std::string full = std::string(SABLEWIND_RUN_DIR) + "/" + path;
    if (!std::filesystem::exists(full)) {
        ADD_FAILURE() << full << " was not generated";
        return nullptr;
    }
    auto object = std::make_unique<Object3D>();
    object->loadMode = loadMode;
    object->readTexCoords = textured ? 1 : 0;
    object->readNormals = textured ? 1 : 0;
    std::string reason;
    EXPECT_TRUE(object->loadAse(full.c_str(), &reason)) << path << ": " << reason;
    return object;
}

float distanceFromOrigin(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Six times the signed volume enclosed by the faces: positive when they wind outwards.
double signedVolume(const Object3D& object)
{
    double sum = 0;
    for (int k = 0; k < object.numFaces; ++k) {
        const Face& f = object.faces[k];
        const Vector3 &a = object.vertices[f.a], &b = object.vertices[f.b], &c = object.vertices[f.c];
        sum += double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
               double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
               double(a.z) * (double(b.x) * c.y - double(b.y) * c.x);
    }
    return sum;
}

class GeneratedModels : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ASSETS_GENERATED)
            GTEST_SKIP() << "the build was configured with SABLEWIND_ASSETS=OFF";
    }
};

TEST_F(GeneratedModels, EveryModelOfTheTableHasItsUse)
{
    ASSERT_EQ(modelFiles().size(), std::size(MODEL_USES));
    for (size_t i = 0; i < std::size(MODEL_USES); ++i)
        EXPECT_EQ(int(MODEL_USES[i].model), int(i)) << modelFiles()[i].path;
}

TEST_F(GeneratedModels, EveryModelLoadsInItsModeFacingOutwardsAtItsSize)
{
    for (const ModelUse& use : MODEL_USES) {
        SCOPED_TRACE(modelPath(use.model));
        auto object = loadModel(modelPath(use.model), use.loadMode, use.textured);
        if (!object)
            continue;
        ASSERT_GT(object->numVertices, 0);
        ASSERT_GT(object->numFaces, 0);
        EXPECT_LE(object->numFaces, 3200) << "keep frames fast";
        for (const Face& f : object->faces) {
            ASSERT_LT(f.a, object->numVertices);
            ASSERT_LT(f.b, object->numVertices);
            ASSERT_LT(f.c, object->numVertices);
        }
        // Back faces are culled, so a model wound inside out would draw only its far side.
        EXPECT_GT(signedVolume(*object), 0.0);
        float radius = 0;
        for (const Vector3& v : object->vertices)
            radius = std::max(radius, distanceFromOrigin(v));
        EXPECT_GE(radius, use.minRadius);
        EXPECT_LE(radius, use.maxRadius);
    }
}

TEST_F(GeneratedModels, TexturedModelsCarryTextureFacesAndUnitNormals)
{
    for (const ModelUse& use : MODEL_USES) {
        if (!use.textured)
            continue;
        SCOPED_TRACE(modelPath(use.model));
        auto object = loadModel(modelPath(use.model), use.loadMode, true);
        if (!object)
            continue;
        EXPECT_GT(object->numTexVertices, 0);
        EXPECT_EQ(object->numTexFaces, object->numFaces);
        int spread = 0;  // distinct texels seen, so the mapping is not collapsed to a point
        for (const Face& f : object->faces)
            for (int j = 0; j < 3; ++j) {
                ASSERT_GE(f.texIndex[j], 0);
                ASSERT_LT(f.texIndex[j], object->numTexVertices);
                spread |=
                    (f.uv[j].u > 200) | ((f.uv[j].v > 200) << 1) | ((f.uv[j].u < 50) << 2) | ((f.uv[j].v < 50) << 3);
                const Vector3& n = f.vertexNormal[j].normal;
                ASSERT_NEAR(distanceFromOrigin(n), 1.0f, 0.01f);
            }
        EXPECT_EQ(spread, 15) << "texture coordinates should cover the texture";
        // Each corner's normal names the vertex it belongs to.
        for (const Face& f : object->faces) {
            EXPECT_EQ(f.vertexNormal[0].vertex, f.a);
            EXPECT_EQ(f.vertexNormal[1].vertex, f.b);
            EXPECT_EQ(f.vertexNormal[2].vertex, f.c);
        }
    }
}

TEST_F(GeneratedModels, MultiObjectFilesGiveEveryObjectToTheScanner)
{
    // Read as one object, a file shows its first object only; the multi-object scanner must
    // find all of them, which it does only when each object's layout keeps it in step.
    for (const ModelUse& use : MODEL_USES) {
        if (use.loadMode != LOAD_MULTI_OBJECT)
            continue;
        SCOPED_TRACE(modelPath(use.model));
        auto all = loadModel(modelPath(use.model), LOAD_MULTI_OBJECT, false);
        auto first = loadModel(modelPath(use.model), LOAD_SINGLE_OBJECT, false);
        if (!all || !first)
            continue;
        ASSERT_GT(first->numVertices, 0);
        EXPECT_EQ(all->numVertices % first->numVertices, 0) << "every object is a cube of the same vertex count";
        EXPECT_GE(all->numVertices / first->numVertices, 15);
        EXPECT_GE(all->numFaces, 15 * first->numFaces);
    }
}

TEST_F(GeneratedModels, OctopusTentaclesRunFromTheBodyOutwardInRunsOf274)
{
    auto octopus = loadModel("data/3dobjects/octopus_5.ASE", LOAD_SINGLE_OBJECT, true);
    ASSERT_NE(octopus, nullptr);
    ASSERT_GE(octopus->numVertices, 1370);
    for (int g = 0; g < 5; ++g) {
        SCOPED_TRACE("tentacle " + std::to_string(g));
        const Vector3& root = octopus->vertices[274 * g];
        const Vector3& middle = octopus->vertices[274 * g + 137];
        const Vector3& tip = octopus->vertices[274 * g + 273];
        EXPECT_LT(distanceFromOrigin(root), 12.0f) << "the root turns most, so it sits near the centre";
        EXPECT_GT(distanceFromOrigin(middle), distanceFromOrigin(root) + 10.0f);
        EXPECT_GT(distanceFromOrigin(tip), 40.0f) << "the tip is far out";
    }
    // The body comes after the tentacles: none of its vertices reaches far out.
    for (int i = 1370; i < octopus->numVertices; ++i)
        ASSERT_LT(distanceFromOrigin(octopus->vertices[i]), 52.0f) << "vertex " << i;
}

}  // namespace
