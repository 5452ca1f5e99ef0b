// The ASE loader: both reading modes, partial and damaged input, texel conversion and the
// failures that end the process.
#include "3d/object3d.h"
#include "3d/safe_truncation.h"
#include "ase_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using LoaderTest = AseFileTest;

void expectFace(const Face& face, int a, int b, int c)
{
    EXPECT_EQ(face.a, a);
    EXPECT_EQ(face.b, b);
    EXPECT_EQ(face.c, c);
}

TEST_F(LoaderTest, SingleObjectCubeWithoutTextureOrNormals)
{
    const MeshText cube = cubeMesh(10.0f);
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    object.loadAse(write("cube.ASE", singleObjectText(cube)).c_str());

    ASSERT_EQ(object.numVertices, 8);
    ASSERT_EQ(object.numFaces, 12);
    EXPECT_FLOAT_EQ(object.vertices[7].x, 60.0f);
    EXPECT_FLOAT_EQ(object.vertices[0].y, -40.0f);
    EXPECT_FLOAT_EQ(object.vertices[4].z, 60.0f);
    for (int k = 0; k < 12; ++k) {
        expectFace(object.faces[k], cube.faces[k][0], cube.faces[k][1], cube.faces[k][2]);
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(object.faces[k].texIndex[j], 0);
            EXPECT_EQ(object.faces[k].uv[j].u, 0);
            EXPECT_EQ(object.faces[k].uv[j].v, 0);
        }
    }
    // The loader leaves the object ready to render: back faces culled, light toward −z, room
    // for two triangles per face.
    EXPECT_EQ(object.cullWord, 0);
    EXPECT_FLOAT_EQ(object.lightDirection.z, -1.0f);
    EXPECT_EQ(object.triangles.size(), 24u);
    EXPECT_EQ(object.transformedVertices.size(), 8u);
}

TEST_F(LoaderTest, MultiObjectModeConcatenatesObjectsWithARunningVertexBase)
{
    const std::string text = "*3DSMAX_ASCIIEXPORT 200\n" + multiObjectText(cubeMesh(0.0f), "BoxA") +
                             multiObjectText(cubeMesh(200.0f), "BoxB");
    Object3D object;
    object.loadAse(write("cubes.ASE", text).c_str());

    ASSERT_EQ(object.numVertices, 16);
    ASSERT_EQ(object.numFaces, 24);
    EXPECT_FLOAT_EQ(object.vertices[8].x, 150.0f);  // first vertex of the second cube
    expectFace(object.faces[0], 0, 2, 3);
    expectFace(object.faces[12], 8, 10, 11);  // A number 0 of the second cube is vertex 8
    expectFace(object.faces[23], 12, 14, 10);
}

TEST_F(LoaderTest, MultiObjectScannerOnlyFindsKeywordsAtTheStartOfAStep)
{
    // Extra tokens before "*MESH_NUMVERTEX" put it on the 2nd to 5th token of a step: the
    // object is not recognised. Five extra tokens bring it back in step.
    struct Case {
        int extraTokens;
        int vertices;
    };
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{5, 8}}) {
        Object3D object;
        object.loadAse(write("shifted.ASE", multiObjectText(cubeMesh(), "Box", c.extraTokens)).c_str());
        EXPECT_EQ(object.numVertices, c.vertices) << c.extraTokens << " extra tokens";
        EXPECT_EQ(object.numFaces, c.vertices == 0 ? 0 : 12) << c.extraTokens << " extra tokens";
    }
}

TEST_F(LoaderTest, TextureCoordinatesBecomeWrappedTexels)
{
    MeshText triangle;
    triangle.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle.faces = {{0, 1, 2}};
    const std::string sections =
        textureSections({{1.0f, 0.0f}, {0.25f, 0.75f}, {-0.5f, 1.5f}}, {{0, 1, 2}});
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    object.readTexCoords = 1;
    object.loadAse(write("textured.ASE", singleObjectText(triangle, sections)).c_str());

    ASSERT_EQ(object.numTexVertices, 3);
    ASSERT_EQ(object.numTexFaces, 1);
    const Face& face = object.faces[0];
    EXPECT_EQ(face.uv[0].u, 255);
    EXPECT_EQ(face.uv[0].v, 0);
    EXPECT_EQ(face.uv[1].u, 63);
    EXPECT_EQ(face.uv[1].v, 191);
    EXPECT_EQ(face.uv[2].u, 129);
    EXPECT_EQ(face.uv[2].v, 126);
}

TEST(TexelFromCoordinate, WrapsLikeA32BitIntegerAndSurvivesNonFiniteValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float t;
        int texel;
    };
    for (const Case c : {Case{0.5f, 127}, Case{2.0f, 254}, Case{-1.0f, 1}, Case{1e20f, 0},
                         Case{-1e20f, 0}, Case{inf, 0}, Case{-inf, 0}, Case{std::nanf(""), 0},
                         Case{8421504.0f, 128} /* × 255 is 2^31 − 128 */,
                         Case{8421505.0f, 0} /* × 255 rounds to 2^31 */})
        EXPECT_EQ(texelFromCoordinate(c.t), c.texel) << c.t;
}

TEST_F(LoaderTest, TextureIndicesOutsideTheTextureVerticesUseTheFirstOne)
{
    MeshText triangle;
    triangle.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle.faces = {{0, 1, 2}, {2, 1, 0}};
    // Face 1 has no texture-face line at all; face 0 names indices 7 and −3.
    const std::string sections = textureSections({{0.5f, 0.25f}, {1.0f, 1.0f}}, {{1, 7, -3}});
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    object.readTexCoords = 1;
    object.loadAse(write("badtex.ASE", singleObjectText(triangle, sections)).c_str());

    EXPECT_EQ(object.faces[0].uv[0].u, 255);
    for (int j : {1, 2}) {
        EXPECT_EQ(object.faces[0].uv[j].u, 127);
        EXPECT_EQ(object.faces[0].uv[j].v, 63);
    }
    EXPECT_EQ(object.faces[1].uv[2].u, 127);

    // No texture vertices at all: every corner gets texel (0, 0).
    Object3D bare;
    bare.loadMode = LOAD_SINGLE_OBJECT;
    bare.readTexCoords = 1;
    bare.loadAse(write("notex.ASE", singleObjectText(triangle, textureSections({}, {{1, 1, 1}}))).c_str());
    EXPECT_EQ(bare.faces[0].uv[0].u, 0);
    EXPECT_EQ(bare.faces[0].uv[0].v, 0);
}

TEST_F(LoaderTest, NormalSectionFillsTheCornerNormals)
{
    MeshText triangle;
    triangle.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle.faces = {{0, 1, 2}, {0, 2, 1}};
    const std::string sections =
        normalSection({{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {{{0.5f, 0, 0}, {0, -1, 0}, {0, 0, -1}}}});
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    object.readNormals = 1;
    object.loadAse(write("normals.ASE", singleObjectText(triangle, sections)).c_str());

    EXPECT_FLOAT_EQ(object.faces[0].vertexNormal[0].normal.x, 1.0f);
    EXPECT_FLOAT_EQ(object.faces[0].vertexNormal[1].normal.y, 1.0f);
    EXPECT_FLOAT_EQ(object.faces[0].vertexNormal[2].normal.z, 1.0f);
    EXPECT_EQ(object.faces[0].vertexNormal[2].vertex, 2);
    EXPECT_FLOAT_EQ(object.faces[1].vertexNormal[0].normal.x, 0.5f);
    EXPECT_FLOAT_EQ(object.faces[1].vertexNormal[2].normal.z, -1.0f);
    EXPECT_EQ(object.faces[1].vertexNormal[1].vertex, 4);
    EXPECT_EQ(object.rotatedNormals[2].size(), 2u);
}

TEST_F(LoaderTest, LongFaceLineIsReadInPiecesOf127Characters)
{
    MeshText mesh;
    mesh.vertices.assign(8, {0, 0, 0});
    // Face 0's line is padded past 127 characters; its tail reads as a line for face 1, so the
    // real line for face 1 is never reached.
    std::string first = "\t\t\t*MESH_FACE 0:    A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0";
    first += std::string(127 - first.size(), ' ');
    first += "*MESH_FACE 1:    A: 3 B: 4 C: 5\n";
    const std::string lines = first + faceLine(1, 6, 7, 0);
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    object.loadAse(write("long.ASE", singleObjectTextWithFaceLines(mesh, 2, lines)).c_str());

    ASSERT_EQ(object.numFaces, 2);
    expectFace(object.faces[0], 0, 1, 2);
    expectFace(object.faces[1], 3, 4, 5);
}

TEST_F(LoaderTest, DamagedEntriesKeepWhatWasDecodedAndIgnoreUnknownNumbers)
{
    MeshText mesh;
    mesh.vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    std::string lines = faceLine(0, 2, 1, 0);
    lines += "\t\t\t*MESH_FACE 1:    A: 1 B: x C: 2\n";  // stops after A
    lines += faceLine(9, 1, 1, 1);                      // no face 9: ignored
    lines += faceLine(-1, 1, 1, 1);                     // nor face −1
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    object.loadAse(write("damaged.ASE", singleObjectTextWithFaceLines(mesh, 4, lines)).c_str());

    ASSERT_EQ(object.numFaces, 4);
    expectFace(object.faces[0], 2, 1, 0);
    expectFace(object.faces[1], 1, 0, 0);
    expectFace(object.faces[2], 0, 0, 0);
    expectFace(object.faces[3], 0, 0, 0);
}

TEST_F(LoaderTest, FilesThatEndEarlyGivePartialMeshes)
{
    const std::string whole = singleObjectText(cubeMesh());
    // Cut inside the vertex list: the vertices read so far are kept, the faces stay zeroed.
    const std::string cut = whole.substr(0, whole.find("*MESH_VERTEX 3"));
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    object.readTexCoords = 1;
    object.readNormals = 1;
    object.loadAse(write("cut.ASE", cut).c_str());
    EXPECT_EQ(object.numVertices, 8);
    EXPECT_EQ(object.numFaces, 12);
    EXPECT_FLOAT_EQ(object.vertices[2].y, 50.0f);
    EXPECT_FLOAT_EQ(object.vertices[5].x, 0.0f);
    expectFace(object.faces[11], 0, 0, 0);

    // Multi-object mode: the second cube ends inside its vertex list. Its vertex entries exist
    // (those never read stay zero) and the scan stops without faces for it.
    const std::string two = multiObjectText(cubeMesh(0.0f), "A") + multiObjectText(cubeMesh(200.0f), "B");
    const std::string twoCut = two.substr(0, two.find("*MESH_VERTEX 3", two.find("\"B\"")));
    Object3D merged;
    merged.loadAse(write("cut2.ASE", twoCut).c_str());
    EXPECT_EQ(merged.numVertices, 16);
    EXPECT_EQ(merged.numFaces, 12);
    EXPECT_FLOAT_EQ(merged.vertices[10].y, 250.0f);
    EXPECT_FLOAT_EQ(merged.vertices[11].x, 0.0f);

    // A file without any keyword gives an empty mesh in both modes.
    for (int mode : {LOAD_SINGLE_OBJECT, LOAD_MULTI_OBJECT}) {
        Object3D empty;
        empty.loadMode = mode;
        empty.loadAse(write("empty.ASE", "nothing to see here\n").c_str());
        EXPECT_EQ(empty.numVertices, 0);
        EXPECT_EQ(empty.numFaces, 0);
    }
}

using LoaderDeathTest = AseFileTest;

TEST_F(LoaderDeathTest, MissingFileEndsTheProcessNamingIt)
{
    Object3D object;
    EXPECT_EXIT(object.loadAse((folder + "/no_such_model.ASE").c_str()),
                ::testing::ExitedWithCode(1), "no_such_model\\.ASE");
}

TEST_F(LoaderDeathTest, FaceNamingAMissingVertexIsRejected)
{
    MeshText mesh = cubeMesh();
    mesh.faces[5] = {5, 9, 0};
    const std::string path = write("holed.ASE", singleObjectText(mesh));
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    EXPECT_EXIT(object.loadAse(path.c_str()), ::testing::ExitedWithCode(1),
                "holed\\.ASE: face 5 uses vertex 9, but the mesh has 8 vertices");

    // In multi-object mode the check applies to the index after the vertex base is added.
    MeshText second = cubeMesh();
    second.faces[0] = {0, 8, 1};
    const std::string multi = write("multi.ASE", multiObjectText(cubeMesh(), "A") +
                                                     multiObjectText(second, "B"));
    Object3D merged;
    EXPECT_EXIT(merged.loadAse(multi.c_str()), ::testing::ExitedWithCode(1),
                "multi\\.ASE: face 12 uses vertex 16");
}

TEST_F(LoaderDeathTest, MergedIndexBeyond16BitsIsRejectedNotWrapped)
{
    // 65 536 vertices before the cube: its vertex 0 would be index 65 536, which a 16-bit face
    // field would store as 0.
    MeshText cloud;
    cloud.vertices.assign(65536, {1.0f, 2.0f, 3.0f});
    const std::string path = write("big.ASE", multiObjectText(cloud, "Cloud") +
                                                  multiObjectText(cubeMesh(), "Box"));
    Object3D object;
    EXPECT_EXIT(object.loadAse(path.c_str()), ::testing::ExitedWithCode(1),
                "big\\.ASE: face 0 uses vertex 65536");
}

TEST_F(LoaderDeathTest, NegativeCountIsRejected)
{
    const std::string text = "*GEOMOBJECT {\n*MESH_NUMVERTEX -4\n*MESH_NUMFACES 1\n}\n";
    const std::string path = write("negative.ASE", text);
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    EXPECT_EXIT(object.loadAse(path.c_str()), ::testing::ExitedWithCode(1),
                "negative\\.ASE: vertex count -4");
}

}  // namespace
