/*
 * Imitates the DirectDraw calls the display makes, without touching the screen: the methods append
 * a line of text to one shared log and answer from a FakeDisplayScript. Surfaces write to their
 * owner's log, so the order of calls across objects can be compared as a single list. A test
 * points currentFakeDirectDraw at its instance before opening, since the creation function has no
 * other way to find it. Release only counts down; the surfaces live until the FakeDirectDraw is
 * destroyed, which lets tests read the log and the pixel memory afterwards.
 */
#include "fake_direct_draw.h"

#include <algorithm>

FakeDirectDraw* currentFakeDirectDraw = nullptr;

// With no current fake this fails without logging and leaves the output pointer unwritten, which
// is how a test simulates a machine where creation fails.
HRESULT WINAPI fakeDirectDrawCreate(GUID* driver, IDirectDraw** directDraw, IUnknown* outer)
{
    if (!currentFakeDirectDraw || driver || outer)
        return DDERR_GENERIC;
    currentFakeDirectDraw->calls.push_back("DirectDrawCreate");
    *directDraw = currentFakeDirectDraw;
    return DD_OK;
}

FakeDisplayScript::FakeDisplayScript()
{
    setFormat(DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF);
}

// Stores the values without checking that they agree, so contradictory formats can be scripted,
// such as a palettised flag with RGB masks.
void FakeDisplayScript::setFormat(DWORD flags, DWORD bits, DWORD red, DWORD green, DWORD blue)
{
    format = DDPIXELFORMAT{};
    format.dwSize = sizeof format;
    format.dwFlags = flags;
    format.dwRGBBitCount = bits;
    format.dwRBitMask = red;
    format.dwGBitMask = green;
    format.dwBBitMask = blue;
}

FakeDirectDraw::FakeDirectDraw(const FakeDisplayScript& script) : script(script)
{}

FakeDirectDraw::~FakeDirectDraw()
{
    delete backBuffer;
    delete primary;
}

// Never deletes: the test owns this object and still inspects it after the display has let go.
ULONG FakeDirectDraw::Release()
{
    calls.push_back("DirectDraw::Release");
    return static_cast<ULONG>(--references);
}

HRESULT FakeDirectDraw::CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface, IUnknown* outer)
{
    lastDescSize = desc->dwSize;
    const bool chain = (desc->dwFlags & DDSD_BACKBUFFERCOUNT) != 0;
    const int backBuffers = chain ? static_cast<int>(desc->dwBackBufferCount) : 0;
    // Logged before any check, so refused attempts appear too. A request without the back-buffer
    // flag is logged as 0.
    calls.push_back("CreateSurface " + std::to_string(backBuffers));
    if (outer || !(desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE))
        return DDERR_INVALIDPARAMS;
    // With maxBackBuffers at 1, a chain of 2 is refused and a chain of 1 accepted; a lone primary
    // depends on its own switch.
    if (chain ? backBuffers > script.maxBackBuffers : !script.primaryAloneAccepted)
        return DDERR_OUTOFVIDEOMEMORY;
    primary = new FakeSurface(*this, "primary", 480);
    if (chain) {
        // One back surface stands for the whole chain, even when two were requested.
        backBuffer = new FakeSurface(*this, "back", 480);
        primary->attached = backBuffer;
    }
    *surface = primary;
    return DD_OK;
}

HRESULT FakeDirectDraw::RestoreDisplayMode()
{
    calls.push_back("RestoreDisplayMode");
    return DD_OK;
}

HRESULT FakeDirectDraw::SetCooperativeLevel(HWND window, DWORD flags)
{
    // The flags must match exactly; any additional flag is logged as "other".
    std::string level = flags == (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) ? "exclusive"
                        : flags == DDSCL_NORMAL                       ? "normal"
                                                                      : "other";
    calls.push_back("SetCooperativeLevel " + level + (window ? "" : " without window"));
    return window ? DD_OK : DDERR_INVALIDPARAMS;
}

HRESULT FakeDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bits)
{
    calls.push_back("SetDisplayMode " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                    std::to_string(bits));
    const auto& depths = script.acceptedDepths;
    return std::find(depths.begin(), depths.end(), bits) != depths.end() ? DD_OK : DDERR_INVALIDMODE;
}

// The buffer is sized from the script's pitch at creation, while Lock reads the pitch again, so it
// must not change in between. The 0xEE fill reveals bytes that were never written.
FakeSurface::FakeSurface(FakeDirectDraw& owner, const char* name, int height)
    : owner(owner), name(name), memory(static_cast<size_t>(owner.script.pitch) * height, 0xEE)
{}

ULONG FakeSurface::Release()
{
    owner.calls.push_back(name + "::Release");
    return static_cast<ULONG>(--references);
}

HRESULT FakeSurface::Flip(LPDIRECTDRAWSURFACE target, DWORD flags)
{
    owner.calls.push_back(name + "::Flip" + std::string(target ? " to a surface" : "") +
                          std::string(flags == DDFLIP_WAIT ? " wait" : ""));
    return DD_OK;
}

HRESULT FakeSurface::GetAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* surface)
{
    owner.calls.push_back(name + "::GetAttachedSurface");
    if (!attached || caps->dwCaps != DDSCAPS_BACKBUFFER)
        return DDERR_NOTFOUND;
    *surface = attached;
    return DD_OK;
}

HRESULT FakeSurface::GetPixelFormat(LPDDPIXELFORMAT format)
{
    owner.calls.push_back(name + "::GetPixelFormat");
    // The caller must set dwSize beforehand, or the query fails.
    if (format->dwSize != sizeof(DDPIXELFORMAT))
        return DDERR_INVALIDPARAMS;
    *format = owner.script.format;
    return DD_OK;
}

HRESULT FakeSurface::Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event)
{
    owner.calls.push_back(name + "::Lock" + std::string(rect ? " part" : "") +
                          std::string(flags == DDLOCK_WAIT ? " wait" : "") + std::string(event ? " event" : ""));
    owner.lastDescSize = desc->dwSize;
    if (owner.script.lockFails)
        return DDERR_SURFACEBUSY;
    // Only the pitch and the pointer are filled in; the rest of the description stays as the
    // caller left it.
    desc->lPitch = owner.script.pitch;
    desc->lpSurface = memory.data();
    return DD_OK;
}

HRESULT FakeSurface::Restore()
{
    owner.calls.push_back(name + "::Restore");
    return DD_OK;
}

HRESULT FakeSurface::Unlock(LPVOID data)
{
    owner.calls.push_back(name + "::Unlock" + std::string(data == memory.data() ? "" : " wrong pointer"));
    return DD_OK;
}
