// Display on Windows: the hidden window, DirectDraw's exclusive mode and flipping chain (or a
// resizable window with an off-screen surface), conversion into the locked back buffer, Alt+Enter
// between the two, and the order in which all of it is given back. The window procedure is in
// window_messages.cpp.
#include "platform/win/display_state.h"

#include "core/input_state.h"
#include "platform/win/windows_api.h"

#include <ddraw.h>
#include <mmsystem.h>

#include <algorithm>

namespace {

const DWORD FULL_SCREEN_DEPTHS[] = {32, 24, 16};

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
    Display::State& s = d.platform();
    if (FAILED(s.directDraw->SetCooperativeLevel(s.window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)))
        return false;
    bool switched = false;
    for (DWORD depth : FULL_SCREEN_DEPTHS) {
        if (options.bits && static_cast<DWORD>(options.bits) != depth)
            continue;
        if (SUCCEEDED(s.directDraw->SetDisplayMode(d.width, d.height, depth))) {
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
    if (FAILED(s.directDraw->CreateSurface(&desc, &s.primary, nullptr))) {
        s.primary = nullptr;
        desc.dwBackBufferCount = 1;
        if (FAILED(s.directDraw->CreateSurface(&desc, &s.primary, nullptr))) {
            s.primary = nullptr;
            desc.dwFlags = DDSD_CAPS;
            desc.dwBackBufferCount = 0;
            desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
            if (FAILED(s.directDraw->CreateSurface(&desc, &s.primary, nullptr))) {
                s.primary = nullptr;
                return false;
            }
        }
    }
    DDSCAPS caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    if (FAILED(s.primary->GetAttachedSurface(&caps, &s.backBuffer))) {
        s.backBuffer = nullptr;
        return false;
    }
    d.converter = converterForSurface(s.primary);
    return d.converter != nullptr;
}

// A normal window: the desktop's primary surface clipped to the window, and an off-screen
// surface of the desktop's format that each frame is converted into and blitted from.
bool openWindowed(Display& d)
{
    Display::State& s = d.platform();
    if (FAILED(s.directDraw->SetCooperativeLevel(s.window, DDSCL_NORMAL)))
        return false;
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (FAILED(s.directDraw->CreateSurface(&desc, &s.primary, nullptr))) {
        s.primary = nullptr;
        return false;
    }
    if (FAILED(s.directDraw->CreateClipper(0, &s.clipper, nullptr))) {
        s.clipper = nullptr;
        return false;
    }
    if (FAILED(s.clipper->SetHWnd(0, s.window)) || FAILED(s.primary->SetClipper(s.clipper)))
        return false;

    desc = DDSURFACEDESC{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = d.width;
    desc.dwHeight = d.height;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    if (FAILED(s.directDraw->CreateSurface(&desc, &s.backBuffer, nullptr))) {
        s.backBuffer = nullptr;
        return false;
    }
    d.converter = converterForSurface(s.backBuffer);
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

Display::Display() : state_(std::make_unique<State>())
{}
Display::~Display() = default;

bool Display::openWith(DirectDrawCreateFunction create, const char* windowTitle, int frameWidth, int frameHeight,
                       const DisplayOptions& displayOptions)
{
    close();
    state_->standIn = create;
    const bool opened = open(windowTitle, frameWidth, frameHeight, displayOptions);
    state_->standIn = nullptr;
    return opened;
}

bool Display::startPlatform()
{
    State& s = *state_;
    if (s.standIn) {
        s.directDrawCreate = s.standIn;
    } else {
        s.ddrawModule = LoadLibraryA("ddraw.dll");
        if (!s.ddrawModule)
            return false;
        s.directDrawCreate = reinterpret_cast<DirectDrawCreateFunction>(
            reinterpret_cast<void*>(GetProcAddress(s.ddrawModule, "DirectDrawCreate")));
        if (!s.directDrawCreate)
            return false;
    }
    // Remembered before anything changes, so close can give back exactly this setting.
    BOOL saverActive = FALSE;
    if (SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &saverActive, 0)) {
        s.screenSaverWasActive = saverActive ? 1 : 0;
        s.screenSaverSaved = true;
    }
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    // Sleeps of a millisecond or so while the display is open: the pacing of a window sleeps to
    // the next refresh, which the system's default 15.6 ms tick would overshoot.
    s.fineTimerSet = timeBeginPeriod(1) == TIMERR_NOERROR;
    return true;
}

bool Display::openScreen(const DisplayOptions& wanted)
{
    State& s = *state_;
    s.windowed = wanted.windowed;
    s.quitRequested = false;
    s.toggleRequested = false;
    if (FAILED(s.directDrawCreate(driverForMonitor(s.ddrawModule, wanted.monitor), &s.directDraw, nullptr))) {
        s.directDraw = nullptr;
        return false;
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Display::windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "IDI_MAIN");
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = title.c_str();
    RegisterClassA(&windowClass);  // a second open finds the class already there
    s.window = createWindow(title.c_str(), width, height, s.windowed, wanted.monitor);
    if (!s.window)
        return false;
    if (!(s.windowed ? openWindowed(*this) : openFullScreen(*this, wanted)))
        return false;
    // The flip waits for the retrace; a window's blit does not, so the session paces it.
    retraceWait = !s.windowed;
    refreshRate = desktopRefreshRate();
    return true;
}

// Surfaces, DirectDraw (the desktop's mode restored) and the window, but not ddraw.dll or the
// screen saver's setting: between the two halves of Alt+Enter, and the start of close.
void Display::closeScreen()
{
    State& s = *state_;
    if (s.windowed && s.backBuffer)
        s.backBuffer->Release();  // its own surface; a full-screen back buffer goes with the primary
    s.backBuffer = nullptr;
    if (s.primary) {
        s.primary->Release();
        s.primary = nullptr;
    }
    if (s.clipper) {
        s.clipper->Release();
        s.clipper = nullptr;
    }
    if (s.directDraw) {
        if (!s.windowed)
            s.directDraw->RestoreDisplayMode();
        s.directDraw->SetCooperativeLevel(s.window, DDSCL_NORMAL);
        s.directDraw->Release();
        s.directDraw = nullptr;
    }
    if (s.window) {
        DestroyWindow(s.window);
        s.window = nullptr;
    }
    s.windowed = false;
    s.quitRequested = false;
    s.toggleRequested = false;
    converter = nullptr;
    retraceWait = false;
    refreshRate = 0;
}

void Display::stopPlatform()
{
    State& s = *state_;
    if (s.ddrawModule) {
        FreeLibrary(s.ddrawModule);
        s.ddrawModule = nullptr;
    }
    s.directDrawCreate = nullptr;
    // The setting from before open, not simply "on": a machine with the screen saver switched
    // off keeps it off.
    if (s.screenSaverSaved) {
        SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, static_cast<UINT>(s.screenSaverWasActive), nullptr, 0);
        s.screenSaverSaved = false;
    }
    if (s.fineTimerSet) {
        timeEndPeriod(1);
        s.fineTimerSet = false;
    }
}

DisplayRequest Display::pumpEvents()
{
    State& s = *state_;
    MSG message;
    while (s.window && PeekMessageA(&message, s.window, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (s.quitRequested) {
        s.quitRequested = false;
        return DISPLAY_REQUEST_QUIT;
    }
    if (s.toggleRequested) {
        s.toggleRequested = false;
        return DISPLAY_REQUEST_TOGGLE;
    }
    return DISPLAY_REQUEST_NONE;
}

void Display::sleepWhileInactive()
{
    Sleep(1);
}

bool Display::showFrame(const uint32_t* pixels)
{
    State& s = *state_;
    if (!s.primary || !s.backBuffer)
        return false;
    s.primary->Restore();  // a lost flipping chain comes back as a whole
    if (s.windowed)
        s.backBuffer->Restore();

    DDSURFACEDESC locked{};
    locked.dwSize = sizeof locked;
    if (FAILED(s.backBuffer->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr)))
        return false;
    convertRows(converter, pixels, width, locked.lpSurface, locked.lPitch, width, height);
    s.backBuffer->Unlock(locked.lpSurface);

    if (s.windowed) {
        RECT client{};
        GetClientRect(s.window, &client);
        if (client.right > 0 && client.bottom > 0) {
            POINT origin{0, 0};
            ClientToScreen(s.window, &origin);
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
                    s.primary->Blt(&bar, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &black);
            s.primary->Blt(&shown, s.backBuffer, nullptr, DDBLT_WAIT, nullptr);
        }
    } else {
        s.primary->Flip(nullptr, DDFLIP_WAIT);
    }
    Sleep(0);
    return true;
}

void Display::showTitle(const char* text)
{
    if (state_->window)
        SetWindowTextA(state_->window, text);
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
