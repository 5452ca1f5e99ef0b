// One render of a sphere of about 2 000 faces into a 320 × 200 canvas, in each render mode: the
// whole pipeline (placement, clipping, sort, projection, light) plus the drawer. Items
// processed are faces.
#include "3d/object3d.h"
#include "image/image_set.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int SEGMENTS = 32;  // around the axis
constexpr int RINGS = 32;     // pole to pole: 2 × 32 × 31 = 1984 faces

// A UV sphere of radius 40 with texture coordinates and vertex normals, built straight into
// the mesh (rings of vertices between the poles, two triangles per quad, one at the poles).
void buildSphere(Object3D& object)
{
    const float pi = 3.14159265f;
    object.loadMode = LOAD_SINGLE_OBJECT;
    object.readNormals = 1;
    object.readTexCoords = 1;
    for (int r = 0; r <= RINGS; ++r)
        for (int s = 0; s < SEGMENTS; ++s) {
            const float theta = pi * float(r) / RINGS;
            const float phi = 2.0f * pi * float(s) / SEGMENTS;
            object.vertices.emplace_back(40.0f * std::sin(theta) * std::cos(phi), 40.0f * std::cos(theta),
                                         40.0f * std::sin(theta) * std::sin(phi));
        }
    auto index = [](int r, int s) { return uint16_t(r * SEGMENTS + (s % SEGMENTS)); };
    auto addFace = [&](uint16_t a, uint16_t b, uint16_t c) {
        Face face;
        face.a = a;
        face.b = b;
        face.c = c;
        const uint16_t corners[3] = {a, b, c};
        for (int j = 0; j < 3; ++j) {
            const Vector3& p = object.vertices[corners[j]];
            face.vertexNormal[j].normal = Vector3(p.x / 40.0f, p.y / 40.0f, p.z / 40.0f);
            face.uv[j].u = int(corners[j] % SEGMENTS) * 8 & 255;
            face.uv[j].v = int(corners[j] / SEGMENTS) * 8 & 255;
        }
        object.faces.push_back(face);
    };
    for (int r = 0; r < RINGS; ++r)
        for (int s = 0; s < SEGMENTS; ++s) {
            if (r > 0)
                addFace(index(r, s), index(r + 1, s), index(r, s + 1));
            if (r < RINGS - 1)
                addFace(index(r, s + 1), index(r + 1, s), index(r + 1, s + 1));
        }
    object.numVertices = int32_t(object.vertices.size());
    object.numFaces = int32_t(object.faces.size());
    object.allocateWorkArrays();
    object.setFieldOfView(60.0f);
    object.nearZ = -50.0f;
    object.setColourMode(1, 0xE0A060);
    object.setRotation(Vector3(0.4f, 0.7f, 0.1f));
    object.setPosition(Vector3(0.0f, 0.0f, -200.0f));
}

void BM_RenderSphere(benchmark::State& state)
{
    ImageSet set;
    set.setup(320, 200, 0);
    set.addBlank(256, 256, 0);  // 0: texture
    for (int i = 0; i < 256 * 256; ++i)
        set.pixels(0)[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    set.addBlank(8, 8, 0x202020);  // 1: sprite
    set.setBlendMode(1, BLEND_ADD);

    Object3D sphere;
    buildSphere(sphere);
    sphere.renderMode = int32_t(state.range(0));
    sphere.environmentMap = state.range(1) ? 1 : 0;
    sphere.perspectiveTextures = state.range(2) ? 1 : 0;
    for (auto _ : state) {
        sphere.render(set, -1, 0, 1);
        benchmark::DoNotOptimize(set.pixels(-1)[32000]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * sphere.numFaces);
}

}  // namespace

// Arguments: render mode, environment map, perspective-correct textures.
BENCHMARK(BM_RenderSphere)
    ->ArgNames({"mode", "envmap", "perspective"})
    ->Args({RENDER_POINTS, 0, 0})
    ->Args({RENDER_WIREFRAME, 0, 0})
    ->Args({RENDER_FLAT, 0, 0})
    ->Args({RENDER_TEXTURED, 0, 0})
    ->Args({RENDER_TEXTURED, 1, 0})
    ->Args({RENDER_TEXTURED, 0, 1})
    ->Args({RENDER_SPRITES, 0, 0});
