// Object3D::loadAse: opens a model file, reads it in the object's reading mode, turns texture
// coordinates into texels and sizes the work arrays.
//
// Every problem with the file (it cannot be opened, it is not a regular file, a reading mode
// finds it damaged, it holds no face) returns false with one sentence saying what is wrong; the
// object's mesh is then left empty so nothing can draw half a model by mistake.
#include "3d/ase_stream.h"
#include "3d/object3d.h"
#include "3d/safe_truncation.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

namespace {

// A texture index outside the texture vertices uses texture vertex 0; with no texture
// vertices at all the corner gets texel (0, 0). (The reader refuses both; a mesh filled by
// hand may still have them.)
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

void clearMesh(Object3D& object)
{
    object.vertices.clear();
    object.faces.clear();
    object.texVertices.clear();
    object.numVertices = object.numFaces = object.numTexVertices = object.numTexFaces = 0;
}

bool readMesh(AseStream& in, Object3D& object)
{
    const bool read =
        object.loadMode == LOAD_SINGLE_OBJECT ? readSingleObjectMesh(in, object) : readMultiObjectMesh(in, object);
    if (!read)
        return false;
    if (object.numFaces == 0)
        return fail(in, object.loadMode == LOAD_SINGLE_OBJECT ? "the model has no faces"
                                                              : "the file holds no readable object with faces");
    return true;
}

}  // namespace

bool Object3D::loadAse(const char* path, std::string* reason)
{
    clearMesh(*this);
    AseStream in;
    in.file = std::fopen(path, "rb");
    if (in.file == nullptr) {
        if (reason)
            *reason = std::string("cannot open model file: ") + std::strerror(errno);
        return false;
    }
    std::error_code failure;
    const bool regular = std::filesystem::is_regular_file(path, failure);
    const std::uintmax_t bytes = regular ? std::filesystem::file_size(path, failure) : 0;
    bool read = false;
    if (!regular || failure) {
        fail(in, "not a regular file");
    } else {
        in.fileBytes = int64_t(bytes);
        try {
            read = readMesh(in, *this);
        } catch (const std::bad_alloc&) {
            fail(in, "out of memory");
        }
    }
    std::fclose(in.file);
    if (!read) {
        clearMesh(*this);
        if (reason)
            *reason = in.error;
        return false;
    }
    if (readTexCoords == 1)
        convertTexCoords(*this);
    allocateWorkArrays();
    return true;
}
