// Object3D::render, the painter's pipeline: place the mesh, clip every face against the near
// plane, cut the pieces into fan triangles, sort them back to front by the sum of their depths,
// project them, skip the ones facing away, light them, optionally take texture coordinates from
// the vertex normals, and hand each one to the drawer of the render mode. Also sizes the work
// arrays once, so that a render allocates nothing.
#include "math/depth_sort.h"
#include "3d/near_plane_clip.h"
#include "3d/object3d.h"
#include "3d/safe_truncation.h"
#include "core/frame_geometry.h"
#include "image/image_set.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

constexpr uint32_t POINT_COLOUR = 0xFFFFFF;

// The line drawer writes rows of 320 pixels over a 320 × 200 area of the canvas.
bool canvasHoldsLineArea(const ImageSet& set)
{
    return set.pixelCount(-1) >= FRAME_PIXEL_COUNT;
}

float clampedIntensity(float intensity)
{
    if (!(intensity > 0.0f))  // also NaN, from a degenerate triangle
        return 0.0f;
    if (intensity >= 1.0f)
        return 1.0f;
    return intensity;
}

uint32_t litColour(uint32_t base, float intensity)
{
    const int32_t r = truncToInt(float((base >> 16) & 0xFF) * intensity);
    const int32_t g = truncToInt(float((base >> 8) & 0xFF) * intensity);
    const int32_t b = truncToInt(float(base & 0xFF) * intensity);
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// Texel from a vertex normal: the normal's x and y, scaled by 128, around the target's centre.
// Only the upper end is clamped; the lower end stays where the arithmetic puts it.
int32_t environmentTexel(int centre, float component)
{
    const float scaled = float(truncToInt(128.0f * component));
    const int32_t t = truncToScreen(float(centre) + scaled - 1.0f);
    return t >= 255 ? 255 : t;
}

// The screen corner of a triangle corner, projected on its own.
ScreenVertex projectedCorner(const Vector3& p, float scale, int cx, int cy)
{
    ScreenVertex s = projectByFieldOfView(p, scale, cx, cy);
    s.x = clampToScreen(s.x);
    s.y = clampToScreen(s.y);
    s.u = clampToScreen(s.u);
    s.v = clampToScreen(s.v);
    return s;
}

// The screen corner of a whole face's corner: the vertex's projection with the corner's texel.
ScreenVertex placedCorner(const ScreenVertex& vertex, const Vector3& corner)
{
    ScreenVertex s = vertex;
    s.u = clampToScreen(truncToInt(corner.u));
    s.v = clampToScreen(truncToInt(corner.v));
    return s;
}

// The next triangle: the three corners written from `first` on, cut from face `sourceFace`.
Triangle& appendTriangle(Object3D& object, uint32_t first, int32_t sourceFace)
{
    Triangle& triangle = object.triangles[size_t(object.triangleCount)];
    triangle.a = first;
    triangle.b = first + 1;
    triangle.c = first + 2;
    triangle.sourceFace = sourceFace;
    triangle.wholeFace = false;
    object.triangleCount += 1;
    return triangle;
}

// Clips every face and cuts the pieces into fans: triangles are numbered in face order, then
// fan order, and remember the face they came from. A face wholly in front (most of them) comes
// out of the clipper as its corners 1, 2, 0 with their texels, so it is written directly and
// keeps its vertex indices for the projection.
void clipAndTriangulate(Object3D& object)
{
    object.triangleCount = 0;
    const std::vector<Vector3>& placed = object.transformedVertices;
    for (int32_t k = 0; k < object.numFaces; ++k) {
        const Face& face = object.faces[size_t(k)];
        assert(face.a < object.numVertices && face.b < object.numVertices && face.c < object.numVertices);
        const Vector3& pa = placed[face.a];
        const Vector3& pb = placed[face.b];
        const Vector3& pc = placed[face.c];
        if (object.passesNearPlane(pa.z) && object.passesNearPlane(pb.z) && object.passesNearPlane(pc.z)) {
            const uint32_t first = 3 * uint32_t(object.triangleCount);
            Vector3* out = &object.triangleVertices[first];
            // A float made from an integer is integral: the clipper's truncation keeps it.
            out[0] = pb;
            out[0].u = float(face.uv[1].u);
            out[0].v = float(face.uv[1].v);
            out[1] = pc;
            out[1].u = float(face.uv[2].u);
            out[1].v = float(face.uv[2].v);
            out[2] = pa;
            out[2].u = float(face.uv[0].u);
            out[2].v = float(face.uv[0].v);
            Triangle& triangle = appendTriangle(object, first, k);
            triangle.wholeFace = true;
            triangle.placed[0] = face.b;
            triangle.placed[1] = face.c;
            triangle.placed[2] = face.a;
            continue;
        }
        Vector3 corners[3] = {pa, pb, pc};
        for (int j = 0; j < 3; ++j) {
            corners[j].u = float(face.uv[j].u);
            corners[j].v = float(face.uv[j].v);
        }
        Vector3 clipped[MAX_CLIPPED_CORNERS];
        const int n = clipToNearPlane(corners, object.nearZ, clipped);
        for (int j = 2; j < n; ++j) {
            const uint32_t first = 3 * uint32_t(object.triangleCount);
            object.triangleVertices[first] = clipped[0];
            object.triangleVertices[first + 1] = clipped[j - 1];
            object.triangleVertices[first + 2] = clipped[j];
            appendTriangle(object, first, k);
        }
    }
}

// Depth keys are the sums of the three z; sorted ascending, the farthest (most negative) come
// first, and equal sums keep the triangles' order. A NaN sum would have no place in that order;
// such a triangle is put first.
void sortByDepth(Object3D& object)
{
    object.depthCount = 0;
    for (int32_t t = 0; t < object.triangleCount; ++t) {
        const Triangle& triangle = object.triangles[size_t(t)];
        const std::vector<Vector3>& corner = object.triangleVertices;
        const double sum = double(corner[triangle.a].z) + corner[triangle.b].z + corner[triangle.c].z;
        float depth = static_cast<float>(sum);
        if (depth != depth)
            depth = -std::numeric_limits<float>::infinity();
        DepthKey& key = object.depthList[size_t(object.depthCount)];
        key.triangle = t;
        key.depth = depth;
        object.depthCount += 1;
    }
    sortDepthKeys(object.depthList.data(), object.depthCount, object.depthScratch.data());
}

// Screen x, y and z of every placed vertex: a vertex is shared by several faces, and the corners
// of whole faces take these instead of projecting the same point again.
void projectPlaced(Object3D& object, float scale, int cx, int cy)
{
    for (int32_t i = 0; i < object.numVertices; ++i) {
        ScreenVertex s = projectByFieldOfView(object.transformedVertices[size_t(i)], scale, cx, cy);
        s.x = clampToScreen(s.x);
        s.y = clampToScreen(s.y);
        object.projectedPlaced[size_t(i)] = s;
    }
}

// Each triangle is projected once, after the sort, straight into the entries of its sorted
// position i: entries 3i .. 3i + 2 and polygon i belong to the i-th triangle drawn. Corners of
// whole faces take their vertex's projection, the others are projected on their own.
ScreenPolygon& projectSorted(Object3D& object, int32_t i, const Triangle& triangle, float scale, int cx, int cy)
{
    const Vector3* corner = &object.triangleVertices[triangle.a];
    ScreenVertex* screen = &object.projectedVertices[3 * size_t(i)];
    if (triangle.wholeFace) {
        for (int k = 0; k < 3; ++k)
            screen[k] = placedCorner(object.projectedPlaced[triangle.placed[k]], corner[k]);
    } else {
        for (int k = 0; k < 3; ++k)
            screen[k] = projectedCorner(corner[k], scale, cx, cy);
    }
    ScreenPolygon& polygon = object.screenPolygons[size_t(i)];
    polygon.vertices = screen;
    polygon.count = 3;
    polygon.perspective = object.perspectiveTextures;
    return polygon;
}

// Area ≤ 0 of the screen corners in this order means the triangle faces away.
bool facesTheEye(const ScreenVertex* p)
{
    const Vector2 edgeA(float(p[2].x - p[0].x), float(p[2].y - p[0].y));
    const Vector2 edgeB(float(p[2].x - p[1].x), float(p[2].y - p[1].y));
    return cross2(edgeA, edgeB) > 0.0f;
}

float lightIntensity(const Vector3& v0, const Vector3& v1, const Vector3& v2, const Vector3& light)
{
    Vector3 toFirst = v0;
    toFirst -= v1;
    Vector3 toLast = v2;
    toLast -= v1;
    Vector3 normal = cross(toFirst, toLast);
    normal.normalise();
    return clampedIntensity(dot(normal, light));
}

// A face wholly in front comes out of the clipper as corners (1, 2, 0), so screen corner k
// takes the normal of face corner k + 1.
void mapEnvironment(const Object3D& object, int sourceFace, int cx, int cy, ScreenVertex* corners)
{
    for (int k = 0; k < 3; ++k) {
        Vector3 n = object.rotatedNormals[(k + 1) % 3][size_t(sourceFace)].normal;
        n.normalise();
        corners[k].u = environmentTexel(cx, n.x);
        corners[k].v = environmentTexel(cy, n.y);
    }
}

}  // namespace

void Object3D::allocateWorkArrays()
{
    const size_t maxTriangles = 2 * size_t(numFaces);
    transformedVertices.assign(size_t(numVertices), Vector3());
    projectedPlaced.assign(size_t(numVertices), ScreenVertex());
    for (std::vector<VertexNormal>& normals : rotatedNormals)
        normals.assign(size_t(numFaces), VertexNormal());
    triangleVertices.assign(3 * maxTriangles, Vector3());
    triangles.assign(maxTriangles, Triangle());
    projectedVertices.assign(3 * maxTriangles, ScreenVertex());
    screenPolygons.assign(maxTriangles, ScreenPolygon());
    depthList.assign(maxTriangles, DepthKey());
    depthScratch.assign(maxTriangles, DepthKey());
    triangleCount = 0;
    depthCount = 0;
    cullWord = 0;
    lightDirection.set(0.0f, 0.0f, -1.0f);
    lightDirection.normalise();
}

void Object3D::render(ImageSet& set, int targetSlot, int textureSlot, int spriteSlot)
{
    // Without a field of view the scale is infinite, and without a near plane in front of the
    // eye a projected point could sit at z = 0: such an object draws nothing.
    if (fieldOfView == 0 || !(nearZ < 0.0f))
        return;
    const float scale = perspectiveScale(fieldOfView);
    if (!std::isfinite(scale))
        return;
    assert(triangles.size() >= 2 * size_t(numFaces) && "allocateWorkArrays was not called");
    if (triangles.size() < 2 * size_t(numFaces) || transformedVertices.size() < size_t(numVertices) ||
        projectedPlaced.size() < size_t(numVertices))
        return;

    const int cx = set.width(targetSlot) / 2;
    const int cy = set.height(targetSlot) / 2;

    const bool useEnvironmentMap = environmentMap == 1 && readNormals == 1;
    placeVertices();
    projectPlaced(*this, scale, cx, cy);
    clipAndTriangulate(*this);
    sortByDepth(*this);

    uint32_t* canvasPixels = set.pixels(-1);
    const bool linesFit = canvasHoldsLineArea(set);

    // Every sorted triangle is projected, whether it is then drawn or skipped.
    for (int32_t i = 0; i < depthCount; ++i) {
        const Triangle& triangle = triangles[size_t(depthList[size_t(i)].triangle)];
        ScreenPolygon& polygon = projectSorted(*this, i, triangle, scale, cx, cy);
        if (!facesTheEye(polygon.vertices) && cullWord != -1)
            continue;

        const Vector3& v0 = triangleVertices[triangle.a];
        const Vector3& v1 = triangleVertices[triangle.b];
        const Vector3& v2 = triangleVertices[triangle.c];
        if (useEnvironmentMap)
            mapEnvironment(*this, triangle.sourceFace, cx, cy, polygon.vertices);
        // Only the wireframe and the flat drawers take a colour; the light is worked out for them.
        uint32_t colour = flatColour;
        if (colourMode == 1 && (renderMode == RENDER_WIREFRAME || renderMode == RENDER_FLAT))
            colour = litColour(baseColour, lightIntensity(v0, v1, v2, lightDirection));
        pointColour = POINT_COLOUR;

        switch (renderMode) {
        case RENDER_POINTS: polygon.drawPoints(set, targetSlot, pointColour); break;
        case RENDER_WIREFRAME:
            if (linesFit)
                polygon.drawWireframe(canvasPixels, colour);
            break;
        case RENDER_FLAT: polygon.drawFlat(set, targetSlot, colour); break;
        case RENDER_TEXTURED: polygon.drawTextured(set, targetSlot, textureSlot); break;
        case RENDER_SPRITES: polygon.drawSprites(set, targetSlot, spriteSlot, truncToInt(v0.z + 375.0f)); break;
        default:  // other modes draw nothing; the triangles are still placed, clipped and sorted
            break;
        }
    }
}
