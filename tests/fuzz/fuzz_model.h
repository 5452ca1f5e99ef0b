// Shared body of the model harnesses: load the input in one reading mode and, when it loads,
// render it once in every render mode (with and without the environment map) into a frame.
#pragma once
#include "3d/object3d.h"
#include "core/frame_geometry.h"
#include "fuzz_input_file.h"
#include "image/image_set.h"

#include <cstdlib>

inline ImageSet& fuzzFrameSet()
{
    static ImageSet set;
    if (set.imageCount == 0) {
        set.setup(FRAME_WIDTH, FRAME_HEIGHT, 0);
        set.addBlank(256, 256, 0x406080);  // 0: texture
        set.addBlank(16, 16, 0xFFFFFF);    // 1: sprite
    }
    return set;
}

inline int fuzzModel(const uint8_t* data, size_t size, int loadMode)
{
    // The first byte chooses the sections asked for; the rest is the file.
    const uint8_t flags = size > 0 ? data[0] : 0;
    const std::string path = writeFuzzInput(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0, "ASE");
    Object3D object;
    object.loadMode = loadMode;
    object.readTexCoords = flags & 1;
    object.readNormals = (flags >> 1) & 1;
    std::string reason;
    if (!object.loadAse(path.c_str(), &reason)) {
        if (reason.empty() || object.numFaces != 0 || !object.faces.empty())
            std::abort();  // a refusal says why and leaves nothing to draw
        return 0;
    }
    ImageSet& set = fuzzFrameSet();
    object.setViewport(1, 1, FRAME_WIDTH - 1, FRAME_HEIGHT - 1);
    object.setFieldOfView(60.0f);
    object.nearZ = -50.0f;
    object.perspectiveTextures = (flags >> 2) & 1;
    object.twistSegments = (flags >> 3) & 1;
    object.cullWord = (flags >> 4) & 1 ? -1 : 0;
    object.setRotation(Vector3(0.3f, 0.7f, 0.1f));
    object.setPosition(Vector3(0.0f, 0.0f, 300.0f));
    object.translate(Vector3(0.0f, 0.0f, 300.0f));
    for (int mode = RENDER_POINTS; mode <= RENDER_SPRITES; ++mode)
        for (uint8_t environment : {0, 1}) {
            object.renderMode = mode;
            object.environmentMap = environment;
            object.render(set, -1, 0, 1);
        }
    return 0;
}
