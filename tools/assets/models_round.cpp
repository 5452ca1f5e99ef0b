// The round models: a torus, a geosphere (a twice subdivided icosahedron), a capped cylinder
// and a sphere with spikes. Those the scenes texture or environment-map carry texture
// coordinates and smooth vertex normals.
#include "core/portable_math.h"
#include "tools/assets/ase_writer.h"
#include "tools/assets/mesh_build.h"
#include "tools/assets/models.h"

#include <cmath>
#include <map>
#include <utility>

namespace assets {

namespace {

// An icosahedron subdivided `levels` times, projected on a sphere. Each subdivision splits a
// face into four, the middle one last, so face index % 4 == 3 marks the middle faces.
MeshObject makeGeosphere(const std::string& name, float radius, int levels)
{
    MeshObject sphere;
    sphere.name = name;
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const Vec3 corners[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (const Vec3& c : corners)
        sphere.addVertex(normalised(c) * radius);
    std::vector<Triple> faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                 {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                 {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int level = 0; level < levels; ++level) {
        std::map<std::pair<int, int>, int> middles;
        auto middle = [&](int a, int b) {
            std::pair<int, int> key{std::min(a, b), std::max(a, b)};
            auto found = middles.find(key);
            if (found != middles.end())
                return found->second;
            int index = sphere.addVertex(normalised(sphere.vertices[a] + sphere.vertices[b]) * radius);
            middles[key] = index;
            return index;
        };
        std::vector<Triple> finer;
        for (const Triple& f : faces) {
            int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
            finer.push_back({f[0], ab, ca});
            finer.push_back({f[1], bc, ab});
            finer.push_back({f[2], ca, bc});
            finer.push_back({ab, bc, ca});
        }
        faces = finer;
    }
    sphere.faces = faces;
    return sphere;
}

// Spherical texture coordinates for every face corner (one texture vertex per corner, so the
// seam where u wraps does not smear a face across the whole texture).
void addSphericalMapping(MeshObject& mesh)
{
    mesh.texVertices.clear();
    mesh.texFaces.clear();
    for (const Triple& f : mesh.faces) {
        float us[3], vs[3];
        for (int k = 0; k < 3; ++k) {
            Vec3 n = normalised(mesh.vertices[f[k]]);
            us[k] = portable::atan2f(n.z, n.x) / 6.2831853f + 0.5f;
            vs[k] = portable::acosf(std::fmax(-1.0f, std::fmin(1.0f, n.y))) / 3.14159265f;
        }
        for (int k = 1; k < 3; ++k) {  // keep a face on one side of the seam
            if (us[k] - us[0] > 0.5f)
                us[k] -= 1.0f;
            if (us[0] - us[k] > 0.5f)
                us[k] += 1.0f;
        }
        Triple t;
        for (int k = 0; k < 3; ++k)
            t[k] = mesh.addTexVertex(us[k], vs[k]);
        mesh.texFaces.push_back(t);
    }
}

}  // namespace

std::string makeTorusModel()
{
    MeshObject torus = makeTorus("Torus01", 44.0f, 16.0f, 28, 14, true);
    torus.wireColour = 0x8AB8E6;
    return writeAse({torus}, "torus");
}

std::string makeGeosphereModel()
{
    MeshObject sphere = makeGeosphere("GeoSphere01", 60.0f, 2);
    sphere.wireColour = 0x1CB0A0;
    return writeAse({sphere}, "geosphere");
}

std::string makeCylinderModel()
{
    MeshObject cylinder = makeCylinder("Cylinder04", 25.0f, 80.0f, 24, 5, true);
    cylinder.wireColour = 0xE6C05A;
    return writeAse({cylinder}, "cylinder4");
}

std::string makeSpikeSphereModel()
{
    // A geosphere of radius 40 whose middle faces rise into pyramids reaching radius 60.
    MeshObject base = makeGeosphere("SphereSpikes04", 40.0f, 2);
    MeshObject spiked;
    spiked.name = base.name;
    spiked.vertices = base.vertices;
    for (size_t f = 0; f < base.faces.size(); ++f) {
        const Triple& t = base.faces[f];
        if (f % 4 != 3) {
            spiked.faces.push_back(t);
            continue;
        }
        Vec3 centre = (base.vertices[t[0]] + base.vertices[t[1]] + base.vertices[t[2]]) * (1.0f / 3.0f);
        int tip = spiked.addVertex(normalised(centre) * 60.0f);
        spiked.faces.push_back({t[0], t[1], tip});
        spiked.faces.push_back({t[1], t[2], tip});
        spiked.faces.push_back({t[2], t[0], tip});
    }
    addSphericalMapping(spiked);
    spiked.wireColour = 0xC8C8D8;
    return writeAse({spiked}, "sphere_spike_faces4", 35.0f);
}

}  // namespace assets
