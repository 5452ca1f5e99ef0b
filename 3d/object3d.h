// Object3D: one mesh read from an ASE file, with its placement, projection and shading settings
// and the work arrays that one render fills. Objects are created and loaded at start-up and
// configured by the scenes between frames, through the operations below and by writing the
// public configuration fields directly.
//
//   3d/ase_loader.cpp       loadAse and the mesh checks (reading modes in 3d/ase_*.cpp)
//   3d/object_transform.cpp set-up operations and placeVertices
//   3d/object_render.cpp    render: clip, triangulate, sort, project, cull, light, draw
//   3d/render_modes.cpp     the five drawers of ScreenPolygon
#pragma once
#include "math/matrix.h"
#include "math/projection.h"
#include "math/vector.h"

#include <cstdint>
#include <string>
#include <vector>

class ImageSet;

enum LoadMode { LOAD_MULTI_OBJECT = 0, LOAD_SINGLE_OBJECT = 1 };

enum RenderMode {
    RENDER_POINTS = 0,
    RENDER_WIREFRAME = 1,
    RENDER_FLAT = 2,
    RENDER_TEXTURED = 3,
    RENDER_SPRITES = 4,
};

struct TexelCoord {
    int32_t u = 0, v = 0;
};

struct Face {
    uint16_t a = 0, b = 0, c = 0;  // vertex indices of corners 0, 1, 2
    int32_t texIndex[3] = {};      // texture vertex of each corner
    TexelCoord uv[3];              // texels 0..255, derived after reading
    VertexNormal vertexNormal[3];  // per-corner normals
};

struct TextureVertex {
    float u = 0.0f, v = 0.0f, w = 0.0f;
};

// Indices into triangleVertices. They reach 6 × numFaces, which overflows 16 bits for meshes of
// more than 10922 faces, so they are 32-bit.
struct Triangle {
    uint32_t a = 0, b = 0, c = 0;
    int32_t sourceFace = 0;  // the face it was cut from (for the environment map's normals)
    // A face wholly in front becomes one triangle of its placed vertices; these are their
    // indices (corners 1, 2, 0 of the face), so the projection can reuse the vertices' own.
    bool wholeFace = false;
    uint16_t placed[3] = {};
};

// One projected polygon handed to a drawer (always 3 corners from the pipeline).
struct ScreenPolygon {
    ScreenVertex* vertices = nullptr;
    int32_t count = 0;
    uint8_t perspective = 0;

    void drawPoints(ImageSet& set, int targetSlot, uint32_t colour) const;
    void drawWireframe(uint32_t* canvasPixels, uint32_t colour) const;
    void drawFlat(ImageSet& set, int targetSlot, uint32_t colour) const;
    void drawTextured(ImageSet& set, int targetSlot, int textureSlot) const;
    void drawSprites(ImageSet& set, int targetSlot, int spriteSlot, int level) const;
};

class Object3D {
public:
    // Mesh (filled by loadAse).
    std::vector<Vector3> vertices;
    int32_t numVertices = 0;
    std::vector<Face> faces;
    int32_t numFaces = 0;
    std::vector<TextureVertex> texVertices;
    int32_t numTexVertices = 0;
    int32_t numTexFaces = 0;

    // Work arrays, sized at load by allocateWorkArrays, rewritten by every render.
    std::vector<Vector3> transformedVertices;
    std::vector<ScreenVertex> projectedPlaced;  // transformedVertices projected (x, y, z only)
    std::vector<VertexNormal> rotatedNormals[3];
    std::vector<Vector3> triangleVertices;
    std::vector<Triangle> triangles;
    std::vector<ScreenVertex> projectedVertices;  // entries 3i .. 3i + 2: the i-th triangle drawn
    std::vector<ScreenPolygon> screenPolygons;
    std::vector<DepthKey> depthList;
    std::vector<DepthKey> depthScratch;  // the depth sort's second buffer
    int32_t triangleCount = 0;
    int32_t depthCount = 0;

    // Configuration.
    int32_t viewportLeft = 0, viewportTop = 0, viewportRight = 0, viewportBottom = 0;
    float nearZ = 0.0f;        // points with z ≤ nearZ are in front
    Vector3 angles;            // radians about X, Y, Z (single-object placement)
    Vector3 position;          // translation (single-object placement)
    int32_t fieldOfView = 0;   // whole degrees
    uint32_t pointColour = 0;  // render mode 0
    uint32_t flatColour = 0;   // colour mode 0
    uint32_t baseColour = 0;   // colour mode 1, scaled by the light
    int32_t colourMode = 0;
    Matrix4 modelMatrix;  // accumulated placement (multi-object placement)
    Matrix4 rotationMatrix, translationMatrix, placementMatrix, normalMatrix;
    Vector3 lightDirection;
    uint8_t readNormals = 0;
    uint8_t readTexCoords = 0;
    uint8_t twistSegments = 0;
    uint8_t perspectiveTextures = 0;
    int32_t renderMode = 0;
    int32_t cullWord = 0;  // 0 cull back faces, −1 draw both sides
    uint8_t environmentMap = 0;
    int32_t loadMode = LOAD_MULTI_OBJECT;

    Object3D() = default;
    Object3D(const Object3D&) = delete;
    Object3D& operator=(const Object3D&) = delete;

    // Reads the model file in the reading mode of loadMode. False, with one sentence in *reason
    // (without the path) and an empty mesh, when the file cannot be opened or is damaged: a
    // count that does not match its list, an index naming no vertex of its own object, a cut
    // or unrecognisable file, no faces at all.
    bool loadAse(const char* path, std::string* reason = nullptr);
    // Sizes every work array from numVertices and numFaces and sets the cull word and the
    // light. loadAse calls it; a mesh filled by hand must call it before the first render.
    void allocateWorkArrays();

    void setViewport(int left, int top, int right, int bottom);
    void setFieldOfView(float degrees);
    void setColourMode(int mode, uint32_t colour);
    void setRotation(const Vector3& newAngles);
    void setPosition(const Vector3& newPosition);
    void resetTransform();
    void rotate(const Vector3& rotationAngles);
    void translate(const Vector3& offset);
    // Places the vertices (placePoints: transformedVertices, from the angles and position or
    // the model matrix) and turns the face normals by the angles (turnNormals: rotatedNormals).
    void placeVertices();
    void placePoints();
    void turnNormals();

    bool passesNearPlane(float z) const { return !(z > nearZ); }
    // Draws nothing when fieldOfView is 0 or nearZ is not negative (no finite projection).
    void render(ImageSet& set, int targetSlot, int textureSlot, int spriteSlot);
};
