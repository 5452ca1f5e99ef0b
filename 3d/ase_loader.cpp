// Object3D::loadAse: opens a model file, reads it in the object's reading mode, checks the
// faces against the vertices, turns texture coordinates into texels and sizes the work arrays.
//
// A model file that cannot be opened or whose faces name missing vertices ends the process
// with status 1 after one line on stderr; everything else a damaged file can do gives a partial
// mesh (see the two reading modes).
#include "3d/ase_stream.h"
#include "3d/object3d.h"
#include "3d/safe_truncation.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void rejectFace(const char* path, int32_t face, int32_t index, int32_t vertexCount)
{
    std::fprintf(stderr, "%s: face %d uses vertex %d, but the mesh has %d vertices\n", path, face,
                 index, vertexCount);
    std::exit(1);
}

void checkFaceIndices(const char* path, const Object3D& object)
{
    for (int32_t k = 0; k < object.numFaces; ++k) {
        const Face& face = object.faces[size_t(k)];
        for (uint16_t index : {face.a, face.b, face.c})
            if (index >= object.numVertices)
                rejectFace(path, k, index, object.numVertices);
    }
}

// A texture index outside the texture vertices uses texture vertex 0; with no texture
// vertices at all the corner gets texel (0, 0).
void convertTexCoords(Object3D& object)
{
    for (Face& face : object.faces)
        for (int j = 0; j < 3; ++j) {
            if (object.numTexVertices <= 0) {
                face.uv[j] = TexelCoord();
                continue;
            }
            int32_t index = face.texIndex[j];
            if (index < 0 || index >= object.numTexVertices)
                index = 0;
            const TextureVertex& t = object.texVertices[size_t(index)];
            face.uv[j].u = texelFromCoordinate(t.u);
            face.uv[j].v = texelFromCoordinate(t.v);
        }
}

}  // namespace

void Object3D::loadAse(const char* path)
{
    AseStream in;
    in.path = path;
    in.file = std::fopen(path, "rb");
    if (in.file == nullptr) {
        std::fprintf(stderr, "%s: cannot open model file (%s)\n", path, std::strerror(errno));
        std::exit(1);
    }

    vertices.clear();
    faces.clear();
    texVertices.clear();
    numVertices = numFaces = numTexVertices = numTexFaces = 0;
    if (loadMode == LOAD_SINGLE_OBJECT)
        readSingleObjectMesh(in, *this);
    else
        readMultiObjectMesh(in, *this);
    std::fclose(in.file);

    checkFaceIndices(path, *this);
    if (readTexCoords == 1)
        convertTexCoords(*this);
    allocateWorkArrays();
}
