// What every generator step receives (the run folder, the fonts, which files are wanted) and
// the checked writers that put pictures and models into the run folder, and the desktop icons
// into theirs.
#pragma once
#include "scenes/asset_manifest.h"
#include "tools/assets/canvas.h"
#include "tools/assets/font_render.h"

#include <string>
#include <vector>

namespace assets {

struct AssetContext {
    std::string outputDir;          // the run folder; files go to outputDir/data/...
    FontFace boldFont;              // narrow display face: glyphs, titles, credits
    FontFace regularFont;           // text face for the smaller lines
    std::vector<std::string> only;  // when not empty, only paths containing one of these
    std::string iconDir;            // when not empty, the desktop icons go here

    bool wants(const std::string& path) const;
};

// Prints one line on stderr and ends the generator with status 1.
[[noreturn]] void failGeneration(const std::string& message);

// Writes a picture at its data path after checking its size against its row of the picture
// table; with alpha exactly when the row says the file carries it.
void savePicture(const AssetContext& context, PictureId id, const Canvas& canvas);

// Writes iconDir/<size>x<size>/sablewind.png for every icon size, made from the emblem.
void saveIcons(const AssetContext& context, const Canvas& emblem);

// Writes a model's ASE text at its data path.
void saveModel(const AssetContext& context, ModelId id, const std::string& text);

}  // namespace assets
