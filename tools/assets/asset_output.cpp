/*
 * Decides which assets a run makes and writes the finished ones to disk. The save functions share
 * one pattern: check the input where there is a rule for it, create the folder, write the file,
 * and pass any failure to failGeneration, which does not return. A save that returns has therefore
 * succeeded, and files written before a failure stay in place.
 */
#include "tools/assets/asset_output.h"

#include "image/png_writer.h"
#include "tools/assets/icons.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace assets {

// Plain, case-sensitive substring match, without wildcards: "sky" selects any path that contains
// it. An empty list selects everything.
bool AssetContext::wants(const std::string& path) const
{
    if (only.empty())
        return true;
    for (const std::string& part : only)
        if (path.find(part) != std::string::npos)
            return true;
    return false;
}

void failGeneration(const std::string& message)
{
    std::fprintf(stderr, "make_assets: %s\n", message.c_str());
    std::exit(1);
}

static std::string preparePath(const AssetContext& context, const std::string& path)
{
    std::filesystem::path full = std::filesystem::path(context.outputDir) / path;
    // The error code is tested, not the return value, because create_directories also returns
    // false when the folder already exists.
    std::error_code error;
    std::filesystem::create_directories(full.parent_path(), error);
    if (error)
        failGeneration(full.parent_path().string() + ": cannot create folder: " + error.message());
    return full.string();
}

void savePicture(const AssetContext& context, PictureId id, const Canvas& canvas)
{
    // The size is checked before any folder or file is created, so a wrong canvas leaves nothing
    // behind.
    const ImageRequirement& need = pictureFile(id);
    std::string message;
    if (!checkImageSize(need, canvas.width, canvas.height, &message))
        failGeneration(message);
    std::string full = preparePath(context, need.path);
    std::vector<uint32_t> pixels = toPixels(canvas);
    bool written = need.storedWithAlpha ? writePngRgba(full, pixels.data(), canvas.width, canvas.height, &message)
                                        : writePngRgb(full, pixels.data(), canvas.width, canvas.height, &message);
    if (!written)
        failGeneration(full + ": " + message);
}

// Call it only with a non-empty iconDir; an empty one would make the size folders relative to the
// working directory.
void saveIcons(const AssetContext& context, const Canvas& emblem)
{
    // An empty string means the size is acceptable; otherwise the text completes the message
    // below.
    const std::string problem = iconSizeProblem(emblem.width, emblem.height);
    if (!problem.empty())
        failGeneration("icons: the emblem is " + problem);
    const std::vector<uint32_t> pixels = toPixels(emblem);
    for (int size : ICON_SIZES) {
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(context.iconDir) / (side + "x" + side);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            failGeneration(folder.string() + ": cannot create folder: " + error.message());
        const std::string full = (folder / "sablewind.png").string();
        const std::vector<uint32_t> icon = iconPixels(pixels, emblem.width, size);
        std::string message;
        if (!writePngRgba(full, icon.data(), size, size, &message))
            failGeneration(full + ": " + message);
    }
}

void saveModel(const AssetContext& context, ModelId id, const std::string& text)
{
    std::string full = preparePath(context, modelPath(id));
    // Binary mode keeps the newlines as single characters on Windows too.
    std::FILE* file = std::fopen(full.c_str(), "wb");
    if (!file)
        failGeneration(full + ": cannot create file");
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first in the expression so that the file is closed even after a short write.
    // Its result counts because buffered data may fail to reach the disk only at this point.
    ok = (std::fclose(file) == 0) && ok;
    if (!ok)
        failGeneration(full + ": cannot write file");
}

}  // namespace assets
