// Display on Windows: the hidden window, DirectDraw's exclusive mode and flipping chain (or a
// resizable window with an off-screen surface), conversion into the locked back buffer, Alt+Enter
// between the two, and the order in which all of it is given back. The window procedure is in
// window_messages.cpp.
#include "platform/win/display.h"

#include "core/input_state.h"
#include "platform/win/windows_api.h"

#include <ddraw.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdlib>

Display display;

namespace {

const DWORD FULL_SCREEN_DEPTHS[] = {32, 24, 16};

// Sleeps of a millisecond or so while the display is open: the pacing of a window sleeps to
// the next refresh, which the system's default 15.6 ms tick would overshoot.
bool fineTimerSet = false;

// A process that ends some other way (a loader's exit after open) must not leave the mode
// switched or the screen saver off.
void closeDisplayAtExit()
{
    display.close();
}

// The monitors in the order --display numbers them: the primary first, then as Windows lists them.
BOOL CALLBACK collectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    auto& found = *reinterpret_cast<std::vector<HMONITOR>*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info) && (info.dwFlags & MONITORINFOF_PRIMARY))
        found.insert(found.begin(), monitor);
    else
        found.push_back(monitor);
    return TRUE;
}

std::vector<HMONITOR> monitorsPrimaryFirst()
{
    std::vector<HMONITOR> found;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The DirectDraw driver of one monitor, found through ddraw.dll's device list.
struct DriverSearch {
    HMONITOR monitor;
    GUID guid;
    bool found;
};

BOOL WINAPI matchDriver(GUID* guid, LPSTR, LPSTR, LPVOID data, HMONITOR monitor)
{
    auto& search = *static_cast<DriverSearch*>(data);
    if (guid && monitor == search.monitor) {
        search.guid = *guid;
        search.found = true;
        return FALSE;
    }
    return TRUE;
}

// The driver for the monitor of options, or null for the primary display's own driver (also
// where the system cannot say which driver drives that monitor).
GUID* driverForMonitor(HMODULE ddrawModule, int monitor)
{
    static DriverSearch search;
    if (monitor <= 0 || !ddrawModule)
        return nullptr;
    const std::vector<HMONITOR> monitors = monitorsPrimaryFirst();
    if (monitor >= static_cast<int>(monitors.size()))
        return nullptr;
    auto enumerate = reinterpret_cast<LPDIRECTDRAWENUMERATEEXA>(
        reinterpret_cast<void*>(GetProcAddress(ddrawModule, "DirectDrawEnumerateExA")));
    if (!enumerate)
        return nullptr;
    search = DriverSearch{monitors[monitor], GUID{}, false};
    enumerate(matchDriver, &search, DDENUM_ATTACHEDSECONDARYDEVICES);
    return search.found ? &search.guid : nullptr;
}

// The desktop's refresh rate, or 0 where the driver says "the hardware's default".
int desktopRefreshRate()
{
    HDC screen = GetDC(nullptr);
    const int rate = screen ? GetDeviceCaps(screen, VREFRESH) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return rate > 1 ? rate : 0;
}

// The picture's place in a client area of the given size: as large as fits, aspect kept.
RECT letterbox(int width, int height, int clientWidth, int clientHeight)
{
    int shownWidth = clientWidth;
    int shownHeight = static_cast<int>(static_cast<long long>(clientWidth) * height / width);
    if (shownHeight > clientHeight) {
        shownHeight = clientHeight;
        shownWidth = static_cast<int>(static_cast<long long>(clientHeight) * width / height);
    }
    const int left = (clientWidth - shownWidth) / 2;
    const int top = (clientHeight - shownHeight) / 2;
    return RECT{left, top, left + shownWidth, top + shownHeight};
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

HWND createWindow(const char* title, int width, int height, bool windowed, int monitor)
{
    if (!windowed)
        return CreateWindowExA(0, title, title, WS_POPUP | WS_SYSMENU, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    const DWORD style = WS_OVERLAPPEDWINDOW;  // resizable: the picture follows with its aspect kept
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, style, FALSE);
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    const std::vector<HMONITOR> monitors = monitorsPrimaryFirst();
    if (monitor > 0 && monitor < static_cast<int>(monitors.size())) {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoA(monitors[monitor], &info)) {
            x = info.rcWork.left +
                std::max(0L, (info.rcWork.right - info.rcWork.left - (frame.right - frame.left)) / 2);
            y = info.rcWork.top + std::max(0L, (info.rcWork.bottom - info.rcWork.top - (frame.bottom - frame.top)) / 2);
        }
    }
    HWND window = CreateWindowExA(0, title, title, style, x, y, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window) {
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
    return window;
}

}  // namespace

bool Display::open(const char* windowTitle, int frameWidth, int frameHeight, const DisplayOptions& displayOptions)
{
    close();
    width = frameWidth;
    height = frameHeight;
    ddrawModule = LoadLibraryA("ddraw.dll");
    if (!ddrawModule)
        return false;
    auto create = reinterpret_cast<DirectDrawCreateFunction>(
        reinterpret_cast<void*>(GetProcAddress(ddrawModule, "DirectDrawCreate")));
    if (!create)
        return false;
    return openWith(create, windowTitle, frameWidth, frameHeight, displayOptions);
}

bool Display::openWith(DirectDrawCreateFunction create, const char* windowTitle, int frameWidth, int frameHeight,
                       const DisplayOptions& displayOptions)
{
    static bool exitHookSet = false;
    if (!exitHookSet) {
        std::atexit(closeDisplayAtExit);
        exitHookSet = true;
    }
    width = frameWidth;
    height = frameHeight;
    title = windowTitle;
    options = displayOptions;
    directDrawCreate = create;
    windowed = options.windowed;
    quitRequested = false;
    toggleRequested = false;
    // Remembered before anything changes, so close can give back exactly this setting.
    BOOL saverActive = FALSE;
    if (!screenSaverSaved && SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &saverActive, 0)) {
        screenSaverWasActive = saverActive ? 1 : 0;
        screenSaverSaved = true;
    }

    if (FAILED(create(driverForMonitor(ddrawModule, options.monitor), &directDraw, nullptr))) {
        directDraw = nullptr;
        return false;
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Display::windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "IDI_MAIN");
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = windowTitle;
    RegisterClassA(&windowClass);  // a second open finds the class already there
    window = createWindow(windowTitle, width, height, windowed, options.monitor);
    if (!window)
        return false;
    ++windowsOpened;

    if (!(windowed ? openWindowed(*this) : openFullScreen(*this, options)))
        return false;
    // The flip waits for the retrace; a window's blit does not, so the session paces it.
    retraceWait = !windowed;
    refreshRate = desktopRefreshRate();
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    if (!fineTimerSet)
        fineTimerSet = timeBeginPeriod(1) == TIMERR_NOERROR;
    return true;
}

bool Display::toggleFullScreen()
{
    if (!directDraw || !directDrawCreate)
        return false;
    const DisplayOptions before = options;
    DisplayOptions wanted = options;
    wanted.windowed = !options.windowed;
    const std::string keptTitle = title;
    const DirectDrawCreateFunction create = directDrawCreate;
    releaseScreen();
    bool toggled = openWith(create, keptTitle.c_str(), width, height, wanted);
    if (!toggled) {
        releaseScreen();
        if (!openWith(create, keptTitle.c_str(), width, height, before)) {
            close();
            return false;
        }
    }
    inputState.appActive = 1;  // the new window is the active one, as the old one was
    return toggled;
}

PresentResult Display::present(const uint32_t* pixels)
{
    MSG message;
    while (window && PeekMessageA(&message, window, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (quitRequested) {
        quitRequested = false;
        return PRESENT_QUIT;
    }
    if (toggleRequested) {
        toggleRequested = false;
        if (!toggleFullScreen() && !directDraw)
            return PRESENT_QUIT;  // no screen left to draw on
    }
    if (!inputState.appActive) {
        Sleep(1);
        return PRESENT_SKIPPED;
    }
    if (!primary || !backBuffer)
        return PRESENT_SKIPPED;
    primary->Restore();  // a lost flipping chain comes back as a whole
    if (windowed)
        backBuffer->Restore();

    DDSURFACEDESC locked{};
    locked.dwSize = sizeof locked;
    if (FAILED(backBuffer->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr)))
        return PRESENT_SKIPPED;
    convertRows(converter, pixels, width, locked.lpSurface, locked.lPitch, width, height);
    backBuffer->Unlock(locked.lpSurface);

    if (windowed) {
        RECT client{};
        GetClientRect(window, &client);
        if (client.right > 0 && client.bottom > 0) {
            POINT origin{0, 0};
            ClientToScreen(window, &origin);
            RECT shown = letterbox(width, height, client.right, client.bottom);
            OffsetRect(&shown, origin.x, origin.y);
            RECT whole = client;
            OffsetRect(&whole, origin.x, origin.y);
            // The bars: what the picture leaves of the client area, filled black.
            DDBLTFX black{};
            black.dwSize = sizeof black;
            const RECT bars[] = {{whole.left, whole.top, whole.right, shown.top},
                                 {whole.left, shown.bottom, whole.right, whole.bottom},
                                 {whole.left, shown.top, shown.left, shown.bottom},
                                 {shown.right, shown.top, whole.right, shown.bottom}};
            for (RECT bar : bars)
                if (bar.right > bar.left && bar.bottom > bar.top)
                    primary->Blt(&bar, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &black);
            primary->Blt(&shown, backBuffer, nullptr, DDBLT_WAIT, nullptr);
        }
    } else {
        primary->Flip(nullptr, DDFLIP_WAIT);
    }
    Sleep(0);
    return PRESENT_SHOWN;
}

void Display::releaseScreen()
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
    converter = nullptr;
    retraceWait = false;
    refreshRate = 0;
}

void Display::close()
{
    releaseScreen();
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
    if (fineTimerSet) {
        timeEndPeriod(1);
        fineTimerSet = false;
    }
    windowed = false;
    quitRequested = false;
    toggleRequested = false;
}

void Display::setTitle(const char* text)
{
    if (window)
        SetWindowTextA(window, text);
}

std::vector<std::string> listDisplays()
{
    std::vector<std::string> found;
    const std::vector<HMONITOR> monitors = monitorsPrimaryFirst();
    for (size_t i = 0; i < monitors.size(); ++i) {
        MONITORINFOEXA info{};
        info.cbSize = sizeof info;
        std::string line = std::to_string(i) + ": ";
        if (GetMonitorInfoA(monitors[i], &info))
            line += std::string(info.szDevice) + " " + std::to_string(info.rcMonitor.right - info.rcMonitor.left) +
                    "x" + std::to_string(info.rcMonitor.bottom - info.rcMonitor.top);
        else
            line += "display";
        found.push_back(line);
    }
    return found;
}
