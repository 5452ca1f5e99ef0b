// Single-object reading mode of the ASE loader: a line reader that takes the first object of a
// file, with its texture-vertex, texture-face and normal sections when the object asks for them.
//
// Each section is found by skipping to a token that begins with its keyword; its entries are
// then read one line (piece) each and decoded like sscanf. A decoding that stops part-way keeps
// the fields converted before it, and an entry number outside the section is ignored.
#include "3d/ase_stream.h"
#include "3d/object3d.h"

#include <cstddef>
#include <cstdio>

namespace {

bool isEntry(int32_t number, int32_t count)
{
    return number >= 0 && number < count;
}

void readVertices(AseStream& in, Object3D& object)
{
    if (!skipToPrefix(in, "*MESH_VERTEX_LIST"))
        return;
    readLine(in);  // the rest of the keyword's line
    for (int32_t n = 0; n < object.numVertices && readLine(in); ++n) {
        char word[128];
        int32_t number = -1;
        float xyz[3];
        int converted = std::sscanf(in.line, "%127s %i %f %f %f", word, &number, &xyz[0], &xyz[1],
                                    &xyz[2]);
        if (converted < 2 || !isEntry(number, object.numVertices))
            continue;
        Vector3& vertex = object.vertices[size_t(number)];
        if (converted >= 3)
            vertex.x = xyz[0];
        if (converted >= 4)
            vertex.y = xyz[1];
        if (converted >= 5)
            vertex.z = xyz[2];
    }
}

void readFaces(AseStream& in, Object3D& object)
{
    if (!skipToPrefix(in, "*MESH_FACE_LIST"))
        return;
    readLine(in);
    for (int32_t n = 0; n < object.numFaces && readLine(in); ++n) {
        char word[128];
        int32_t number = -1;
        int32_t corner[3];
        int32_t edgeFlag[3];  // not kept
        int converted = std::sscanf(in.line, "%127s %i:    A: %i B: %i C: %i AB: %i BC: %i CA: %i",
                                    word, &number, &corner[0], &corner[1], &corner[2],
                                    &edgeFlag[0], &edgeFlag[1], &edgeFlag[2]);
        if (converted < 2 || !isEntry(number, object.numFaces))
            continue;
        Face& face = object.faces[size_t(number)];
        if (converted >= 3)
            face.a = uint16_t(corner[0]);
        if (converted >= 4)
            face.b = uint16_t(corner[1]);
        if (converted >= 5)
            face.c = uint16_t(corner[2]);
    }
}

void readTextureSections(AseStream& in, Object3D& object)
{
    if (skipToPrefix(in, "*MESH_NUMTVERTEX")) {
        readInt(in, object.numTexVertices);
        checkCount(in, "texture vertex", object.numTexVertices);
    }
    object.texVertices.assign(size_t(object.numTexVertices), TextureVertex());

    if (skipToPrefix(in, "*MESH_TVERTLIST")) {
        readLine(in);
        // Texture vertices are stored in line order; the number in the line is not used.
        for (int32_t k = 0; k < object.numTexVertices && readLine(in); ++k) {
            char word[128];
            int32_t number = 0;
            float uvw[3];
            int converted = std::sscanf(in.line, "%127s %i %f %f %f", word, &number, &uvw[0],
                                        &uvw[1], &uvw[2]);
            TextureVertex& t = object.texVertices[size_t(k)];
            if (converted >= 3)
                t.u = uvw[0];
            if (converted >= 4)
                t.v = uvw[1];
            if (converted >= 5)
                t.w = uvw[2];
        }
    }

    if (skipToPrefix(in, "*MESH_NUMTVFACES")) {
        readInt(in, object.numTexFaces);
        checkCount(in, "texture face", object.numTexFaces);
    }
    if (!skipToPrefix(in, "*MESH_TFACELIST"))
        return;
    readLine(in);
    // Texture faces are taken in line order too; lines beyond the face count are consumed.
    for (int32_t k = 0; k < object.numTexFaces && readLine(in); ++k) {
        char word[128];
        int32_t number = 0;
        int32_t index[3];
        int converted = std::sscanf(in.line, "%127s %i %i %i %i", word, &number, &index[0],
                                    &index[1], &index[2]);
        if (!isEntry(k, object.numFaces))
            continue;
        Face& face = object.faces[size_t(k)];
        for (int j = 0; j < 3; ++j)
            if (converted >= 3 + j)
                face.texIndex[j] = index[j];
    }
}

// Four lines per face: the face normal (not kept), then the normals of corners 0, 1, 2.
void readNormalSection(AseStream& in, Object3D& object)
{
    if (!skipToPrefix(in, "*MESH_NORMALS"))
        return;
    readLine(in);
    for (int32_t k = 0; k < object.numFaces; ++k) {
        for (int line = 0; line < 4; ++line) {
            if (!readLine(in))
                return;
            if (line == 0)
                continue;
            char word[128];
            int32_t vertex = 0;
            float xyz[3];
            int converted = std::sscanf(in.line, "%127s %i %f %f %f", word, &vertex, &xyz[0],
                                        &xyz[1], &xyz[2]);
            VertexNormal& n = object.faces[size_t(k)].vertexNormal[line - 1];
            if (converted >= 2)
                n.vertex = vertex;
            if (converted >= 3)
                n.normal.x = xyz[0];
            if (converted >= 4)
                n.normal.y = xyz[1];
            if (converted >= 5)
                n.normal.z = xyz[2];
        }
    }
}

}  // namespace

void readSingleObjectMesh(AseStream& in, Object3D& object)
{
    if (skipToPrefix(in, "*MESH_NUMVERTEX")) {
        readInt(in, object.numVertices);
        checkCount(in, "vertex", object.numVertices);
    }
    object.vertices.assign(size_t(object.numVertices), Vector3());

    if (skipToPrefix(in, "*MESH_NUMFACES")) {
        readInt(in, object.numFaces);
        checkCount(in, "face", object.numFaces);
    }
    object.faces.assign(size_t(object.numFaces), Face());

    readVertices(in, object);
    readFaces(in, object);
    if (object.readTexCoords == 1)
        readTextureSections(in, object);
    if (object.readNormals == 1)
        readNormalSection(in, object);
}
