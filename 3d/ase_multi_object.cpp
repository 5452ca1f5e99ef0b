// Multi-object reading mode of the ASE loader: a token scanner that concatenates every
// "*GEOMOBJECT" of a file into one mesh, offsetting each object's face indices by the vertices
// of the objects before it. Texture and normal sections are never read in this mode.
//
// The scanner looks for its keywords only at fixed places of a five-token step, so it finds an
// object only when the file is laid out the way the presentation's exporter writes it; it does
// not realign itself.
#include "3d/ase_stream.h"
#include "3d/object3d.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Running totals over all objects read so far, and the counts of the current object.
struct MultiObjectState {
    int32_t totalVertices = 0;
    int32_t totalFaces = 0;
    int32_t objectVertices = 0;
    int32_t objectFaces = 0;
};

bool isToken(const AseStream& in, const char* keyword)
{
    return std::strcmp(in.token, keyword) == 0;
}

void readVertexList(AseStream& in, Object3D& object, MultiObjectState& state)
{
    for (int32_t n = 0; n < state.objectVertices; ++n) {
        state.totalVertices += 1;
        checkCount(in, "vertex", state.totalVertices);
        object.vertices.emplace_back();
        Vector3& vertex = object.vertices.back();
        int32_t vertexNumber = 0;  // the file's own numbering is not used
        readToken(in);
        readInt(in, vertexNumber);
        readFloat(in, vertex.x);
        readFloat(in, vertex.y);
        readFloat(in, vertex.z);
    }
}

// Steps of five tokens until the fifth is "*MESH_FACE_LIST". False if the file ends first.
bool readUpToFaceList(AseStream& in, Object3D& object, MultiObjectState& state)
{
    for (;;) {
        if (!readToken(in))
            return false;
        if (isToken(in, "*MESH_NUMVERTEX")) {
            readInt(in, state.objectVertices);
            checkCount(in, "vertex", state.objectVertices);
        }
        if (!readToken(in))
            return false;
        if (isToken(in, "*MESH_NUMFACES")) {
            readInt(in, state.objectFaces);
            checkCount(in, "face", state.objectFaces);
        }
        if (!readToken(in))
            return false;
        if (isToken(in, "*MESH_VERTEX_LIST")) {
            if (!readToken(in))  // the opening brace
                return false;
            readVertexList(in, object, state);
        }
        if (!readToken(in) || !readToken(in))
            return false;
        if (isToken(in, "*MESH_FACE_LIST"))
            return true;
    }
}

// Stores one decoded corner index: the file's number modulo 65536 plus the vertex base. An
// index that the 16-bit field cannot hold would silently name another vertex, so it is refused.
void storeCorner(const AseStream& in, int32_t faceIndex, int32_t number, int32_t base,
                 uint16_t& corner)
{
    const int64_t index = int64_t(uint16_t(number)) + base;
    if (index < 0 || index > 65535) {
        std::fprintf(stderr, "%s: face %d uses vertex %lld, outside what a 16-bit face index holds\n",
                     in.path, faceIndex, static_cast<long long>(index));
        std::exit(1);
    }
    corner = uint16_t(index);
}

void readFaceList(AseStream& in, Object3D& object, MultiObjectState& state)
{
    readToken(in);  // the opening brace
    const int32_t base = state.totalVertices - state.objectVertices;
    for (int32_t n = 0; n < state.objectFaces; ++n) {
        state.totalFaces += 1;
        checkCount(in, "face", state.totalFaces);
        object.faces.emplace_back();
        Face& face = object.faces.back();
        // Nine (keyword, number) pairs: face, A, B, C, AB, BC, CA, smoothing group, material.
        char word[128];
        int32_t number[9] = {};
        int converted = std::fscanf(
            in.file,
            "%127s\t%i:\t%127s\t%i %127s\t%i %127s\t%i %127s\t%i %127s\t%i %127s\t%i\t%127s %i\t%127s %i",
            word, &number[0], word, &number[1], word, &number[2], word, &number[3], word, &number[4],
            word, &number[5], word, &number[6], word, &number[7], word, &number[8]);
        // Only the fields converted before a mismatch are kept (A is the 4th conversion).
        const int32_t faceIndex = state.totalFaces - 1;
        if (converted >= 4)
            storeCorner(in, faceIndex, number[1], base, face.a);
        if (converted >= 6)
            storeCorner(in, faceIndex, number[2], base, face.b);
        if (converted >= 8)
            storeCorner(in, faceIndex, number[3], base, face.c);
    }
}

}  // namespace

void readMultiObjectMesh(AseStream& in, Object3D& object)
{
    MultiObjectState state;
    while (skipToToken(in, "*GEOMOBJECT")) {
        if (!readUpToFaceList(in, object, state))
            break;
        readFaceList(in, object, state);
        if (!skipToToken(in, "*WIREFRAME_COLOR"))
            break;
        float colour = 0.0f;  // the object's colour is not used
        readFloat(in, colour);
        readFloat(in, colour);
        readFloat(in, colour);
    }
    object.numVertices = state.totalVertices;
    object.numFaces = state.totalFaces;
}
