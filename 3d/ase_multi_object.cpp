// Multi-object reading mode of the ASE loader: a token scanner that concatenates every
// "*GEOMOBJECT" of a file into one mesh, offsetting each object's face indices by the vertices
// of the objects before it. Texture and normal sections are never read in this mode.
//
// The scanner looks for its keywords only at fixed places of a five-token step, so it finds an
// object only when the file is laid out the way the presentation's exporter writes it; it does
// not realign itself. An object that it enters but cannot read to its end (its counts, its
// lists, its closing colour) is a damaged file, never a silently shorter mesh.
#include "3d/ase_stream.h"
#include "3d/object3d.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// Running totals over all objects read so far, and the counts of the current object
// (−1 until the object declares them).
struct MultiObjectState {
    int32_t objectNumber = 0;
    int32_t totalVertices = 0;
    int32_t totalFaces = 0;
    int32_t objectVertices = -1;
    int32_t objectFaces = -1;
    bool vertexListRead = false;
    int32_t listedVertices = 0;  // vertices in the object's vertex list as read
};

bool isToken(const AseStream& in, const char* keyword)
{
    return std::strcmp(in.token, keyword) == 0;
}

bool readVertexList(AseStream& in, Object3D& object, MultiObjectState& state)
{
    if (state.objectVertices < 0)
        return fail(in, "object %d lists its vertices before their count", state.objectNumber);
    if (state.totalVertices + state.objectVertices > MAX_MESH_VERTICES)
        return fail(in, "object %d brings the mesh to %d vertices, more than a face index can name (%d)",
                    state.objectNumber, state.totalVertices + state.objectVertices, MAX_MESH_VERTICES);
    if (!readToken(in))  // the opening brace
        return fail(in, "object %d: the file ends at its vertex list", state.objectNumber);
    object.vertices.reserve(size_t(state.totalVertices + state.objectVertices));
    for (int32_t n = 0; n < state.objectVertices; ++n) {
        Vector3 vertex;
        int32_t vertexNumber = 0;  // the file's own numbering is not used
        if (!readToken(in) || !readInt(in, vertexNumber) || !readFloat(in, vertex.x) || !readFloat(in, vertex.y) ||
            !readFloat(in, vertex.z))
            return fail(in, "object %d: vertex %d of %d is missing or damaged", state.objectNumber, n,
                        state.objectVertices);
        object.vertices.push_back(vertex);
        state.totalVertices += 1;
    }
    state.vertexListRead = true;
    state.listedVertices = state.objectVertices;
    // The list must end where its count says: another entry here means the count is too small.
    if (!readToken(in))
        return fail(in, "object %d: the file ends inside its vertex list", state.objectNumber);
    if (!isToken(in, "}"))
        return fail(in, "object %d lists more vertices than the %d it declares", state.objectNumber,
                    state.objectVertices);
    return true;
}

// Steps of five tokens until the fifth is "*MESH_FACE_LIST".
bool readUpToFaceList(AseStream& in, Object3D& object, MultiObjectState& state)
{
    const char* const endsEarly = "object %d: the file ends before its face list";
    for (;;) {
        if (!readToken(in))
            return fail(in, endsEarly, state.objectNumber);
        if (isToken(in, "*MESH_NUMVERTEX") && !readCount(in, "vertex", 0, MAX_MESH_VERTICES, state.objectVertices))
            return false;
        if (!readToken(in))
            return fail(in, endsEarly, state.objectNumber);
        if (isToken(in, "*MESH_NUMFACES") && !readCount(in, "face", 0, MAX_MESH_FACES, state.objectFaces))
            return false;
        if (!readToken(in))
            return fail(in, endsEarly, state.objectNumber);
        // The list's closing brace is the step's fourth token, so it is read inside here.
        bool vertexList = isToken(in, "*MESH_VERTEX_LIST");
        if (vertexList && !readVertexList(in, object, state))
            return false;
        if ((!vertexList && !readToken(in)) || !readToken(in))
            return fail(in, endsEarly, state.objectNumber);
        if (isToken(in, "*MESH_FACE_LIST"))
            return true;
    }
}

// A corner's number as written must name a vertex of its own object; only then is the
// object's vertex base added (which the vertex limit keeps within 16 bits).
bool storeCorner(AseStream& in, const MultiObjectState& state, int32_t face, int32_t number, int32_t base,
                 uint16_t& corner)
{
    if (number < 0 || number >= state.objectVertices)
        return fail(in, "object %d: face %d uses vertex %d, but the object has %d vertices", state.objectNumber, face,
                    number, state.objectVertices);
    corner = uint16_t(base + number);
    return true;
}

bool readFaceList(AseStream& in, Object3D& object, MultiObjectState& state)
{
    if (state.objectVertices < 0 || state.objectFaces < 0 || !state.vertexListRead)
        return fail(in, "object %d has a face list without its vertex count, face count or vertex list",
                    state.objectNumber);
    // The faces' vertex base is the total less the declared count: a count declared again after
    // the list would move the base off the object's own vertices.
    if (state.objectVertices != state.listedVertices)
        return fail(in, "object %d declares %d vertices after listing %d", state.objectNumber, state.objectVertices,
                    state.listedVertices);
    if (state.totalFaces + state.objectFaces > MAX_MESH_FACES)
        return fail(in, "object %d brings the mesh to more than %d faces", state.objectNumber, MAX_MESH_FACES);
    if (!readToken(in))  // the opening brace
        return fail(in, "object %d: the file ends at its face list", state.objectNumber);
    const int32_t base = state.totalVertices - state.objectVertices;
    object.faces.reserve(size_t(state.totalFaces + state.objectFaces));
    for (int32_t n = 0; n < state.objectFaces; ++n) {
        // Nine (keyword, number) pairs: face, A, B, C, AB, BC, CA, smoothing group, material.
        char word[128];
        int32_t number[9] = {};
        int converted = std::fscanf(
            in.file, "%127s\t%i:\t%127s\t%i %127s\t%i %127s\t%i %127s\t%i %127s\t%i %127s\t%i\t%127s %i\t%127s %i",
            word, &number[0], word, &number[1], word, &number[2], word, &number[3], word, &number[4], word, &number[5],
            word, &number[6], word, &number[7], word, &number[8]);
        // The three corners are the 4th, 6th and 8th conversions; what follows is not used.
        if (converted < 8)
            return fail(in, "object %d: face %d of %d is missing or damaged", state.objectNumber, n, state.objectFaces);
        Face face;
        if (!storeCorner(in, state, n, number[1], base, face.a) ||
            !storeCorner(in, state, n, number[2], base, face.b) || !storeCorner(in, state, n, number[3], base, face.c))
            return false;
        object.faces.push_back(face);
        state.totalFaces += 1;
    }
    return true;
}

// After the faces the object runs on to its colour; whatever lies between (face lines beyond
// the count among it) is passed over.
bool readObjectEnd(AseStream& in, const MultiObjectState& state)
{
    if (skipToToken(in, "*WIREFRAME_COLOR")) {
        float colour = 0.0f;  // the object's colour is not used
        if (!readFloat(in, colour) || !readFloat(in, colour) || !readFloat(in, colour))
            return fail(in, "object %d: its colour is damaged", state.objectNumber);
        return true;
    }
    return fail(in, "object %d: the file ends before its *WIREFRAME_COLOR", state.objectNumber);
}

}  // namespace

bool readMultiObjectMesh(AseStream& in, Object3D& object)
{
    MultiObjectState state;
    while (skipToToken(in, "*GEOMOBJECT")) {
        state.objectNumber += 1;
        state.objectVertices = -1;
        state.objectFaces = -1;
        state.vertexListRead = false;
        state.listedVertices = 0;
        if (!readUpToFaceList(in, object, state) || !readFaceList(in, object, state) || !readObjectEnd(in, state))
            return false;
    }
    object.numVertices = state.totalVertices;
    object.numFaces = state.totalFaces;
    return true;
}
