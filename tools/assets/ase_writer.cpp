/*
 * Turns a list of meshes into one ASE text held in a string. writeAse emits the scene block and an
 * empty material list, then hands the growing string to writeObject for each mesh in list order.
 * Text goes out through line(), which enforces the reader's line limit, while
 * checkScannerAlignment guards the token layout of each node header. Normals are not taken from
 * the mesh but worked out by computeNormals from face winding and shared vertex indices. A broken
 * rule ends the program through failGeneration, so a caller never receives a partial text.
 */
#include "tools/assets/ase_writer.h"

#include "core/portable_math.h"
#include "tools/assets/asset_output.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <sstream>

namespace assets {

namespace {

// Appends one formatted line; every line must fit the reader's 128-byte line buffer.
void line(std::string& out, const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // The limit is 126 because the newline and the terminating zero bring a line to 128 bytes.
    // vsnprintf returns the full length even when it had to cut the text to fit the buffer, so a
    // line of 300 characters is refused here, not written short.
    if (length < 0 || length > 126)
        failGeneration(std::string("model line too long for the reader: ") + buffer);
    out += buffer;
    out += '\n';
}

// Per face: its unit normal and the normals of its three corners.
struct FaceNormals {
    Vec3 face;
    Vec3 corner[3];
};

// Faces count as neighbours only when they share a vertex index; two vertices at the same position
// but with different indices leave a hard edge between their faces. Each index in mesh.faces must
// be below mesh.vertices.size().
std::vector<FaceNormals> computeNormals(const MeshObject& mesh, float creaseDegrees)
{
    std::vector<FaceNormals> normals(mesh.faces.size());
    std::vector<std::vector<int>> facesAtVertex(mesh.vertices.size());
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
        const Triple& t = mesh.faces[f];
        Vec3 a = mesh.vertices[t[0]], b = mesh.vertices[t[1]], c = mesh.vertices[t[2]];
        // The corner order decides which way the normal points: swapping two corners of a face
        // flips it.
        normals[f].face = normalised(cross(b - a, c - a));
        for (int k = 0; k < 3; ++k)
            facesAtVertex[t[k]].push_back(static_cast<int>(f));
    }
    // Comparing cosines avoids an acos per pair. A smaller angle has a larger cosine, hence the >=
    // below: with 50 degrees the limit is about 0.643, so faces 30 degrees apart (0.866) are
    // averaged and the sides of a box (0) are not.
    const float limit = portable::cosf(creaseDegrees * 3.14159265f / 180.0f);
    for (size_t f = 0; f < mesh.faces.size(); ++f)
        for (int k = 0; k < 3; ++k) {
            // The sum takes unit normals, so a large face weighs no more than a small one. The
            // face itself is in its own vertex's list and normally passes the test, which keeps
            // the sum from being empty.
            Vec3 sum{0, 0, 0};
            for (int other : facesAtVertex[mesh.faces[f][k]])
                if (dot(normals[other].face, normals[f].face) >= limit)
                    sum = sum + normals[other].face;
            Vec3 n = normalised(sum);
            // Normals that cancel out or a face without area can leave no usable direction; the
            // corner then takes the face normal.
            normals[f].corner[k] = length(n) > 0.0f ? n : normals[f].face;
        }
    return normals;
}

// Ends just before *MESH_NUMVERTEX, so that checkScannerAlignment can count exactly the tokens the
// scanner steps over. A line added or removed here must keep that count a multiple of five.
std::string nodeHeader(const MeshObject& mesh)
{
    std::string out;
    line(out, "*GEOMOBJECT {");
    line(out, "\t*NODE_NAME \"%s\"", mesh.name.c_str());
    line(out, "\t*NODE_TM {");
    line(out, "\t\t*NODE_NAME \"%s\"", mesh.name.c_str());
    line(out, "\t\t*INHERIT_POS 0 0 0");
    line(out, "\t\t*INHERIT_ROT 0 0 0");
    line(out, "\t\t*INHERIT_SCL 0 0 0");
    line(out, "\t\t*TM_ROW0 1.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_ROW1 0.0000\t1.0000\t0.0000");
    line(out, "\t\t*TM_ROW2 0.0000\t0.0000\t1.0000");
    line(out, "\t\t*TM_ROW3 0.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_POS 0.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_ROTAXIS 0.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_ROTANGLE 0.0000");
    line(out, "\t\t*TM_SCALE 1.0000\t1.0000\t1.0000");
    line(out, "\t\t*TM_SCALEAXIS 0.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_SCALEAXISANG 0.0000");
    line(out, "\t}");
    line(out, "\t*MESH {");
    line(out, "\t\t*TIMEVALUE 0");
    return out;
}

// The multi-object scanner finds the vertex count only when the tokens from "*GEOMOBJECT" to
// "*MESH_NUMVERTEX" come in whole steps of five.
void checkScannerAlignment(const std::string& header, const std::string& name)
{
    // Splits on white space, as the count depends on tokens and not on lines. The present header
    // has 61 tokens, which gives a count of 60 and passes.
    std::istringstream tokens(header);
    std::string token;
    int count = -1;  // "*GEOMOBJECT" itself is not counted
    while (tokens >> token)
        ++count;
    if (count % 5 != 0)
        failGeneration("model object " + name + ": " + std::to_string(count) +
                       " tokens before *MESH_NUMVERTEX, the reader needs a multiple of 5");
}

void writeObject(std::string& out, const MeshObject& mesh, float creaseDegrees)
{
    // The name appears twice in the header, so one space in it would add two tokens and make the
    // count 62. A quote would end the quoted name early.
    if (mesh.name.empty() || mesh.name.find_first_of(" \t\"") != std::string::npos)
        failGeneration("model object name must be one word: \"" + mesh.name + "\"");
    if (mesh.vertices.size() > 65535)
        failGeneration("model object " + mesh.name + ": more vertices than 16-bit indices reach");
    // The header is built apart from the output so that it can be checked on its own before it is
    // appended.
    std::string header = nodeHeader(mesh);
    checkScannerAlignment(header, mesh.name);
    out += header;
    line(out, "\t\t*MESH_NUMVERTEX %d", static_cast<int>(mesh.vertices.size()));
    line(out, "\t\t*MESH_NUMFACES %d", static_cast<int>(mesh.faces.size()));
    line(out, "\t\t*MESH_VERTEX_LIST {");
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3& v = mesh.vertices[i];
        line(out, "\t\t\t*MESH_VERTEX %4d\t%.4f\t%.4f\t%.4f", static_cast<int>(i), v.x, v.y, v.z);
    }
    line(out, "\t\t}");
    line(out, "\t\t*MESH_FACE_LIST {");
    for (size_t i = 0; i < mesh.faces.size(); ++i) {
        const Triple& f = mesh.faces[i];
        // The longest fixed layout here: 107 characters with indices of up to four digits, and 111
        // when all four numbers have five, still within the limit of 126.
        line(out,
             "\t\t\t*MESH_FACE %4d:    A: %4d B: %4d C: %4d AB:    1 BC:    1 CA:    1\t *MESH_SMOOTHING 1 "
             "\t*MESH_MTLID 0",
             static_cast<int>(i), f[0], f[1], f[2]);
    }
    line(out, "\t\t}");
    // Texture faces have their own count and index the texture vertices, not the mesh vertices, so
    // a seam can give one vertex several texture positions. Without texture vertices the whole
    // block is left out, texture faces included.
    if (!mesh.texVertices.empty()) {
        line(out, "\t\t*MESH_NUMTVERTEX %d", static_cast<int>(mesh.texVertices.size()));
        line(out, "\t\t*MESH_TVERTLIST {");
        for (size_t i = 0; i < mesh.texVertices.size(); ++i)
            line(out, "\t\t\t*MESH_TVERT %d\t%.4f\t%.4f\t0.0000", static_cast<int>(i), mesh.texVertices[i].u,
                 mesh.texVertices[i].v);
        line(out, "\t\t}");
        line(out, "\t\t*MESH_NUMTVFACES %d", static_cast<int>(mesh.texFaces.size()));
        line(out, "\t\t*MESH_TFACELIST {");
        for (size_t i = 0; i < mesh.texFaces.size(); ++i) {
            const Triple& t = mesh.texFaces[i];
            line(out, "\t\t\t*MESH_TFACE %d\t%d\t%d\t%d", static_cast<int>(i), t[0], t[1], t[2]);
        }
        line(out, "\t\t}");
    }
    line(out, "\t\t*MESH_NUMCVERTEX 0");
    line(out, "\t\t*MESH_NORMALS {");
    std::vector<FaceNormals> normals = computeNormals(mesh, creaseDegrees);
    // Each face normal is followed by its three corner normals, in the same corner order as the
    // face list. A vertex is therefore listed once per face that uses it, and may have a different
    // normal each time.
    for (size_t i = 0; i < mesh.faces.size(); ++i) {
        const Vec3& n = normals[i].face;
        line(out, "\t\t\t*MESH_FACENORMAL %d\t%.4f\t%.4f\t%.4f", static_cast<int>(i), n.x, n.y, n.z);
        for (int k = 0; k < 3; ++k) {
            const Vec3& c = normals[i].corner[k];
            line(out, "\t\t\t\t*MESH_VERTEXNORMAL %d\t%.4f\t%.4f\t%.4f", mesh.faces[i][k], c.x, c.y, c.z);
        }
    }
    line(out, "\t\t}");
    line(out, "\t}");
    line(out, "\t*PROP_MOTIONBLUR 0");
    line(out, "\t*PROP_CASTSHADOW 1");
    line(out, "\t*PROP_RECVSHADOW 1");
    // The colour is packed as 0xRRGGBB and written as fractions: 0x804000 gives 0.5020, 0.2510 and
    // 0.0000.
    line(out, "\t*WIREFRAME_COLOR %.4f\t%.4f\t%.4f", ((mesh.wireColour >> 16) & 255) / 255.0f,
         ((mesh.wireColour >> 8) & 255) / 255.0f, (mesh.wireColour & 255) / 255.0f);
    line(out, "}");
}

}  // namespace

// An empty object list still gives a scene block and a material list. The scene name shares its
// line with fixed text and counts towards the line limit.
std::string writeAse(const std::vector<MeshObject>& objects, const std::string& sceneName, float creaseDegrees)
{
    std::string out;
    line(out, "*3DSMAX_ASCIIEXPORT\t200");
    line(out, "*COMMENT \"AsciiExport Version  2,00 - %s\"", sceneName.c_str());
    line(out, "*SCENE {");
    line(out, "\t*SCENE_FILENAME \"%s.max\"", sceneName.c_str());
    line(out, "\t*SCENE_FIRSTFRAME 0");
    line(out, "\t*SCENE_LASTFRAME 100");
    line(out, "\t*SCENE_FRAMESPEED 30");
    line(out, "\t*SCENE_TICKSPERFRAME 160");
    line(out, "\t*SCENE_BACKGROUND_STATIC 0.0000\t0.0000\t0.0000");
    line(out, "\t*SCENE_AMBIENT_STATIC 0.0000\t0.0000\t0.0000");
    line(out, "}");
    line(out, "*MATERIAL_LIST {");
    line(out, "\t*MATERIAL_COUNT 0");
    line(out, "}");
    for (const MeshObject& mesh : objects)
        writeObject(out, mesh, creaseDegrees);
    return out;
}

}  // namespace assets
