// Object set-up operations and placeVertices: both placements, the segment twist and the
// rotated normals, which every render turns.
#include "3d/object3d.h"
#include "core/frame_geometry.h"
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Exercises the path from an Object3D's set-up calls to its placed output. The placement tests
// fill a small mesh, set the transform, call placeVertices or render, and compare
// transformedVertices and rotatedNormals with positions worked out by hand or in double precision.
// Two routes are covered: the model matrix built up by rotate and translate, and the stored angles
// and position used when loadMode is LOAD_SINGLE_OBJECT. The work arrays have to be allocated
// after the counts are set and before anything is placed.
const float kHalfPi = 1.5707964f;

// The default tolerance absorbs single-precision rounding: kHalfPi is not exactly a quarter turn,
// so its cosine is about -4.4e-8 and a coordinate of 100 leaves about -4.4e-6 where the tests
// expect 0.
void expectNear(const Vector3& got, float x, float y, float z, float tolerance = 1e-3f)
{
    EXPECT_NEAR(got.x, x, tolerance);
    EXPECT_NEAR(got.y, y, tolerance);
    EXPECT_NEAR(got.z, z, tolerance);
}

// A hand-made mesh of `count` vertices, all at `point`, ready to place.
void fillVertices(Object3D& object, int count, const Vector3& point)
{
    // The object keeps its vertex count apart from the vector's own size, so both are set here and
    // must agree before the work arrays are allocated.
    object.vertices.assign(size_t(count), point);
    object.numVertices = count;
    object.allocateWorkArrays();
}

TEST(ObjectSetup, FieldOfViewIsTruncatedTowardZero)
{
    struct Case {
        float degrees;
        int stored;
    };
    // -30.7 must give -30, where rounding down would give -31. NaN and 1e12 do not fit an int, and
    // converting such a value directly is undefined in C++, so the setter has to catch them and
    // store 0.
    for (const Case c : {Case{60.9f, 60}, Case{120.0f, 120}, Case{-0.5f, 0}, Case{-30.7f, -30}, Case{std::nanf(""), 0},
                         Case{1e12f, 0}}) {
        Object3D object;
        object.setFieldOfView(c.degrees);
        EXPECT_EQ(object.fieldOfView, c.stored) << c.degrees;
    }
}

TEST(ObjectSetup, ColourModeSetsOnlyItsOwnColour)
{
    Object3D object;
    object.setColourMode(0, 0x123456);
    EXPECT_EQ(object.colourMode, 0);
    EXPECT_EQ(object.flatColour, 0x123456u);
    EXPECT_EQ(object.baseColour, 0u);
    // The second call uses the other mode on the same object, so the checks below also show that
    // the flat colour from the first call survives.
    object.setColourMode(1, 0xABCDEF);
    EXPECT_EQ(object.colourMode, 1);
    EXPECT_EQ(object.flatColour, 0x123456u);
    EXPECT_EQ(object.baseColour, 0xABCDEFu);
}

TEST(ObjectPlacement, ModelMatrixRotatesThenTranslates)
{
    Object3D object;
    fillVertices(object, 1, Vector3(100.0f, 0.0f, 0.0f));
    object.resetTransform();
    // A quarter turn about Y takes (100, 0, 0) to (0, 0, -100), and the move then gives z = -100 -
    // 200 = -300. Moving first and turning afterwards would end at (-200, 0, -100) instead.
    object.rotate(Vector3(0.0f, kHalfPi, 0.0f));
    object.translate(Vector3(0.0f, 0.0f, -200.0f));
    object.placeVertices();
    expectNear(object.transformedVertices[0], 0.0f, 0.0f, -300.0f);
}

TEST(ObjectPlacement, SuccessiveRotationsComposeLikeOne)
{
    // Two unequal angles and a point off every axis, so that a wrong order or a wrong sign shows
    // in the result.
    const float a = 0.7f, b = -1.9f;
    const Vector3 point(3.0f, -5.0f, 11.0f);
    Object3D stepwise, once;
    fillVertices(stepwise, 1, point);
    fillVertices(once, 1, point);
    stepwise.resetTransform();
    stepwise.rotate(Vector3(a, 0.0f, 0.0f));
    stepwise.rotate(Vector3(0.0f, b, 0.0f));
    once.resetTransform();
    // A single call with both angles has to turn about X first and then about Y, as the two
    // separate calls do.
    once.rotate(Vector3(a, b, 0.0f));
    stepwise.placeVertices();
    once.placeVertices();
    const Vector3& p = once.transformedVertices[0];
    expectNear(stepwise.transformedVertices[0], p.x, p.y, p.z, 1e-4f);
    // And not the reverse order.
    Object3D reversed;
    fillVertices(reversed, 1, point);
    reversed.resetTransform();
    reversed.rotate(Vector3(0.0f, b, 0.0f));
    reversed.rotate(Vector3(a, 0.0f, 0.0f));
    reversed.placeVertices();
    // Turning about Y leaves y alone, so X first gives y = -5 cos 0.7 - 11 sin 0.7, about -10.9.
    // With Y first, z is already about -0.7 when the X turn mixes it in, and y comes to about
    // -3.4.
    EXPECT_GT(std::fabs(reversed.transformedVertices[0].y - p.y), 0.1f);
}

TEST(ObjectPlacement, SingleObjectPlacementUsesAnglesThenPosition)
{
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    fillVertices(object, 2, Vector3(1.0f, 2.0f, 3.0f));
    // The second vertex lies on the X axis, so the quarter turn below has an easily checked
    // result, while the first one checks plain translation.
    object.vertices[1] = Vector3(100.0f, 0.0f, 0.0f);
    object.setRotation(Vector3(0.0f, 0.0f, 0.0f));
    object.setPosition(Vector3(0.0f, 0.0f, -200.0f));
    object.placeVertices();
    expectNear(object.transformedVertices[0], 1.0f, 2.0f, -197.0f);

    // Rotated about the model origin first, then moved.
    object.setRotation(Vector3(0.0f, kHalfPi, 0.0f));
    // Placing again starts from the untouched model vertices. If placements accumulated, the
    // second and third calls would move the vertex by a further -200 each.
    object.placeVertices();
    expectNear(object.transformedVertices[1], 0.0f, 0.0f, -300.0f);
    // The model matrix is not used for single-object placement.
    object.modelMatrix.setTranslation(Vector3(1000.0f, 0.0f, 0.0f));
    object.placeVertices();
    expectNear(object.transformedVertices[1], 0.0f, 0.0f, -300.0f);
}

// The placement a twisted vertex should get, worked out here in double precision without the
// engine's matrices: the point turns about X by x + d, then about Y by y + d, then about Z by z
// (each turn counter-clockwise looking down its axis toward the origin), then moves to the
// position.
Vector3 twistedPlacement(const Object3D& object, const Vector3& point, float d)
{
    double x = point.x, y = point.y, z = point.z;
    // The twist d is added to the X and Y angles only; the Z angle is used as it stands.
    const double ax = double(object.angles.x) + d, ay = double(object.angles.y) + d, az = object.angles.z;
    // Both new coordinates are computed from the old pair before either is overwritten; assigning
    // y first would feed the turned y into z. The Y and Z turns below follow the same pattern.
    const double y1 = y * std::cos(ax) - z * std::sin(ax), z1 = y * std::sin(ax) + z * std::cos(ax);
    y = y1;
    z = z1;
    const double x2 = x * std::cos(ay) + z * std::sin(ay), z2 = z * std::cos(ay) - x * std::sin(ay);
    x = x2;
    z = z2;
    const double x3 = x * std::cos(az) - y * std::sin(az), y3 = x * std::sin(az) + y * std::cos(az);
    return Vector3(float(x3 + object.position.x), float(y3 + object.position.y), float(z + object.position.z));
}

TEST(SegmentTwist, RunsOf274VerticesCurlAndTheRestStaysPlain)
{
    const Vector3 point(10.0f, 20.0f, 30.0f);
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    object.twistSegments = 1;
    // All vertices share one point, so differences between their placed positions come from the
    // index alone.
    fillVertices(object, 1500, point);
    object.setRotation(Vector3(0.2f, -0.4f, 0.6f));
    object.setPosition(Vector3(5.0f, 0.0f, -150.0f));
    object.placeVertices();

    struct Case {
        int index;
        float d;  // 0: plain placement
    };
    // Within a run the extra angle is (274 - index % 274) * 0.01: index 0 gets 2.74, index 273
    // gets 0.01, and index 274 starts again at 2.74. Five runs cover 5 * 274 = 1370 vertices, so
    // 1369 is the last twisted one and 1370 the first plain one. The cases sit on both sides of
    // these borders.
    for (const Case c : {Case{0, 2.74f}, Case{1, 2.73f}, Case{273, 0.01f}, Case{274, 2.74f}, Case{1095, 0.01f},
                         Case{1096, 2.74f}, Case{1369, 0.01f}, Case{1370, 0.0f}, Case{1499, 0.0f}}) {
        const Vector3 expected = twistedPlacement(object, point, c.d);
        expectNear(object.transformedVertices[size_t(c.index)], expected.x, expected.y, expected.z, 1e-3f);
    }
}

TEST(SegmentTwist, ShortMeshTwistsOnlyTheVerticesItHas)
{
    const Vector3 point(10.0f, 20.0f, 30.0f);
    Object3D object;
    object.loadMode = LOAD_SINGLE_OBJECT;
    object.twistSegments = 1;
    // 300 vertices make one full run of 274 and 26 vertices of a second, so the twist has to stop
    // in the middle of a run.
    fillVertices(object, 300, point);
    object.setPosition(Vector3(0.0f, 0.0f, -100.0f));
    object.placeVertices();
    for (int i : {0, 273, 274, 299}) {
        // The integer division picks the run: for i = 299, 299 / 274 is 1, so d = (274 * 2 - 299)
        // * 0.01 = 2.49.
        const float d = static_cast<float>((274 * (i / 274 + 1) - i) * 0.01);
        const Vector3 expected = twistedPlacement(object, point, d);
        expectNear(object.transformedVertices[size_t(i)], expected.x, expected.y, expected.z);
    }
    // Without the flag every vertex gets the plain placement.
    object.twistSegments = 0;
    object.placeVertices();
    expectNear(object.transformedVertices[0], 10.0f, 20.0f, -70.0f);
}

TEST(RotatedNormals, FollowTheAnglesButNotThePositionOrTheTwist)
{
    // Placed on its own, and by every render, with or without the environment map.
    enum Placement { PLACE_VERTICES, RENDER_PLAIN, RENDER_ENVIRONMENT_MAPPED };
    for (Placement placement : {PLACE_VERTICES, RENDER_PLAIN, RENDER_ENVIRONMENT_MAPPED}) {
        SCOPED_TRACE(testing::Message() << "placement " << placement);
        Object3D object;
        object.loadMode = LOAD_SINGLE_OBJECT;
        object.readNormals = 1;
        // The twist is switched on and a non-zero position is set below, so either of them leaking
        // into the normals would spoil the expected unit axes.
        object.twistSegments = 1;
        object.vertices.assign(3, Vector3());
        object.numVertices = 3;
        object.faces.assign(1, Face());
        object.numFaces = 1;
        object.faces[0].vertexNormal[0].normal = Vector3(0.0f, 0.0f, 1.0f);
        object.faces[0].vertexNormal[1].normal = Vector3(1.0f, 0.0f, 0.0f);
        object.faces[0].vertexNormal[2].normal = Vector3(0.0f, 1.0f, 0.0f);
        // No vertex of this mesh has index 7, so finding it in rotatedNormals shows that the turn
        // carries the vertex field along with the direction.
        object.faces[0].vertexNormal[2].vertex = 7;
        object.allocateWorkArrays();
        object.setRotation(Vector3(0.0f, kHalfPi, 0.0f));
        object.setPosition(Vector3(50.0f, 60.0f, -70.0f));
        if (placement == PLACE_VERTICES) {
            object.placeVertices();
        } else {
            ImageSet set;
            set.setup(FRAME_WIDTH, FRAME_HEIGHT, 0);
            object.setFieldOfView(60.0f);
            object.nearZ = -50.0f;
            object.renderMode = RENDER_POINTS;
            object.environmentMap = placement == RENDER_ENVIRONMENT_MAPPED ? 1 : 0;
            object.render(set, -1, 0, 0);
        }
        // The quarter turn about Y sends +X to -Z and +Z to +X, and leaves +Y on its axis. The
        // matrix is checked by itself first, then the stored results, which are indexed by corner
        // and then by face.
        expectNear(object.normalMatrix.transformNormal(object.faces[0].vertexNormal[1]).normal, 0.0f, 0.0f, -1.0f);
        expectNear(object.rotatedNormals[0][0].normal, 1.0f, 0.0f, 0.0f);
        expectNear(object.rotatedNormals[1][0].normal, 0.0f, 0.0f, -1.0f);
        expectNear(object.rotatedNormals[2][0].normal, 0.0f, 1.0f, 0.0f);
        EXPECT_EQ(object.rotatedNormals[2][0].vertex, 7);
    }
}

}  // namespace
