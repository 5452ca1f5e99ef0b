// Display on Windows: the hidden window, DirectDraw's exclusive mode and flipping chain (or a
// window with an off-screen surface), conversion into the locked back buffer, and the order in
// which all of it is given back. The window procedure is in window_messages.cpp.
#include "core/win/display.h"

#include "core/input_state.h"
#include "core/win/windows_api.h"

#include <ddraw.h>

#include <cstdlib>

Display display;

namespace {

const DWORD FULL_SCREEN_DEPTHS[] = {32, 24, 16};

// A process that ends some other way (a loader's exit after open) must not leave the mode
// switched or the screen saver off.
void closeDisplayAtExit()
{
    display.close();
}

void convertRows(RowConverter converter, const uint32_t* pixels, int width, int height, const DDSURFACEDESC& locked)
{
    uint8_t* to = static_cast<uint8_t*>(locked.lpSurface);
    // The destination advances by the surface's pitch, never by the converted row's length.
    for (int y = 0; y < height; ++y, pixels += width, to += locked.lPitch)
        converter(pixels, to, width);
}

// The surface's format as a converter, or nullptr when it is not one of the table's RGB formats.
RowConverter converterForSurface(IDirectDrawSurface* surface)
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof format;
    if (FAILED(surface->GetPixelFormat(&format)) || !(format.dwFlags & DDPF_RGB))
        return nullptr;
    return selectRowConverter(static_cast<int>(format.dwRGBBitCount), format.dwRBitMask, format.dwGBitMask,
                              format.dwBBitMask);
}

// Exclusive full screen: the mode switch and the flipping chain with its back buffer.
bool openFullScreen(Display& d, const DisplayOptions& options)
{
    if (FAILED(d.directDraw->SetCooperativeLevel(d.window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)))
        return false;
    bool switched = false;
    for (DWORD depth : FULL_SCREEN_DEPTHS) {
        if (options.bits && static_cast<DWORD>(options.bits) != depth)
            continue;
        if (SUCCEEDED(d.directDraw->SetDisplayMode(d.width, d.height, depth))) {
            switched = true;
            break;
        }
    }
    if (!switched)
        return false;

    // Two back buffers, then one, then a primary surface alone (which has no back buffer, so
    // the display does not open).
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 2;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_VIDEOMEMORY;
    if (FAILED(d.directDraw->CreateSurface(&desc, &d.primary, nullptr))) {
        d.primary = nullptr;
        desc.dwBackBufferCount = 1;
        if (FAILED(d.directDraw->CreateSurface(&desc, &d.primary, nullptr))) {
            d.primary = nullptr;
            desc.dwFlags = DDSD_CAPS;
            desc.dwBackBufferCount = 0;
            desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
            if (FAILED(d.directDraw->CreateSurface(&desc, &d.primary, nullptr))) {
                d.primary = nullptr;
                return false;
            }
        }
    }
    DDSCAPS caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    if (FAILED(d.primary->GetAttachedSurface(&caps, &d.backBuffer))) {
        d.backBuffer = nullptr;
        return false;
    }
    d.converter = converterForSurface(d.primary);
    return d.converter != nullptr;
}

// A normal window: the desktop's primary surface clipped to the window, and an off-screen
// surface of the desktop's format that each frame is converted into and blitted from.
bool openWindowed(Display& d)
{
    if (FAILED(d.directDraw->SetCooperativeLevel(d.window, DDSCL_NORMAL)))
        return false;
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (FAILED(d.directDraw->CreateSurface(&desc, &d.primary, nullptr))) {
        d.primary = nullptr;
        return false;
    }
    if (FAILED(d.directDraw->CreateClipper(0, &d.clipper, nullptr))) {
        d.clipper = nullptr;
        return false;
    }
    if (FAILED(d.clipper->SetHWnd(0, d.window)) || FAILED(d.primary->SetClipper(d.clipper)))
        return false;

    desc = DDSURFACEDESC{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = d.width;
    desc.dwHeight = d.height;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    if (FAILED(d.directDraw->CreateSurface(&desc, &d.backBuffer, nullptr))) {
        d.backBuffer = nullptr;
        return false;
    }
    d.converter = converterForSurface(d.backBuffer);
    return d.converter != nullptr;
}

HWND createWindow(const char* title, int width, int height, bool windowed)
{
    if (!windowed)
        return CreateWindowExA(0, title, title, WS_POPUP | WS_SYSMENU, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                               nullptr);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, style, FALSE);
    HWND window = CreateWindowExA(0, title, title, style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window) {
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
    return window;
}

}  // namespace

bool Display::open(const char* title, int frameWidth, int frameHeight, const DisplayOptions& options)
{
    close();
    width = frameWidth;
    height = frameHeight;
    ddrawModule = LoadLibraryA("ddraw.dll");
    if (!ddrawModule)
        return false;
    auto directDrawCreate =
        reinterpret_cast<DirectDrawCreateFunction>(reinterpret_cast<void*>(GetProcAddress(ddrawModule, "DirectDrawCreate")));
    if (!directDrawCreate)
        return false;
    return openWith(directDrawCreate, title, frameWidth, frameHeight, options);
}

bool Display::openWith(DirectDrawCreateFunction directDrawCreate, const char* title, int frameWidth,
                       int frameHeight, const DisplayOptions& options)
{
    static bool exitHookSet = false;
    if (!exitHookSet) {
        std::atexit(closeDisplayAtExit);
        exitHookSet = true;
    }
    width = frameWidth;
    height = frameHeight;
    windowed = options.windowed;
    // Remembered before anything changes, so close can give back exactly this setting.
    BOOL saverActive = FALSE;
    if (!screenSaverSaved && SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &saverActive, 0)) {
        screenSaverWasActive = saverActive ? 1 : 0;
        screenSaverSaved = true;
    }

    if (FAILED(directDrawCreate(nullptr, &directDraw, nullptr))) {
        directDraw = nullptr;
        return false;
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Display::windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "IDI_MAIN");
    windowClass.lpszClassName = title;
    RegisterClassA(&windowClass);  // a second open finds the class already there
    window = createWindow(title, width, height, windowed);
    if (!window)
        return false;

    if (!(windowed ? openWindowed(*this) : openFullScreen(*this, options)))
        return false;
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    return true;
}

bool Display::present(const uint32_t* pixels)
{
    MSG message;
    while (window && PeekMessageA(&message, window, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (!inputState.appActive) {
        Sleep(1);
        return true;
    }
    if (!primary || !backBuffer)
        return false;
    primary->Restore();  // a lost flipping chain comes back as a whole
    if (windowed)
        backBuffer->Restore();

    DDSURFACEDESC locked{};
    locked.dwSize = sizeof locked;
    if (FAILED(backBuffer->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr)))
        return false;
    convertRows(converter, pixels, width, height, locked);
    backBuffer->Unlock(locked.lpSurface);

    if (windowed) {
        RECT target{};
        GetClientRect(window, &target);
        POINT topLeft{target.left, target.top};
        POINT bottomRight{target.right, target.bottom};
        ClientToScreen(window, &topLeft);
        ClientToScreen(window, &bottomRight);
        target = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        if (target.right > target.left && target.bottom > target.top)
            primary->Blt(&target, backBuffer, nullptr, DDBLT_WAIT, nullptr);
    } else {
        primary->Flip(nullptr, DDFLIP_WAIT);
    }
    Sleep(0);
    return true;
}

void Display::close()
{
    if (windowed && backBuffer)
        backBuffer->Release();  // its own surface; a full-screen back buffer goes with the primary
    backBuffer = nullptr;
    if (primary) {
        primary->Release();
        primary = nullptr;
    }
    if (clipper) {
        clipper->Release();
        clipper = nullptr;
    }
    if (directDraw) {
        if (!windowed)
            directDraw->RestoreDisplayMode();
        directDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
        directDraw->Release();
        directDraw = nullptr;
    }
    if (window) {
        DestroyWindow(window);
        window = nullptr;
    }
    if (ddrawModule) {
        FreeLibrary(ddrawModule);
        ddrawModule = nullptr;
    }
    // The setting from before open, not simply "on": a machine with the screen saver switched
    // off keeps it off.
    if (screenSaverSaved) {
        SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, static_cast<UINT>(screenSaverWasActive), nullptr, 0);
        screenSaverSaved = false;
    }
    converter = nullptr;
    windowed = false;
}

void Display::setTitle(const char* text)
{
    if (window)
        SetWindowTextA(window, text);
}
