// The distortion grid's life and its 2D generators: creation (node storage that lives until
// exit), reset to an undistorted scroll, and the ripple, wobble and swirl displacements that add
// to it. Drawing lives in warp_grid_draw.cpp, the plane and tunnel tracers in grid_tracers.cpp.
//
// Arithmetic is 32-bit float except where a value is noted as double; sin, cos and sqrt are
// evaluated in double and their results kept as floats. These roundings are part of the look.
#include "raster/warp_grid.h"

#include "core/portable_math.h"

#include <cassert>
#include <cmath>
#include <memory>
#include <mutex>

// Node arrays handed out here stay reachable until exit, so a WarpGrid can be copied around as
// a plain record and its pointer never dangles.
static GridNode* allocateNodes(int count)
{
    static std::mutex storeLock;
    static std::vector<std::unique_ptr<GridNode[]>> store;
    std::unique_ptr<GridNode[]> nodes(new GridNode[count > 0 ? count : 1]());
    GridNode* first = nodes.get();
    std::lock_guard<std::mutex> hold(storeLock);
    store.push_back(std::move(nodes));
    return first;
}

WarpGrid WarpGrid::create(int width, int height)
{
    assert(width >= 8 && height >= 8 && "a grid needs at least one 8 × 8 cell");
    WarpGrid grid;
    grid.columns = width / 8 + 1;
    grid.rows = height / 8 + 1;
    grid.nodeCount = grid.columns * grid.rows;
    grid.nodes = allocateNodes(grid.nodeCount);
    return grid;
}

void WarpGrid::reset(float offsetU, float offsetV)
{
    // Node spacing in texels, worked out from the grid's own size; always 8.
    const float step = static_cast<float>((columns * 8) / columns);
    GridNode* node = nodes;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i, ++node) {
            node->u = static_cast<float>(i) * step + offsetU;
            node->v = static_cast<float>(j) * step + offsetV;
            node->shade = 63.0f;
        }
    }
}

void WarpGrid::ripple(float frequency, float phase, float amplitude)
{
    const float cx = static_cast<float>(columns / 2.0);
    const float cy = static_cast<float>(rows / 2.0);
    GridNode* node = nodes;
    for (int j = 0; j < rows; ++j) {
        const float dy = static_cast<float>(j) - cy;
        for (int i = 0; i < columns; ++i, ++node) {
            const float dx = static_cast<float>(i) - cx;
            const float d = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
            const float wave = static_cast<float>(portable::cos(static_cast<double>(d * frequency - phase)));
            const float f = (wave + 1.0f) * amplitude;
            node->u += dx * f;
            node->v += dy * f;
        }
    }
}

void WarpGrid::wobble(float freqU, float freqV, float phaseU, float phaseV, float ampU, float ampV)
{
    GridNode* node = nodes;
    for (int j = 0; j < rows; ++j) {
        // The vertical push depends on the row only.
        const float pushV =
            static_cast<float>(portable::sin(static_cast<double>(static_cast<float>(j) * freqV + phaseV))) * ampV;
        for (int i = 0; i < columns; ++i, ++node) {
            const float pushU =
                static_cast<float>(portable::sin(static_cast<double>(static_cast<float>(i) * freqU + phaseU))) * ampU;
            node->u += pushU;
            node->v += pushV;
        }
    }
}

void WarpGrid::swirl(float time)
{
    swirlAbout(swirlCentres(time), time);
}

SwirlCentres WarpGrid::swirlCentres(float time) const
{
    const int width = columns * 8 - 8;
    const int height = rows * 8 - 8;
    const double t = time;
    SwirlCentres c;
    c.x[0] = static_cast<float>((portable::sin(t * 0.5) * 55 + 25) / width * 46);
    c.y[0] = static_cast<float>((portable::cos(t * 0.5) * 20 + 50) / height * 32);
    c.x[1] = static_cast<float>((portable::sin(t * 0.2) * 50 + 75) / width * 76);
    c.y[1] = static_cast<float>((portable::cos(t * 0.2) * 10 + 50) / height * 32);
    c.x[2] = static_cast<float>((portable::sin(t * 0.9) * 50 + 17) / width * 76);
    c.y[2] = static_cast<float>((portable::cos(t * 0.9) * 10 + 75) / height * 32);
    return c;
}

void WarpGrid::swirlAbout(const SwirlCentres& centres, float time)
{
    // One rotation angle for all three centres.
    const double cosTime = portable::cos(static_cast<double>(time));
    const double sinTime = portable::sin(static_cast<double>(time));
    GridNode* node = nodes;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i, ++node) {
            for (int k = 0; k < 3; ++k) {
                const float dx = centres.x[k] - static_cast<float>(i);
                const float dy = centres.y[k] - static_cast<float>(j);
                const float distanceSquared = dx * dx + dy * dy;
                // A centre sitting exactly on the node has no direction to pull in: it adds
                // nothing there rather than an infinite push.
                if (distanceSquared == 0.0f)
                    continue;
                const double s = 4.0 / distanceSquared;
                node->u = static_cast<float>(node->u + (dx * cosTime - dy * sinTime) * s * 512);
                node->v = static_cast<float>(node->v + (dx * sinTime + dy * cosTime) * s * 512);
            }
        }
    }
}
