// Object3D::render: triangulation of clipped faces, depth order, facing, light, environment
// mapping, colour modes and the configurations that must draw nothing.
#include "3d/object3d.h"
#include "3d/safe_truncation.h"
#include "core/frame_geometry.h"
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Corners = std::array<Vector3, 3>;

const uint32_t kBackground = 0x123456;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// An object whose model space is camera space (no rotation, no offset): one face per entry.
void buildObject(Object3D& object, const std::vector<Corners>& faces)
{
    object.loadMode = LOAD_SINGLE_OBJECT;
    // Faces share no vertices: face k owns entries 3k to 3k + 2, so a test can place each face
    // independently.
    object.vertices.clear();
    object.faces.assign(faces.size(), Face());
    for (size_t k = 0; k < faces.size(); ++k) {
        for (const Vector3& p : faces[k])
            object.vertices.push_back(p);
        // Indices are 16 bits wide, so 3k + 2 must not pass 65535, which allows up to 21845 faces.
        object.faces[k].a = uint16_t(3 * k);
        object.faces[k].b = uint16_t(3 * k + 1);
        object.faces[k].c = uint16_t(3 * k + 2);
    }
    object.numVertices = int32_t(object.vertices.size());
    object.numFaces = int32_t(faces.size());
    object.allocateWorkArrays();
    object.setFieldOfView(60.0f);
    object.nearZ = -50.0f;
    object.renderMode = RENDER_FLAT;
    // Colour mode 1 scales white by the light, so a face turned fully to the light comes out as
    // 0xFFFFFF, the value many tests count. Tests that need another mode or culling setting
    // override it after this call.
    object.setColourMode(1, 0xFFFFFF);
}

// Counter-clockwise as seen from the eye: faces the eye and the light.
Corners facingSquareHalf(float size, float z)
{
    // A right triangle with its right angle at (-size, -size). All corners share one z, so its
    // depth sum is 3z: -600 for z = -200.
    return {Vector3(-size, -size, z), Vector3(size, -size, z), Vector3(-size, size, z)};
}

// A frame filled with the background colour, so counting kBackground gives the pixels left
// untouched. Both readers look at image -1, the one the tests pass to render. `at` does no range
// check.
struct Canvas {
    ImageSet set;
    Canvas() { set.setup(FRAME_WIDTH, FRAME_HEIGHT, kBackground); }
    uint32_t at(int x, int y) { return set.pixels(-1)[y * FRAME_WIDTH + x]; }
    int count(uint32_t colour)
    {
        int n = 0;
        for (int i = 0; i < FRAME_PIXEL_COUNT; ++i)
            n += set.pixels(-1)[i] == colour;
        return n;
    }
};

TEST(RenderTriangulation, FaceInFrontGivesOneTriangleOfCorners120)
{
    Object3D object;
    buildObject(object, {{Vector3(1, 0, -100), Vector3(2, 0, -100), Vector3(3, 0, -100)}});
    // No drawer handles mode 5, so the frame stays empty while the triangle and depth lists are
    // still filled for inspection. The triangle here is listed although its corners lie on one
    // line.
    object.renderMode = 5;
    Canvas canvas;
    object.render(canvas.set, -1, 0, 4);
    ASSERT_EQ(object.triangleCount, 1);
    const Triangle& t = object.triangles[0];
    EXPECT_EQ(object.triangleVertices[t.a].x, 2.0f);
    EXPECT_EQ(object.triangleVertices[t.b].x, 3.0f);
    EXPECT_EQ(object.triangleVertices[t.c].x, 1.0f);
}

TEST(RenderTriangulation, CutFaceBecomesAFanOfTwoAndHiddenFaceNone)
{
    Object3D object;
    buildObject(object, {{Vector3(0, 0, -10), Vector3(0, 0, -20), Vector3(0, 0, 5)},          // behind
                         {Vector3(0, 0, -100), Vector3(90, 0, -100), Vector3(0, 90, -10)}});  // cut
    object.renderMode = 5;
    Canvas canvas;
    object.render(canvas.set, -1, 0, 4);
    // `triangles` keeps the order of creation and only `depthList` is sorted. That is why
    // triangles[0] is the first fan triangle below, while depthList[0] describes the second.
    ASSERT_EQ(object.triangleCount, 2);
    // The clipped polygon is (corner 1, crossing 1→2, crossing 2→0, corner 0); the fan shares
    // its first vertex.
    const Triangle& first = object.triangles[0];
    const Triangle& second = object.triangles[1];
    EXPECT_EQ(object.triangleVertices[first.a].x, 90.0f);
    EXPECT_NEAR(object.triangleVertices[first.b].x, 40.0f, 1e-4f);
    EXPECT_NEAR(object.triangleVertices[first.c].y, 50.0f, 1e-4f);
    EXPECT_EQ(object.triangleVertices[second.a].x, 90.0f);
    EXPECT_NEAR(object.triangleVertices[second.b].y, 50.0f, 1e-4f);
    EXPECT_EQ(object.triangleVertices[second.c].z, -100.0f);
    // The hidden face 0 adds no triangle, so both entries must name face 1, not their own position
    // in the list.
    EXPECT_EQ(first.sourceFace, 1);
    EXPECT_EQ(second.sourceFace, 1);
    // Sorted far first: sums −250 then −200.
    EXPECT_FLOAT_EQ(object.depthList[0].depth, -250.0f);
    EXPECT_FLOAT_EQ(object.depthList[1].depth, -200.0f);
}

TEST(RenderOrder, FartherTriangleIsDrawnFirst)
{
    // The near face is tilted (grey); the far one faces the light (white). They overlap at the
    // centre, where the one drawn last shows.
    Corners farFace = facingSquareHalf(40.0f, -200.0f);  // depth sum −600
    // The depth sum is −100 − 80 − 120 = −300, nearer than −600 although the corners differ in
    // depth.
    Corners nearFace = {Vector3(-20, -20, -100), Vector3(20, -20, -80), Vector3(-20, 20, -120)};
    // Both listing orders are needed: without sorting, one of them would still happen to draw the
    // near face last.
    for (bool nearListedFirst : {true, false}) {
        Object3D object;
        buildObject(object, nearListedFirst ? std::vector<Corners>{nearFace, farFace}
                                            : std::vector<Corners>{farFace, nearFace});
        Canvas canvas;
        object.render(canvas.set, -1, 0, 4);
        ASSERT_EQ(object.depthCount, 2);
        EXPECT_FLOAT_EQ(object.depthList[0].depth, -600.0f);
        EXPECT_FLOAT_EQ(object.depthList[1].depth, -300.0f);
        const uint32_t centre = canvas.at(160, 100);
        EXPECT_NE(centre, 0xFFFFFFu);
        EXPECT_NE(centre, kBackground);
        // Part of the far face must stay visible. Its corner at (-40, 40) projects 554.256 × 40 /
        // 200 = 110.85 from the centre on each axis, beyond the near face's 554.256 × 20 / 120 =
        // 92.4.
        EXPECT_GT(canvas.count(0xFFFFFF), 0);
    }
}

// Expected values are whole numbers because projected positions, depths and texels are compared
// after truncation towards zero.
struct Projected {
    int x, y, z, u, v;
};

// Entries 3i .. 3i + 2 of projectedVertices, and the corners of polygon i, are the projections
// of the i-th triangle drawn.
void expectDrawnInOrder(const Object3D& object, const std::vector<std::array<Projected, 3>>& drawn)
{
    // Stops before a short list is indexed out of range. A fatal assertion returns only from this
    // helper, so the calling test carries on with its own checks.
    ASSERT_EQ(object.triangleCount, int32_t(drawn.size()));
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Compares addresses, not contents: polygon i must point at slot 3i by drawing position,
        // whatever the triangle's own number is.
        EXPECT_EQ(object.screenPolygons[i].vertices, &object.projectedVertices[3 * i]) << "polygon " << i;
        EXPECT_EQ(object.screenPolygons[i].count, 3);
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE("sorted position " + std::to_string(i) + ", corner " + std::to_string(k));
            const ScreenVertex& s = object.projectedVertices[3 * i + k];
            const Projected& e = drawn[i][k];
            EXPECT_EQ(s.x, e.x);
            EXPECT_EQ(s.y, e.y);
            EXPECT_EQ(s.z, e.z);
            EXPECT_EQ(s.u, e.u);
            EXPECT_EQ(s.v, e.v);
        }
    }
}

TEST(RenderProjection, CutFaceFanIsProjectedInDrawingOrder)
{
    // The fan of the cut face: triangle 0 (corner 1, crossing 1→2, crossing 2→0) sums to −200,
    // triangle 1 (corner 1, crossing 2→0, corner 0) to −250, so triangle 1 is drawn first.
    // Both edges to corner 2 cross z −50 halfway: at (45, 45) and (0, 45). Scale at 60°: 554.256,
    // so 90 / 100 and 45 / 50 of it are 498.8 from the centre (160, 100).
    Object3D object;
    buildObject(object, {{Vector3(0, 0, -100), Vector3(90, 0, -100), Vector3(0, 90, 0)}});
    object.faces[0].uv[0] = TexelCoord{10, 20};
    object.faces[0].uv[1] = TexelCoord{100, 20};
    object.faces[0].uv[2] = TexelCoord{10, 200};
    object.renderMode = 5;
    Canvas canvas;
    object.render(canvas.set, -1, 0, 4);
    // Positive x goes left and positive y goes up: 160 − 498.8 = −338.8 becomes −338, and 100 −
    // 498.8 = −398.8 becomes −398. Halfway texels are (100 + 10) / 2 = 55 and (20 + 200) / 2 =
    // 110.
    expectDrawnInOrder(object, {{{{-338, 100, -100, 100, 20}, {160, -398, -50, 10, 110}, {160, 100, -100, 10, 20}}},
                                {{{-338, 100, -100, 100, 20}, {-338, -398, -50, 55, 110}, {160, -398, -50, 10, 110}}}});
    EXPECT_FLOAT_EQ(object.depthList[0].depth, -250.0f);
    EXPECT_EQ(object.depthList[0].triangle, 1);
}

TEST(RenderProjection, FartherWholeFaceFillsTheFirstEntries)
{
    // Two faces wholly in front, at z −200 and −100, listed in both orders: the far one is drawn
    // first and holds entries 0..2, as corners 1, 2, 0 of its face.
    const Corners farFace = facingSquareHalf(40.0f, -200.0f);
    // Half the size at half the distance, so both faces project onto the same screen corners, and
    // only depth and texels tell which one fills an entry.
    const Corners nearFace = facingSquareHalf(20.0f, -100.0f);
    // 554.256 × 40 / 200 = 110.85 and 554.256 × 20 / 100 = 110.85 from the centre (160, 100).
    const std::array<Projected, 3> farDrawn = {{{49, 210, -200, 1, 2}, {270, -10, -200, 3, 4}, {270, 210, -200, 5, 6}}};
    const std::array<Projected, 3> nearDrawn = {
        {{49, 210, -100, 11, 12}, {270, -10, -100, 13, 14}, {270, 210, -100, 15, 16}}};
    for (bool nearListedFirst : {true, false}) {
        SCOPED_TRACE(nearListedFirst ? "near face listed first" : "far face listed first");
        Object3D object;
        buildObject(object, nearListedFirst ? std::vector<Corners>{nearFace, farFace}
                                            : std::vector<Corners>{farFace, nearFace});
        Face& farRecord = object.faces[nearListedFirst ? 1 : 0];
        Face& nearRecord = object.faces[nearListedFirst ? 0 : 1];
        // Texels are numbered so that reading the corners in the order 1, 2, 0 gives 1 to 6 here
        // and 11 to 16 for the near face.
        farRecord.uv[0] = TexelCoord{5, 6};
        farRecord.uv[1] = TexelCoord{1, 2};
        farRecord.uv[2] = TexelCoord{3, 4};
        nearRecord.uv[0] = TexelCoord{15, 16};
        nearRecord.uv[1] = TexelCoord{11, 12};
        nearRecord.uv[2] = TexelCoord{13, 14};
        Canvas canvas;
        object.render(canvas.set, -1, 0, 4);
        expectDrawnInOrder(object, {farDrawn, nearDrawn});
        // The depth entry keeps the triangle's number from listing order, so it changes with the
        // order even though the projected entries do not.
        EXPECT_EQ(object.depthList[0].triangle, nearListedFirst ? 1 : 0);
    }
}

TEST(RenderFacing, BackFacesAndZeroAreaAreSkippedUnlessTheCullWordIsMinusOne)
{
    struct Case {
        const char* name;
        Corners face;
        int32_t cullWord;
        int points;  // corners drawn by render mode 0
    };
    const Corners front = facingSquareHalf(10.0f, -100.0f);
    // Swapping two corners reverses the winding, which turns the same triangle away from the eye.
    const Corners back = {front[0], front[2], front[1]};
    const Corners line = {Vector3(-20, 0, -100), Vector3(0, 0, -100), Vector3(20, 0, -100)};
    for (const Case& c : {Case{"front", front, 0, 3}, Case{"back", back, 0, 0}, Case{"back, both sides", back, -1, 3},
                          Case{"zero area", line, 0, 0}, Case{"zero area, both sides", line, -1, 3}}) {
        Object3D object;
        buildObject(object, {c.face});
        object.cullWord = c.cullWord;
        object.renderMode = RENDER_POINTS;
        Canvas canvas;
        object.render(canvas.set, -1, 0, 4);
        // Three white pixels are expected even for the back and zero-area faces, whose light would
        // be 0, so this also shows that points take the base colour unlit.
        EXPECT_EQ(canvas.count(0xFFFFFF), c.points) << c.name;
    }
}

TEST(RenderLight, IntensityScalesTheBaseColour)
{
    // Tilting the face about the y axis by 60° turns its normal halfway from the light.
    const float rise = 40.0f * std::sqrt(3.0f);
    struct Case {
        const char* name;
        Corners face;
        int colourMode;
        uint32_t colour;
    };
    const Corners facing = facingSquareHalf(20.0f, -200.0f);
    const Corners tilted = {Vector3(-20, -20, -200), Vector3(20, -20, -200 + rise), Vector3(-20, 20, -200)};
    const Corners away = {facing[0], facing[2], facing[1]};
    for (const Case& c :
         {Case{"facing", facing, 1, 0xFFFFFF}, Case{"tilted 60°", tilted, 1, 0x7F7F7F},
          Case{"facing away", away, 1, 0x000000}, Case{"flat colour ignores the light", tilted, 0, 0xC0FFEE}}) {
        Object3D object;
        buildObject(object, {c.face});
        // Without both sides on, the face turned away would be skipped and its black could not be
        // observed.
        object.cullWord = -1;
        object.setColourMode(c.colourMode, c.colourMode == 1 ? 0xFFFFFF : 0xC0FFEE);
        Canvas canvas;
        object.render(canvas.set, -1, 0, 4);
        // The sum below would also hold for an untouched frame, so this makes sure the face was
        // really drawn.
        EXPECT_GT(canvas.count(c.colour), 20) << c.name;
        // Together the two colours must account for the whole frame, so no pixel of the face may
        // have another shade.
        EXPECT_EQ(canvas.count(c.colour) + canvas.count(kBackground), FRAME_PIXEL_COUNT) << c.name;
    }
}

TEST(RenderLight, DegenerateTriangleIsLitWithIntensityZero)
{
    // Three corners on one line: the normal is NaN and the light 0, so the wireframe (drawn with
    // both sides on) comes out black.
    Object3D object;
    buildObject(object, {{Vector3(-20, 0, -100), Vector3(0, 0, -100), Vector3(20, 0, -100)}});
    object.cullWord = -1;
    object.renderMode = RENDER_WIREFRAME;
    Canvas canvas;
    object.render(canvas.set, -1, 0, 4);
    // The line reaches 554.256 × 20 / 100 = 110.85 pixels to each side of the centre, about 221 in
    // all, so more than 100 black pixels are expected.
    EXPECT_GT(canvas.count(0x000000), 100);
    EXPECT_EQ(canvas.count(0x000000) + canvas.count(kBackground), FRAME_PIXEL_COUNT);
}

TEST(RenderEnvironmentMap, ScreenCornerKTakesTheNormalOfFaceCornerKPlus1)
{
    Object3D object;
    buildObject(object, {facingSquareHalf(20.0f, -100.0f)});
    object.readNormals = 1;
    object.environmentMap = 1;
    object.renderMode = 5;
    // Each corner gets a different direction, so a wrong corner order shows up in the texels.
    // Polygon corners 0, 1, 2 are face corners 1, 2, 0, which puts this normal at v[2].
    object.faces[0].vertexNormal[0].normal = Vector3(2.0f, 0.0f, 0.0f);  // normalised to (1, 0, 0)
    object.faces[0].vertexNormal[1].normal = Vector3(0.0f, 1.0f, 0.0f);
    object.faces[0].vertexNormal[2].normal = Vector3(-1.0f, 0.0f, 0.0f);
    Canvas canvas;
    object.render(canvas.set, -1, 0, 4);
    ASSERT_EQ(object.depthCount, 1);
    const ScreenVertex* v = object.screenPolygons[0].vertices;
    EXPECT_EQ(v[0].u, 159);  // (0, 1, 0): 160 + 0 − 1
    EXPECT_EQ(v[0].v, 227);  // 100 + 128 − 1
    EXPECT_EQ(v[1].u, 31);   // (−1, 0, 0): 160 − 128 − 1
    EXPECT_EQ(v[1].v, 99);
    EXPECT_EQ(v[2].u, 255);  // (1, 0, 0): 287, clamped
    EXPECT_EQ(v[2].v, 99);

    // Without readNormals the texels stay those of the face.
    object.readNormals = 0;
    object.faces[0].uv[1] = TexelCoord{7, 8};
    object.render(canvas.set, -1, 0, 4);
    EXPECT_EQ(object.screenPolygons[0].vertices[0].u, 7);
    EXPECT_EQ(object.screenPolygons[0].vertices[0].v, 8);
}

// The corner normals are left as Face() creates them. The exact texel is not fixed by this test,
// only that u stays within its limits.
TEST(RenderEnvironmentMap, ZeroNormalDoesNotBreakTheTexels)
{
    Object3D object;
    buildObject(object, {facingSquareHalf(20.0f, -100.0f)});
    object.readNormals = 1;
    object.environmentMap = 1;
    object.renderMode = 5;
    Canvas canvas;
    object.render(canvas.set, -1, 0, 4);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(object.screenPolygons[0].vertices[k].u, 255);
        EXPECT_GE(object.screenPolygons[0].vertices[k].u, -SCREEN_COORDINATE_LIMIT);
    }
}

TEST(RenderSprites, LevelComesFromTheFirstVertexDepth)
{
    Object3D object;
    buildObject(object, {facingSquareHalf(20.0f, -200.0f)});
    object.renderMode = RENDER_SPRITES;
    Canvas canvas;
    // Black is needed under additive blending: the result is then the sprite's own lowered grey,
    // which the background colour would otherwise shift.
    canvas.set.fill(-1, 0);
    // A sprite of one pixel gives one pixel per vertex, so the face's three vertices make the
    // count of 3.
    canvas.set.addBlank(1, 1, 0xFFFFFF);
    canvas.set.setBlendMode(0, BLEND_ADD);
    object.render(canvas.set, -1, 0, 0);
    EXPECT_EQ(canvas.count(0xAFAFAF), 3);  // level trunc(−200 + 375) = 175 lowers 255 to 175
}

TEST(RenderSafety, UnsupportedProjectionSettingsDrawNothing)
{
    struct Case {
        int fieldOfView;
        float nearZ;
    };
    // Visible points have negative z, so the near plane must be negative too: 0, 10 and NaN are
    // refused, and so is a zero field of view.
    for (const Case c : {Case{0, -50.0f}, Case{60, 0.0f}, Case{60, 10.0f}, Case{60, kNaN}}) {
        Object3D object;
        buildObject(object, {facingSquareHalf(20.0f, -100.0f)});
        // Both fields are written directly after buildObject has set valid values, so it is render
        // itself that has to reject them.
        object.fieldOfView = c.fieldOfView;
        object.nearZ = c.nearZ;
        Canvas canvas;
        object.render(canvas.set, -1, 0, 4);
        EXPECT_EQ(canvas.count(kBackground), FRAME_PIXEL_COUNT) << c.fieldOfView << " " << c.nearZ;
        EXPECT_EQ(object.triangleCount, 0);
    }
}

TEST(RenderSafety, RenderModeOutsideTheDrawersStillPlacesClipsAndSorts)
{
    Object3D object;
    buildObject(object, {facingSquareHalf(20.0f, -100.0f), facingSquareHalf(10.0f, -150.0f)});
    object.renderMode = 5;
    Canvas canvas;
    object.render(canvas.set, -1, 0, 4);
    EXPECT_EQ(object.triangleCount, 2);
    EXPECT_EQ(object.depthCount, 2);
    // The face at −150 is listed second but sorts first: 3 × −150 = −450 against −300.
    EXPECT_FLOAT_EQ(object.depthList[0].depth, -450.0f);
    EXPECT_EQ(canvas.count(kBackground), FRAME_PIXEL_COUNT);
}

TEST(RenderSafety, HugeAndNonFiniteCoordinatesStayWithinScreenLimits)
{
    const float inf = std::numeric_limits<float>::infinity();
    Object3D object;
    // Three kinds of bad input: finite values that project to about 1e31, far outside int, where
    // the conversion is undefined in C++; NaN and infinity in x; and, in the last face, a NaN
    // depth together with a corner cut by the near plane.
    buildObject(object, {{Vector3(1e30f, -1e30f, -60.0f), Vector3(-1e30f, 0, -60.0f), Vector3(0, 1e30f, -60.0f)},
                         {Vector3(kNaN, 0, -100.0f), Vector3(inf, 0, -100.0f), Vector3(0, -inf, -100.0f)},
                         {Vector3(0, 0, kNaN), Vector3(10, 0, -100.0f), Vector3(0, 10, -10.0f)}});
    // With both sides on, facing does not decide whether these triangles are drawn, so a NaN
    // normal cannot keep them from the drawers.
    object.cullWord = -1;
    // Runs each of these drawers on the limited coordinates, as well as checking the stored
    // values.
    for (int mode : {RENDER_POINTS, RENDER_WIREFRAME, RENDER_FLAT}) {
        object.renderMode = mode;
        Canvas canvas;
        object.render(canvas.set, -1, 0, 4);
        // Each drawn triangle owns three consecutive entries, so this covers the entries filled by
        // this render.
        for (int i = 0; i < 3 * object.depthCount; ++i) {
            EXPECT_LE(std::abs(object.projectedVertices[size_t(i)].x), SCREEN_COORDINATE_LIMIT);
            EXPECT_LE(std::abs(object.projectedVertices[size_t(i)].y), SCREEN_COORDINATE_LIMIT);
        }
    }
}

TEST(RenderSafety, TriangleIndicesBeyond16BitsReachTheirVertices)
{
    // 11 000 faces, each cut by the near plane into two triangles: 66 000 triangle vertices.
    const Corners cut = {Vector3(0, 0, -100), Vector3(10, 0, -100), Vector3(0, 10, -10)};
    std::vector<Corners> faces(11000, cut);
    // The last face is far behind the others, so its second triangle sums to −1100 − 50 − 1100 =
    // −2250 against at most −250 in depth for the rest, and sorts to the front.
    faces.back() = {Vector3(30, 0, -1100), Vector3(40, 0, -1100), Vector3(30, 10, -10)};
    Object3D object;
    buildObject(object, faces);
    object.renderMode = 5;
    Canvas canvas;
    object.render(canvas.set, -1, 0, 4);
    ASSERT_EQ(object.triangleCount, 22000);
    // The last face's second triangle (corner 1, crossing 2→0, corner 0) is the farthest.
    EXPECT_EQ(object.depthList[0].triangle, 21999);
    // Triangle 21999 owns vertices 65997 to 65999. Held in 16 bits, 65999 would wrap to 463 and
    // pick a corner of another face.
    EXPECT_EQ(object.triangles[21999].c, 65999u);
    // The first polygon drawn holds that triangle's screen corners, in the first entries.
    const ScreenVertex* corners = object.screenPolygons[0].vertices;
    EXPECT_EQ(corners, &object.projectedVertices[0]);
    EXPECT_EQ(corners[0].x, 139);  // 160 − 554.256 × 40 / 1100 = 139.8
    EXPECT_EQ(corners[2].x, 144);  // 160 − 554.256 × 30 / 1100 = 144.9
    EXPECT_EQ(corners[2].z, -1100);
}

}  // namespace
