// Which renderer scales the picture: OpenGL only where a GPU can run it, SDL's software
// renderer where OpenGL could only be a software rasteriser and the window has a framebuffer,
// OpenGL whatever runs it where the window has none (Wayland), and a renderer named in
// SDL_RENDER_DRIVER as named.
#include "platform/linux/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(RendererChoice, OpenGlOnlyWhereAGpuCanRunIt)
{
    struct Case {
        const char* why;
        RendererFacts facts;
        RendererPath expected;
    };
    auto facts = [](const char* requested, const char* video, bool gpu, bool direct, bool framebuffer = true) {
        RendererFacts f;
        f.requestedDriver = requested;
        f.videoDriver = video;
        f.gpuDevice = gpu;
        f.serverRendersDirect = direct;
        f.windowFramebuffer = framebuffer;
        return f;
    };
    const Case cases[] = {
        {"X with DRI on a GPU", facts(nullptr, "x11", true, true), RENDERER_ACCELERATED},
        {"no GPU device at all (a container, a server)", facts(nullptr, "x11", false, false), RENDERER_SOFTWARE},
        {"a virtual X server on a machine with a GPU", facts(nullptr, "x11", true, false), RENDERER_SOFTWARE},
        {"Wayland with a GPU", facts(nullptr, "wayland", true, false, false), RENDERER_ACCELERATED},
        {"Wayland without one: OpenGL is the only way to the screen", facts(nullptr, "wayland", false, false, false),
         RENDERER_ACCELERATED},
        {"software asked for where windows have no framebuffer", facts("software", "wayland", false, false, false),
         RENDERER_SOFTWARE},
        {"OpenGL asked for by name", facts("opengl", "x11", false, false), RENDERER_ACCELERATED},
        {"software asked for by name", facts("software", "x11", true, true), RENDERER_SOFTWARE},
        {"software in capitals", facts("SOFTWARE", "x11", true, true), RENDERER_SOFTWARE},
        {"an empty request is no request", facts("", "x11", false, false), RENDERER_SOFTWARE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseRendererPath(c.facts), c.expected) << c.why;
}

// Which of SDL's video drivers give a window a framebuffer of its own to draw into.
TEST(RendererChoice, WaylandAndKmsdrmWindowsHaveNoFramebuffer)
{
    const struct {
        const char* driver;
        bool framebuffer;
    } cases[] = {{"x11", true},       {"wayland", false}, {"kmsdrm", false},
                 {"offscreen", true}, {"dummy", true},    {nullptr, true}};
    for (const auto& c : cases)
        EXPECT_EQ(videoDriverHasWindowFramebuffer(c.driver), c.framebuffer) << (c.driver ? c.driver : "(null)");
}

TEST(RendererChoice, SoftwareRasterisersAreKnownByTheirOpenGlNames)
{
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},  // LLVM, but a GPU
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Mesa)", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSoftwareRasteriser(c.name), c.software) << (c.name ? c.name : "(null)");
}

}  // namespace
