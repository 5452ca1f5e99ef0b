// ASE model text written by the tests, laid out like the presentation's exporter writes it
// (keywords, tabs, the face lines' "A: B: C: AB: BC: CA:" fields), and a temporary folder to
// put the files in.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

struct MeshText {
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<int, 3>> faces;
};

// A box of 8 vertices (±50 around `centre` on every axis) and 12 faces.
MeshText cubeMesh(float centre = 0.0f);

std::string faceLine(int number, int a, int b, int c);
std::string vertexListText(const MeshText& mesh);
std::string faceListText(const MeshText& mesh);

// One "*GEOMOBJECT" as the multi-object scanner expects it: five tokens between the object's
// keyword and "*MESH_NUMVERTEX", plus `extraTokens` more to knock it out of step.
std::string multiObjectText(const MeshText& mesh, const std::string& name, int extraTokens = 0);

// A whole single-object file; `sections` (texture, normals) go after the face list.
std::string singleObjectText(const MeshText& mesh, const std::string& sections = "");
// The same with the face list given as raw lines (for damaged or long lines).
std::string singleObjectTextWithFaceLines(const MeshText& mesh, int numFaces, const std::string& faceLines,
                                          const std::string& sections = "");

std::string textureSections(const std::vector<std::array<float, 2>>& texVertices,
                            const std::vector<std::array<int, 3>>& texFaces);
// Per face: the face normal line, then the three corner normals.
std::string normalSection(const std::vector<std::array<std::array<float, 3>, 3>>& cornerNormals);

// Each test gets an empty folder of its own, removed afterwards.
class AseFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Writes `text` to a file in the folder and returns its path.
    std::string write(const std::string& name, const std::string& text) const;

    std::string folder;
};
