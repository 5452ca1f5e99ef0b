// The ASE loader: both reading modes, texel conversion, and the refusal of every damaged, cut or
// inconsistent file with a reason and an empty mesh.
#include "3d/object3d.h"
#include "3d/safe_truncation.h"
#include "ase_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using LoaderTest = AseFileTest;

// One damaged file and the answer expected for it. The text is the whole content of the file, so a
// case can be built by editing a good model's text.
struct RefusalCase {
    // Names the case in the trace of a failed check, since the cases of a table run through the
    // same lines.
    const char* what;
    std::string text;
    // LOAD_SINGLE_OBJECT or LOAD_MULTI_OBJECT. The two modes word their reasons differently, so
    // mode and reason have to be chosen together.
    int mode;
    const char* reason;  // must appear in the reason given
};

// Each file is refused with its reason and leaves an empty mesh: nothing of a damaged model may
// reach the renderer.
void expectRefusals(AseFileTest& test, const std::vector<RefusalCase>& cases, bool textured = false)
{
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case keeps the flags, counts and faces of one case out of the
        // next.
        Object3D object;
        object.loadMode = c.mode;
        // Both optional sections are switched together: with textured set, a file must satisfy the
        // texture checks and the normal checks to be accepted.
        object.readTexCoords = textured ? 1 : 0;
        object.readNormals = textured ? 1 : 0;
        std::string reason;
        EXPECT_FALSE(object.loadAse(test.write("damaged.ASE", c.text).c_str(), &reason));
        // A substring is enough, so a table may give just the telling part, such as "numbered -1".
        // The full reason is printed on failure.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(object.numVertices, 0);
        EXPECT_EQ(object.numFaces, 0);
        EXPECT_TRUE(object.faces.empty());
    }
}

// Compares the corners in order, so a face with the same vertices in another winding fails.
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
    std::string reason;
    ASSERT_TRUE(object.loadAse(write("cube.ASE", singleObjectText(cube)).c_str(), &reason)) << reason;

    ASSERT_EQ(object.numVertices, 8);
    ASSERT_EQ(object.numFaces, 12);
    // The cube reaches 50 to each side of its centre, here 10 on each axis: 10 + 50 = 60 on the
    // far side and 10 - 50 = -40 on the near side.
    EXPECT_FLOAT_EQ(object.vertices[7].x, 60.0f);
    EXPECT_FLOAT_EQ(object.vertices[0].y, -40.0f);
    EXPECT_FLOAT_EQ(object.vertices[4].z, 60.0f);
    for (int k = 0; k < 12; ++k) {
        expectFace(object.faces[k], cube.faces[k][0], cube.faces[k][1], cube.faces[k][2]);
        for (int j = 0; j < 3; ++j) {
            // No texture section is read in this test, so texture index and texels must come out
            // as 0.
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
    // loadMode is not set here: the test also relies on a new object starting in the multi-object
    // mode.
    Object3D object;
    std::string reason;
    ASSERT_TRUE(object.loadAse(write("cubes.ASE", text).c_str(), &reason)) << reason;

    ASSERT_EQ(object.numVertices, 16);
    ASSERT_EQ(object.numFaces, 24);
    // The second cube is centred on 200, so its near side lies at 200 - 50 = 150.
    EXPECT_FLOAT_EQ(object.vertices[8].x, 150.0f);  // first vertex of the second cube
    expectFace(object.faces[0], 0, 2, 3);
    expectFace(object.faces[12], 8, 10, 11);  // A number 0 of the second cube is vertex 8
    // Face 23 is face 11 of the second cube (12 + 11). Its own corners 4, 6, 2 are raised by the 8
    // vertices of the first cube to 12, 14, 10.
    expectFace(object.faces[23], 12, 14, 10);
}

TEST_F(LoaderTest, MultiObjectScannerOnlyFindsKeywordsAtTheStartOfAStep)
{
    // Extra tokens before "*MESH_NUMVERTEX" put it on the 2nd to 5th token of a step: the
    // scanner reads the object out of step (a list before its count, a face list without its
    // vertices, or no face list at all), which is a damaged object. Five extra tokens bring it back in step.
    for (int extraTokens : {1, 2, 3, 5}) {
        SCOPED_TRACE(std::to_string(extraTokens) + " extra tokens");
        Object3D object;
        std::string reason;
        // The extra tokens are placed by multiObjectText. Five make up one whole step, so the
        // keyword is again the first token of a step and the cube loads completely.
        const bool loaded =
            object.loadAse(write("shifted.ASE", multiObjectText(cubeMesh(), "Box", extraTokens)).c_str(), &reason);
        EXPECT_EQ(loaded, extraTokens == 5) << reason;
        EXPECT_EQ(object.numVertices, loaded ? 8 : 0);
        EXPECT_EQ(object.numFaces, loaded ? 12 : 0);
        if (!loaded) {
            // rfind with position 0 can match at the very start alone, so this checks that the
            // reason begins with "object 1", the object being read when the scan went wrong.
            EXPECT_EQ(reason.rfind("object 1", 0), 0u) << reason;
        }
    }
}

TEST_F(LoaderTest, TextureCoordinatesBecomeWrappedTexels)
{
    MeshText triangle;
    triangle.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle.faces = {{0, 1, 2}};
    const std::string sections = textureSections({{1.0f, 0.0f}, {0.25f, 0.75f}, {-0.5f, 1.5f}}, {{0, 1, 2}});
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    object.readTexCoords = 1;
    object.loadAse(write("textured.ASE", singleObjectText(triangle, sections)).c_str());

    ASSERT_EQ(object.numTexVertices, 3);
    ASSERT_EQ(object.numTexFaces, 1);
    const Face& face = object.faces[0];
    // A coordinate is multiplied by 255, cut to an integer and reduced to its low 8 bits. 0.25
    // gives 63.75 and so 63; 0.75 gives 191.25 and so 191. Outside 0..1 it wraps: -0.5 gives -127,
    // whose low byte is 129, and 1.5 gives 382 - 256 = 126.
    EXPECT_EQ(face.uv[0].u, 255);
    EXPECT_EQ(face.uv[0].v, 0);
    EXPECT_EQ(face.uv[1].u, 63);
    EXPECT_EQ(face.uv[1].v, 191);
    EXPECT_EQ(face.uv[2].u, 129);
    EXPECT_EQ(face.uv[2].v, 126);
}

// C++ leaves the conversion of a float that does not fit the integer type undefined, so
// texelFromCoordinate has to give a fixed answer for such values: these cases expect 0. Within the
// range the low byte counts: 2.0 gives 510 and so 254, -1.0 gives -255 and so 1.
TEST(TexelFromCoordinate, WrapsLikeA32BitIntegerAndSurvivesNonFiniteValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float t;
        int texel;
    };
    // The last two cases stand on either side of the limit. 2^31 - 128 is 0x7FFFFF80, which still
    // fits, and its low byte is 128. The next float coordinate reaches 2^31, one more than the
    // largest 32-bit integer, and gives 0.
    for (const Case c :
         {Case{0.5f, 127}, Case{2.0f, 254}, Case{-1.0f, 1}, Case{1e20f, 0}, Case{-1e20f, 0}, Case{inf, 0},
          Case{-inf, 0}, Case{std::nanf(""), 0}, Case{8421504.0f, 128} /* × 255 is 2^31 − 128 */,
          Case{8421505.0f, 0} /* × 255 rounds to 2^31 */})
        EXPECT_EQ(texelFromCoordinate(c.t), c.texel) << c.t;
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
    // The vertex field of a corner normal numbers the corners through the whole mesh, three per
    // face, and is not the mesh vertex: corner 2 of face 0 is 2, corner 1 of face 1 is 3 + 1 = 4.
    EXPECT_EQ(object.faces[0].vertexNormal[2].vertex, 2);
    // The length 0.5 must survive: the loader stores normals as written and does not bring them to
    // unit length.
    EXPECT_FLOAT_EQ(object.faces[1].vertexNormal[0].normal.x, 0.5f);
    EXPECT_FLOAT_EQ(object.faces[1].vertexNormal[2].normal.z, -1.0f);
    EXPECT_EQ(object.faces[1].vertexNormal[1].vertex, 4);
    // rotatedNormals holds one list per corner, each with one entry per face, hence 2 here.
    EXPECT_EQ(object.rotatedNormals[2].size(), 2u);
}

// A face line padded to 127 characters, then `tail`: the tail arrives as a line of its own.
std::string longFaceLine(int number, int a, int b, int c, const std::string& tail)
{
    std::string line = faceLine(number, a, b, c);
    line.pop_back();  // the newline
    // The face line without its newline must not exceed 127 characters. Beyond that the unsigned
    // subtraction would wrap to a huge count and the string constructor would throw.
    line += std::string(127 - line.size(), ' ');
    return line + tail;
}

TEST_F(LoaderTest, LongFaceLineIsReadInPiecesAndTheLinesItDisplacesAreNotRead)
{
    MeshText mesh;
    // Eight vertices make the corner numbers 0 to 7 valid. Their positions play no part in this
    // test, so they all lie at the origin.
    mesh.vertices.assign(8, {0, 0, 0});
    const std::vector<std::array<float, 2>> texels = {{0.5f, 0.25f}, {1.0f, 1.0f}};
    const std::string textures = textureSections(texels, {{0, 1, 0}, {1, 1, 0}});
    struct Case {
        const char* what;
        // The count declared in the file, which may differ from the number of lines in faceLines.
        // The cases with 2 faces also carry the texture sections.
        int numFaces;
        std::string faceLines;
        std::vector<std::array<int, 3>> faces;  // a, b, c of every face after loading
    };
    const std::vector<Case> cases = {
        // An exporter's long line: its tail is no face, and it takes the place of face 1's line,
        // which stays unread (face 1 keeps vertex 0).
        {"tail of an exporter's line",
         2,
         longFaceLine(0, 5, 6, 7, "\t*MESH_MTLID 3\n") + faceLine(1, 1, 2, 3),
         {{5, 6, 7}, {0, 0, 0}}},
        // A tail that reads as a face is taken as the next face's line.
        {"tail that reads as face 1",
         2,
         longFaceLine(0, 5, 6, 7, "*MESH_FACE 1:    A: 3 B: 4 C: 2\n") + faceLine(1, 1, 2, 3),
         {{5, 6, 7}, {3, 4, 2}}},
        // Cut right before its newline: the newline alone is the next line.
        {"line of exactly 127 characters",
         2,
         longFaceLine(0, 5, 6, 7, "\n") + faceLine(1, 1, 2, 3),
         {{5, 6, 7}, {0, 0, 0}}},
        {"short lines after the count", 1, faceLine(0, 5, 6, 7) + faceLine(1, 1, 2, 3), {{5, 6, 7}}},
    };
    // Each declared face takes up one read, whatever that read returns. With a count of 2 and a
    // long first line, the tail is the second read, and the real line of face 1 is left over
    // behind the list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object3D object;
        object.loadMode = LOAD_SINGLE_OBJECT;
        // The texture sections list two faces, more than the one-face case has, so that case
        // neither carries them nor asks for them.
        object.readTexCoords = c.numFaces == 2 ? 1 : 0;
        std::string reason;
        const std::string sections = c.numFaces == 2 ? textures : "";
        ASSERT_TRUE(object.loadAse(
            write("long.ASE", singleObjectTextWithFaceLines(mesh, c.numFaces, c.faceLines, sections)).c_str(), &reason))
            << reason;
        ASSERT_EQ(object.numFaces, int32_t(c.faces.size()));
        for (size_t k = 0; k < c.faces.size(); ++k)
            expectFace(object.faces[k], c.faces[k][0], c.faces[k][1], c.faces[k][2]);
        if (c.numFaces == 2) {  // the sections after the face list are still found
            EXPECT_EQ(object.numTexFaces, 2);
            // The second texture face is {1, 1, 0}, so a first index of 1 shows that it went to
            // face 1, although that face's own line was not read. Texture vertex 0 has u = 0.5,
            // which gives texel 127.
            EXPECT_EQ(object.faces[1].texIndex[0], 1);
            EXPECT_EQ(object.faces[0].uv[0].u, 127);
        }
    }

    // What a long line must not bring in: a tail naming a vertex that does not exist, and a
    // mesh whose unread faces would name a vertex 0 that it does not have.
    MeshText empty;
    // With 8 vertices the highest valid corner is 7. A tail taken as a face line must pass the
    // same range check as any other face line.
    expectRefusals(
        *this, {
                   {"tail naming vertex 8",
                    singleObjectTextWithFaceLines(mesh, 2, longFaceLine(0, 5, 6, 7, "*MESH_FACE 1:    A: 8 B: 1\n")),
                    LOAD_SINGLE_OBJECT, "face 1 uses vertex 8, but the mesh has 8 vertices"},
                   {"faces without vertices", singleObjectTextWithFaceLines(empty, 1, faceLine(0, 0, 0, 0)),
                    LOAD_SINGLE_OBJECT, "the model declares 1 faces but has no vertices"},
               });
}

TEST_F(LoaderTest, SingleObjectEntriesMustMatchTheirCountsAndNameTheirOwnVertices)
{
    MeshText mesh;
    mesh.vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const std::string good = faceLine(0, 2, 1, 0) + faceLine(1, 0, 1, 2);
    // The declared count and the lines are given separately, so that a case can make them
    // disagree.
    auto withFaces = [&](int count, const std::string& lines) {
        return singleObjectTextWithFaceLines(mesh, count, lines);
    };
    std::string vertexCut = singleObjectTextWithFaceLines(mesh, 2, good);
    vertexCut.replace(vertexCut.find("*MESH_VERTEX 2"), 14, "*MESH_VERTEX x");
    std::string vertexTwice = singleObjectTextWithFaceLines(mesh, 2, good);
    // The third line now claims number 1 again. Accepting it would overwrite vertex 1 and leave
    // vertex 2 without a position.
    vertexTwice.replace(vertexTwice.find("*MESH_VERTEX 2"), 14, "*MESH_VERTEX 1");
    std::string vertexExtra = singleObjectTextWithFaceLines(mesh, 2, good);
    // Adds a fourth line inside the vertex list while the declared count stays 3. This text is
    // meant to load and is used at the end of the test.
    vertexExtra.insert(vertexExtra.find("\t\t}\n\t\t*MESH_FACE_LIST"), "\t\t\t*MESH_VERTEX 3\t0\t0\t0\n");
    std::string noFaceCount = withFaces(2, good);
    // Spoils the keyword by one letter, so the search for the count fails even though the face
    // list itself is intact.
    noFaceCount.replace(noFaceCount.find("*MESH_NUMFACES"), 14, "*MESH_NUMFACEZ");
    std::string hexCount = withFaces(2, good);
    // The count is also read in hexadecimal notation: 0x7fffffff arrives as 2147483647, the
    // largest 32-bit integer, and is refused as more than the file could hold.
    hexCount.replace(hexCount.find("*MESH_NUMFACES 2"), 16, "*MESH_NUMFACES 0x7fffffff");
    const int single = LOAD_SINGLE_OBJECT;
    expectRefusals(
        *this,
        {
            {"corner beyond the vertices", withFaces(2, faceLine(0, 2, 1, 0) + faceLine(1, 0, 3, 2)), single,
             "face 1 uses vertex 3, but the mesh has 3 vertices"},
            // Narrowed to 16 bits these would be the valid vertices 1 and 1.
            {"corner 65537", withFaces(2, faceLine(0, 2, 1, 0) + faceLine(1, 0, 65537, 2)), single,
             "face 1 uses vertex 65537"},
            {"corner -65535", withFaces(2, faceLine(0, 2, 1, 0) + faceLine(1, 0, -65535, 2)), single,
             "face 1 uses vertex -65535"},
            {"face stops after A", withFaces(2, faceLine(0, 2, 1, 0) + "\t\t\t*MESH_FACE 1:    A: 1 B: x C: 2\n"),
             single, "face line 1 is damaged"},
            {"face numbered beyond the count", withFaces(2, faceLine(0, 2, 1, 0) + faceLine(9, 1, 1, 1)), single,
             "face line 1 is numbered 9, outside 0..1"},
            {"face numbered -1", withFaces(2, faceLine(0, 2, 1, 0) + faceLine(-1, 1, 1, 1)), single, "numbered -1"},
            {"face listed twice", withFaces(2, faceLine(0, 2, 1, 0) + faceLine(0, 1, 1, 1)), single,
             "face 0 is listed twice"},
            {"fewer faces than declared", withFaces(3, good), single, "face line 2 is damaged"},
            {"no faces at all", withFaces(0, ""), single, "the model has no faces"},
            {"vertex line damaged", vertexCut, single, "vertex line 2 is damaged"},
            {"vertex listed twice", vertexTwice, single, "vertex 1 is listed twice"},
            {"no face count", noFaceCount, single, "no *MESH_NUMFACES"},
            {"count the file cannot hold", hexCount, single, "face count 2147483647 is outside"},
        });

    // Lines after a list's count are not read.
    Object3D extra;
    extra.loadMode = single;
    std::string reason;
    ASSERT_TRUE(extra.loadAse(write("extra.ASE", vertexExtra).c_str(), &reason)) << reason;
    EXPECT_EQ(extra.numVertices, 3);
    // Vertex 2 still has the x of its own line, 7, and the added line with number 3 has left no
    // trace in the mesh.
    EXPECT_EQ(extra.vertices[2].x, 7.0f);
}

TEST_F(LoaderTest, CutEmptyOrForeignFilesAreRefusedInBothModes)
{
    const std::string single = singleObjectText(cubeMesh());
    const std::string two = multiObjectText(cubeMesh(0.0f), "A") + multiObjectText(cubeMesh(200.0f), "B");
    // Searches that start from the second object's name find keywords of that object, not the same
    // keywords in the first one.
    const size_t secondObject = two.find("\"B\"");
    std::string randomBytes;
    // A fixed formula gives the same bytes on every run. As 251 is prime and does not divide 7919,
    // the values pass through all of 0 to 250 again and again, so zero bytes, newlines and
    // asterisks are among them.
    for (int i = 0; i < 4000; ++i)
        randomBytes += char((i * 7919 + 13) % 251);
    const int S = LOAD_SINGLE_OBJECT, M = LOAD_MULTI_OBJECT;
    // Most files here are cut at a keyword found in the text. Were a keyword not found, substr
    // would keep the whole model, which loads, and the case would fail instead of passing
    // unnoticed. In multi-object mode a good first object does not save the file: damage in the
    // second leaves the mesh empty.
    expectRefusals(
        *this, {
                   {"empty, single", "", S, "no *MESH_NUMVERTEX"},
                   {"empty, multi", "", M, "holds no readable object with faces"},
                   {"no keywords, single", "nothing to see here\n", S, "no *MESH_NUMVERTEX"},
                   {"no keywords, multi", "nothing to see here\n", M, "holds no readable object with faces"},
                   {"random bytes, single", randomBytes, S, "no *MESH_NUMVERTEX"},
                   {"random bytes, multi", randomBytes, M, "holds no readable object with faces"},
                   {"cut in the vertex list, single", single.substr(0, single.find("*MESH_VERTEX 3")), S,
                    "vertex line 3 is damaged"},
                   {"cut in half, single", single.substr(0, single.size() / 2), S, "the file ends after"},
                   {"cut in the second object's vertices", two.substr(0, two.find("*MESH_VERTEX 3", secondObject)), M,
                    "object 2: vertex 3 of 8 is missing or damaged"},
                   {"cut in the second object's faces", two.substr(0, two.find("*MESH_FACE    5", secondObject)), M,
                    "object 2: face 5 of 12 is missing or damaged"},
                   {"cut before the second object's colour", two.substr(0, two.find("*WIREFRAME_COLOR", secondObject)),
                    M, "object 2: the file ends before its *WIREFRAME_COLOR"},
                   {"cut three quarters in, multi", two.substr(0, two.size() * 3 / 4), M, "object 2"},
               });

    // A directory is not a model file, whatever the mode.
    for (int mode : {S, M}) {
        Object3D object;
        object.loadMode = mode;
        std::string reason;
        // The fixture's own folder serves as a path that exists but is not a file. The reason is
        // compared in full here, because it has to be the same in both modes.
        EXPECT_FALSE(object.loadAse(folder.c_str(), &reason));
        EXPECT_EQ(reason, "not a regular file");
    }
}

TEST_F(LoaderTest, MultiObjectCountsAndIndicesAreCheckedPerObject)
{
    MeshText second = cubeMesh();
    second.faces[0] = {0, 8, 1};  // vertex 8 of the whole mesh exists, but not in this object
    // 65537 is 65536 + 1, and -65535 is 1 - 65536: both have 1 in their low 16 bits. The range
    // check must therefore see the number as read, before it is stored in a 16-bit field.
    MeshText wrapped = cubeMesh();
    wrapped.faces[3] = {65537, 1, 2};  // would wrap to vertex 1
    MeshText negative = cubeMesh();
    negative.faces[3] = {-65535, 1, 2};
    // The first object lists no vertex, then declares 8 in a later step of the scanner: its faces
    // would be offset by −8 from the vertices of the object.
    std::string countAgain = multiObjectText(cubeMesh(), "A");
    countAgain.replace(countAgain.find("*MESH_NUMVERTEX 8"), 17, "*MESH_NUMVERTEX 0");
    // The first *PAD brings the second count to the start of a step, where the scanner looks for
    // keywords. The three after it fill that step to its five tokens.
    countAgain.replace(countAgain.find("*MESH_VERTEX_LIST {"),
                       countAgain.find("*MESH_FACE_LIST") - countAgain.find("*MESH_VERTEX_LIST {"),
                       "*MESH_VERTEX_LIST {\n}\n*PAD *MESH_NUMVERTEX 8 *PAD *PAD *PAD\n");
    std::string tooMany = multiObjectText(cubeMesh(), "A") + multiObjectText(cubeMesh(), "B");
    // rfind changes the last object's count alone. Object 2 then declares 13 faces and lists 12,
    // numbered 0 to 11, so face 12 is the missing one.
    tooMany.replace(tooMany.rfind("*MESH_NUMFACES 12"), 17, "*MESH_NUMFACES 13");
    std::string fewVertices = multiObjectText(cubeMesh(), "A");
    // One vertex fewer is declared than listed. For vertices a surplus line is an error in this
    // mode, while surplus face lines are passed over, as the next test shows.
    fewVertices.replace(fewVertices.find("*MESH_NUMVERTEX 8"), 17, "*MESH_NUMVERTEX 7");
    std::string hugeCount = multiObjectText(cubeMesh(), "A");
    // 60000 would still fit 16-bit indices, so this case reaches the check of the count against
    // what remains of the file, not the limit on the merged mesh.
    hugeCount.replace(hugeCount.find("*MESH_NUMVERTEX 8"), 17, "*MESH_NUMVERTEX 60000");
    const int M = LOAD_MULTI_OBJECT;
    expectRefusals(
        *this, {
                   {"index of the next object", multiObjectText(cubeMesh(), "A") + multiObjectText(second, "B"), M,
                    "object 2: face 0 uses vertex 8, but the object has 8 vertices"},
                   {"65537", multiObjectText(wrapped, "A"), M, "object 1: face 3 uses vertex 65537"},
                   {"-65535", multiObjectText(negative, "A"), M, "object 1: face 3 uses vertex -65535"},
                   {"more faces declared than listed", tooMany, M, "object 2: face 12 of 13 is missing or damaged"},
                   {"vertex count declared again after the list", countAgain, M,
                    "object 1 declares 8 vertices after listing 0"},
                   {"fewer vertices declared than listed", fewVertices, M, "object 1 lists more vertices than the 7"},
                   {"count the file cannot hold", hugeCount, M, "vertex count 60000 is more than the remaining"},
               });
}

TEST_F(LoaderTest, MultiObjectFaceLinesBeyondTheCountAreNotRead)
{
    std::string text = multiObjectText(cubeMesh(), "A") + multiObjectText(cubeMesh(), "B");
    text.replace(text.rfind("*MESH_NUMFACES 12"), 17, "*MESH_NUMFACES 11");
    Object3D object;
    object.loadMode = LOAD_MULTI_OBJECT;
    std::string reason;
    ASSERT_TRUE(object.loadAse(write("extra.ASE", text).c_str(), &reason)) << reason;
    EXPECT_EQ(object.numVertices, 16);
    // The first cube gives 12 faces and the second the 11 it declares, 23 in all. Its twelfth line
    // is left unread, but its 8 vertices are complete.
    ASSERT_EQ(object.numFaces, 23);
    // Face 22 is face 10 of the second cube (12 + 10), the last one read. Its corners are raised
    // by the first cube's 8 vertices.
    const std::array<int, 3> last = cubeMesh().faces[10];
    expectFace(object.faces[22], last[0] + 8, last[1] + 8, last[2] + 8);
}

TEST_F(LoaderTest, MergedMeshBeyond16BitIndicesIsRefusedNotWrapped)
{
    // 65 536 vertices before the cube: its vertex 0 would be index 65 536, which a 16-bit face
    // field would store as 0.
    MeshText cloud;
    // The cloud alone is acceptable: its indices end at 65535, the highest a 16-bit field can
    // hold. Its single face makes it an object with faces. The 8 vertices of the cube then bring
    // the total to 65544, so object 2 is the one named in the reason.
    cloud.vertices.assign(65536, {1.0f, 2.0f, 3.0f});
    cloud.faces = {{0, 1, 2}};
    expectRefusals(*this, {{"65544 vertices", multiObjectText(cloud, "Cloud") + multiObjectText(cubeMesh(), "Box"),
                            LOAD_MULTI_OBJECT, "object 2 brings the mesh to 65544 vertices"}});
}

TEST_F(LoaderTest, TextureAndNormalSectionsMustBeWholeWhenAskedFor)
{
    MeshText triangle;
    triangle.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle.faces = {{0, 1, 2}, {2, 1, 0}};
    const std::vector<std::array<float, 2>> texels = {{0.5f, 0.25f}, {1.0f, 1.0f}};
    const std::string normals =
        normalSection({{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}});
    auto file = [&](const std::string& sections) { return singleObjectText(triangle, sections); };
    // The complete set of sections, texture first and normals after. It must load before the
    // damaged variants below can prove anything, since a fault in the helper text would make them
    // fail for another reason.
    const std::string whole = textureSections(texels, {{0, 1, 0}, {1, 1, 0}}) + normals;
    Object3D good;
    good.loadMode = LOAD_SINGLE_OBJECT;
    good.readTexCoords = good.readNormals = 1;
    std::string reason;
    ASSERT_TRUE(good.loadAse(write("good.ASE", file(whole)).c_str(), &reason)) << reason;

    // One texture face for two faces: the second face stays on texture vertex 0, (0.5, 0.25).
    Object3D fewer;
    fewer.loadMode = LOAD_SINGLE_OBJECT;
    fewer.readTexCoords = fewer.readNormals = 1;
    ASSERT_TRUE(
        fewer.loadAse(write("fewer.ASE", file(textureSections(texels, {{1, 1, 1}}) + normals)).c_str(), &reason))
        << reason;
    EXPECT_EQ(fewer.numTexFaces, 1);
    // The one texture face {1, 1, 1} goes to face 0, and texture vertex 1 has u = 1.0, which gives
    // texel 255.
    EXPECT_EQ(fewer.faces[0].uv[0].u, 255);
    EXPECT_EQ(fewer.faces[1].texIndex[2], 0);
    EXPECT_EQ(fewer.faces[1].uv[2].u, 127);
    // 0.25 × 255 = 63.75, cut to 63.
    EXPECT_EQ(fewer.faces[1].uv[2].v, 63);

    const int S = LOAD_SINGLE_OBJECT;
    expectRefusals(
        *this,
        {
            {"texture index beyond", file(textureSections(texels, {{0, 7, 0}, {1, 1, 0}}) + normals), S,
             "texture face 0 uses texture vertex 7, but there are 2"},
            {"texture index negative", file(textureSections(texels, {{0, 1, -3}, {1, 1, 0}}) + normals), S,
             "uses texture vertex -3"},
            {"no texture vertices", file(textureSections({}, {{1, 1, 1}, {1, 1, 1}}) + normals), S,
             "uses texture vertex 1, but there are 0"},
            {"more texture faces than faces",
             file(textureSections(texels, {{0, 1, 0}, {1, 1, 0}, {1, 0, 1}}) + normals), S,
             "declares 3 texture faces for its 2 faces"},
            {"no texture sections", file(normals), S, "no *MESH_NUMTVERTEX"},
            {"no normals", file(textureSections(texels, {{0, 1, 0}, {1, 1, 0}})), S, "no *MESH_NORMALS section"},
            {"normals cut", file(whole.substr(0, whole.rfind("*MESH_VERTEXNORMAL"))), S,
             "normal line 3 of face 1 is damaged"},
        },
        true);
}

}  // namespace
