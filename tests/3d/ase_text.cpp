// ASE fixture text for the 3D tests.
#include "ase_text.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Prints four decimals, so -50 gives "-50.0000" and finer detail is rounded away. The buffer holds
// 31 characters, enough for a sign and 25 digits before the point; snprintf cuts longer values
// instead of overrunning.
std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", double(value));
    return text;
}

// The vertex count comes from the mesh, but `numFaces` is written as given and is not compared
// with `faceLines`, so a caller can declare a count that disagrees with the list. `sections` lands
// inside the *MESH block and must bring its own tabs and newlines.
std::string meshBody(const MeshText& mesh, int numFaces, const std::string& faceLines, const std::string& sections)
{
    std::string text = "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"test model\"\n*GEOMOBJECT {\n";
    text += "\t*NODE_NAME \"Box01\"\n\t*MESH {\n\t\t*TIMEVALUE 0\n";
    text += "\t\t*MESH_NUMVERTEX " + std::to_string(mesh.vertices.size()) + "\n";
    text += "\t\t*MESH_NUMFACES " + std::to_string(numFaces) + "\n";
    text += vertexListText(mesh);
    text += "\t\t*MESH_FACE_LIST {\n" + faceLines + "\t\t}\n";
    text += sections;
    text += "\t}\n\t*WIREFRAME_COLOR 0.5 0.5 0.5\n}\n";
    return text;
}

}  // namespace

MeshText cubeMesh(float centre)
{
    MeshText mesh;
    // The bits of i pick the side on each axis: bit 0 for x, bit 1 for y, bit 2 for z. Vertex 5
    // (binary 101) is therefore (+50, -50, +50) from the centre. The face table below depends on
    // this numbering.
    for (int i = 0; i < 8; ++i)
        mesh.vertices.push_back({centre + ((i & 1) ? 50.0f : -50.0f), centre + ((i & 2) ? 50.0f : -50.0f),
                                 centre + ((i & 4) ? 50.0f : -50.0f)});
    // Two triangles per side, wound counter-clockwise as seen from outside, so normals point
    // outwards. For example {4, 5, 7} runs along +x and then +y on the z = +50 side, which gives a
    // +z normal.
    mesh.faces = {{0, 2, 3}, {3, 1, 0}, {4, 5, 7}, {7, 6, 4}, {0, 1, 5}, {5, 4, 0},
                  {1, 3, 7}, {7, 5, 1}, {3, 2, 6}, {6, 7, 3}, {2, 0, 4}, {4, 6, 2}};
    return mesh;
}

std::string faceLine(int n, int a, int b, int c)
{
    char text[160];
    // Numbers are padded to four columns and wider ones lengthen the line. Even four 11-character
    // integers keep it below 160 characters.
    std::snprintf(text, sizeof text,
                  "\t\t\t*MESH_FACE %4d:    A: %4d B: %4d C: %4d AB:    1 BC:    1 CA:    0"
                  "\t *MESH_SMOOTHING 2 \t*MESH_MTLID 1\n",
                  n, a, b, c);
    return text;
}

std::string vertexListText(const MeshText& mesh)
{
    std::string text = "\t\t*MESH_VERTEX_LIST {\n";
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        text += "\t\t\t*MESH_VERTEX " + std::to_string(i) + "\t" + number(mesh.vertices[i][0]) + "\t" +
                number(mesh.vertices[i][1]) + "\t" + number(mesh.vertices[i][2]) + "\n";
    return text + "\t\t}\n";
}

// Includes the enclosing braces. meshBody writes its own braces, so the single-object functions
// pass it bare face lines instead of this text.
std::string faceListText(const MeshText& mesh)
{
    std::string text = "\t\t*MESH_FACE_LIST {\n";
    for (size_t i = 0; i < mesh.faces.size(); ++i)
        text += faceLine(int(i), mesh.faces[i][0], mesh.faces[i][1], mesh.faces[i][2]);
    return text + "\t\t}\n";
}

std::string multiObjectText(const MeshText& mesh, const std::string& name, int extraTokens)
{
    std::string text = "*GEOMOBJECT {\n\t*NODE_NAME \"" + name + "\"\n";
    // Each padding line is one more whitespace-separated token ahead of *MESH_NUMVERTEX. The
    // unpadded five are "{", *NODE_NAME, the quoted name, *MESH and "{", so a name containing a
    // space would also shift the count.
    for (int i = 0; i < extraTokens; ++i)
        text += "\t*NODE_PADDING\n";
    text += "\t*MESH {\n";
    text += "\t\t*MESH_NUMVERTEX " + std::to_string(mesh.vertices.size()) + "\n";
    text += "\t\t*MESH_NUMFACES " + std::to_string(mesh.faces.size()) + "\n";
    text += vertexListText(mesh) + faceListText(mesh);
    text += "\t}\n\t*PROP_MOTIONBLUR 0\n\t*WIREFRAME_COLOR 0.1 0.6 0.9\n}\n";
    return text;
}

std::string singleObjectText(const MeshText& mesh, const std::string& sections)
{
    std::string lines;
    for (size_t i = 0; i < mesh.faces.size(); ++i)
        lines += faceLine(int(i), mesh.faces[i][0], mesh.faces[i][1], mesh.faces[i][2]);
    return meshBody(mesh, int(mesh.faces.size()), lines, sections);
}

std::string singleObjectTextWithFaceLines(const MeshText& mesh, int numFaces, const std::string& faceLines,
                                          const std::string& sections)
{
    return meshBody(mesh, numFaces, faceLines, sections);
}

// The counts are taken from the two vectors. Indices in `texFaces` are written without checking
// them against `texVertices`, and the third texture coordinate is fixed at zero.
std::string textureSections(const std::vector<std::array<float, 2>>& texVertices,
                            const std::vector<std::array<int, 3>>& texFaces)
{
    std::string text = "\t\t*MESH_NUMTVERTEX " + std::to_string(texVertices.size()) + "\n";
    text += "\t\t*MESH_TVERTLIST {\n";
    for (size_t i = 0; i < texVertices.size(); ++i)
        text += "\t\t\t*MESH_TVERT " + std::to_string(i) + "\t" + number(texVertices[i][0]) + "\t" +
                number(texVertices[i][1]) + "\t0.0000\n";
    text += "\t\t}\n\t\t*MESH_NUMTVFACES " + std::to_string(texFaces.size()) + "\n";
    text += "\t\t*MESH_TFACELIST {\n";
    for (size_t i = 0; i < texFaces.size(); ++i)
        text += "\t\t\t*MESH_TFACE " + std::to_string(i) + "\t" + std::to_string(texFaces[i][0]) + "\t" +
                std::to_string(texFaces[i][1]) + "\t" + std::to_string(texFaces[i][2]) + "\n";
    return text + "\t\t}\n";
}

std::string normalSection(const std::vector<std::array<std::array<float, 3>, 3>>& cornerNormals)
{
    std::string text = "\t\t*MESH_NORMALS {\n";
    for (size_t k = 0; k < cornerNormals.size(); ++k) {
        // The face normal is the same +z for every face, whatever the corner normals are.
        text += "\t\t\t*MESH_FACENORMAL " + std::to_string(k) + "\t0.0000\t0.0000\t1.0000\n";
        for (int j = 0; j < 3; ++j) {
            const std::array<float, 3>& n = cornerNormals[k][size_t(j)];
            // The number is a running corner number and not a mesh vertex index: face 2, corner 1
            // gives 7.
            text += "\t\t\t\t*MESH_VERTEXNORMAL " + std::to_string(3 * k + size_t(j)) + "\t" + number(n[0]) + "\t" +
                    number(n[1]) + "\t" + number(n[2]) + "\n";
        }
    }
    return text + "\t\t}\n";
}

void AseFileTest::SetUp()
{
    // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds the
    // real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "sablewind-ase-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
}

void AseFileTest::TearDown()
{
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string AseFileTest::write(const std::string& name, const std::string& text) const
{
    const std::string path = folder + "/" + name;
    // Binary mode keeps "\n" as a single byte on every platform. The temporary stream is closed at
    // the end of this statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
