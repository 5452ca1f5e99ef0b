// Single-object reading mode of the ASE loader: a line reader that takes the first object of a
// file, with its texture-vertex, texture-face and normal sections when the object asks for them.
// Every list is read for as many lines as its count declares; lines after those are not read.
//
// Each section is found by skipping to a token that begins with its keyword; its entries are
// then read one line (piece) each and decoded like sscanf. Every count the object declares must
// be matched by that many whole entries, every entry number and index must name an entry of its
// own list (checked on the number as written, before it is narrowed to a face's 16 bits), and
// every section the object asks for must be there: a damaged or cut file is refused rather than
// read as a partial mesh. The face list is read in line pieces (see readFaces), so a long face
// line pushes the list's last lines past the count, where they are not read.
#include "3d/ase_stream.h"
#include "3d/object3d.h"

#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

bool isEntry(int32_t number, int32_t count)
{
    return number >= 0 && number < count;
}

bool findSection(AseStream& in, const char* keyword)
{
    if (!skipToPrefix(in, keyword))
        return fail(in, "the file has no %s section", keyword);
    readLine(in);  // the rest of the keyword's line
    return true;
}

bool findCount(AseStream& in, const char* keyword, const char* what, int32_t maximum, int32_t& count)
{
    if (!skipToPrefix(in, keyword))
        return fail(in, "the file has no %s (the %s count)", keyword, what);
    return readCount(in, what, 0, maximum, count);
}

// Reads the next entry line; false (with the reason) when the file ends before it.
bool nextEntry(AseStream& in, const char* what, int32_t index, int32_t count)
{
    if (readLine(in))
        return true;
    return fail(in, "the file ends after %d of its %d %s", index, count, what);
}

bool readVertices(AseStream& in, Object3D& object)
{
    if (!findSection(in, "*MESH_VERTEX_LIST"))
        return false;
    std::vector<bool> seen(size_t(object.numVertices), false);
    for (int32_t n = 0; n < object.numVertices; ++n) {
        if (!nextEntry(in, "vertices", n, object.numVertices))
            return false;
        char word[128];
        int32_t number = -1;
        float xyz[3];
        if (std::sscanf(in.line, "%127s %i %f %f %f", word, &number, &xyz[0], &xyz[1], &xyz[2]) != 5)
            return fail(in, "vertex line %d is damaged", n);
        if (!isEntry(number, object.numVertices))
            return fail(in, "vertex line %d is numbered %d, outside 0..%d", n, number, object.numVertices - 1);
        if (seen[size_t(number)])
            return fail(in, "vertex %d is listed twice", number);
        seen[size_t(number)] = true;
        object.vertices[size_t(number)] = Vector3(xyz[0], xyz[1], xyz[2]);
    }
    return true;  // vertex lines after the count are not read
}

// Stores what a face line decoded: `converted` fields of the format, the face number first and
// then the corners A, B, C. Every corner must name a vertex of the mesh.
bool storeFaceCorners(AseStream& in, Object3D& object, int32_t number, const int32_t* corner, int cornersDecoded)
{
    Face& face = object.faces[size_t(number)];
    uint16_t* const field[3] = {&face.a, &face.b, &face.c};
    for (int j = 0; j < cornersDecoded; ++j) {
        if (!isEntry(corner[j], object.numVertices))
            return fail(in, "face %d uses vertex %d, but the mesh has %d vertices", number, corner[j],
                        object.numVertices);
        *field[j] = uint16_t(corner[j]);
    }
    return true;
}

// Reads exactly numFaces line pieces. A line longer than 127 characters arrives in pieces, and
// the rest of it takes the place of the next face's line: it is decoded with the face format,
// keeping whatever fields it yields (usually none), and the face lines it pushes past the count
// are never read, so their faces keep vertex 0. Whole face lines must decode completely.
bool readFaces(AseStream& in, Object3D& object)
{
    if (!findSection(in, "*MESH_FACE_LIST"))
        return false;
    std::vector<bool> seen(size_t(object.numFaces), false);
    for (int32_t n = 0; n < object.numFaces; ++n) {
        if (!nextEntry(in, "faces", n, object.numFaces))
            return false;
        char word[128];
        int32_t number = -1;
        int32_t corner[3];
        const int converted =
            std::sscanf(in.line, "%127s %i:    A: %i B: %i C: %i", word, &number, &corner[0], &corner[1], &corner[2]);
        if (in.lineContinued) {
            // A face number outside the list is ignored, like any entry number there.
            if (converted >= 2 && isEntry(number, object.numFaces) &&
                !storeFaceCorners(in, object, number, corner, converted - 2))
                return false;
            continue;
        }
        if (converted != 5)
            return fail(in, "face line %d is damaged", n);
        if (!isEntry(number, object.numFaces))
            return fail(in, "face line %d is numbered %d, outside 0..%d", n, number, object.numFaces - 1);
        if (seen[size_t(number)])
            return fail(in, "face %d is listed twice", number);
        seen[size_t(number)] = true;
        if (!storeFaceCorners(in, object, number, corner, 3))
            return false;
    }
    return true;  // face lines after the count are not read
}

bool readTextureSections(AseStream& in, Object3D& object)
{
    if (!findCount(in, "*MESH_NUMTVERTEX", "texture vertex", MAX_MESH_FACES * 3, object.numTexVertices))
        return false;
    object.texVertices.assign(size_t(object.numTexVertices), TextureVertex());
    if (!findSection(in, "*MESH_TVERTLIST"))
        return false;
    // Texture vertices are stored in line order; the number in the line is not used.
    for (int32_t k = 0; k < object.numTexVertices; ++k) {
        if (!nextEntry(in, "texture vertices", k, object.numTexVertices))
            return false;
        char word[128];
        int32_t number = 0;
        TextureVertex& t = object.texVertices[size_t(k)];
        if (std::sscanf(in.line, "%127s %i %f %f %f", word, &number, &t.u, &t.v, &t.w) != 5)
            return fail(in, "texture vertex line %d is damaged", k);
    }

    if (!findCount(in, "*MESH_NUMTVFACES", "texture face", MAX_MESH_FACES, object.numTexFaces))
        return false;
    // Texture face k belongs to face k: more of them than faces would name faces that do not
    // exist. Fewer leave the last faces on texture vertex 0.
    if (object.numTexFaces > object.numFaces)
        return fail(in, "the file declares %d texture faces for its %d faces", object.numTexFaces, object.numFaces);
    if (!findSection(in, "*MESH_TFACELIST"))
        return false;
    // Texture faces are taken in line order too.
    for (int32_t k = 0; k < object.numTexFaces; ++k) {
        if (!nextEntry(in, "texture faces", k, object.numTexFaces))
            return false;
        char word[128];
        int32_t number = 0;
        int32_t index[3];
        if (std::sscanf(in.line, "%127s %i %i %i %i", word, &number, &index[0], &index[1], &index[2]) != 5)
            return fail(in, "texture face line %d is damaged", k);
        for (int j = 0; j < 3; ++j) {
            if (!isEntry(index[j], object.numTexVertices))
                return fail(in, "texture face %d uses texture vertex %d, but there are %d", k, index[j],
                            object.numTexVertices);
            object.faces[size_t(k)].texIndex[j] = index[j];
        }
    }
    return true;
}

// Four lines per face: the face normal (not kept), then the normals of corners 0, 1, 2.
bool readNormalSection(AseStream& in, Object3D& object)
{
    if (!findSection(in, "*MESH_NORMALS"))
        return false;
    for (int32_t k = 0; k < object.numFaces; ++k) {
        for (int line = 0; line < 4; ++line) {
            if (!readLine(in))
                return fail(in, "the file ends in the normals of face %d of %d", k, object.numFaces);
            char word[128];
            int32_t vertex = 0;
            float xyz[3];
            if (std::sscanf(in.line, "%127s %i %f %f %f", word, &vertex, &xyz[0], &xyz[1], &xyz[2]) != 5)
                return fail(in, "normal line %d of face %d is damaged", line, k);
            if (line == 0)
                continue;
            VertexNormal& n = object.faces[size_t(k)].vertexNormal[line - 1];
            n.vertex = vertex;
            n.normal = Vector3(xyz[0], xyz[1], xyz[2]);
        }
    }
    return true;
}

}  // namespace

bool readSingleObjectMesh(AseStream& in, Object3D& object)
{
    if (!findCount(in, "*MESH_NUMVERTEX", "vertex", MAX_MESH_VERTICES, object.numVertices))
        return false;
    object.vertices.assign(size_t(object.numVertices), Vector3());
    if (!findCount(in, "*MESH_NUMFACES", "face", MAX_MESH_FACES, object.numFaces))
        return false;
    object.faces.assign(size_t(object.numFaces), Face());
    // A face that no line fills keeps vertex 0, which must exist.
    if (object.numFaces > 0 && object.numVertices == 0)
        return fail(in, "the model declares %d faces but has no vertices", object.numFaces);

    if (!readVertices(in, object) || !readFaces(in, object))
        return false;
    if (object.readTexCoords == 1 && !readTextureSections(in, object))
        return false;
    if (object.readNormals == 1 && !readNormalSection(in, object))
        return false;
    return true;
}
