/*
 * Draws in software through handles: an HDC is a key into a process-wide table of contexts, each
 * aimed at a top-level window's surface, at a caller's pixel buffer or at nothing. A drawing call
 * looks its handle up, shifts logical coordinates into the target's pixels, cuts the result to the
 * clipping, then writes pixels or passes text to the display host. GetDC brings the surface to the
 * client area's size before handing out a context, and ReleaseDC tells the host about a window
 * that was drawn on.
 */
#include "platform/win/DeviceContext.h"

#include "platform/win/Geometry.h"
#include "platform/win/Host.h"
#include "platform/win/PixelStretch.h"
#include "platform/win/Window.h"
#include "platform/win/WindowTable.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace win {

using detail::Find;
using detail::WindowRecord;

namespace {

// What SaveDC copies and RestoreDC puts back as a whole. Where the context draws and whether it
// has drawn lie outside, in Context, so a restore leaves them alone.
struct State {
    POINT viewportOrg;
    RECT clip; // in the target's pixels
    LogFont font;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
};

// A context that draws has either `topLevel` or `bits` set. With neither, as GetDC(0) makes it,
// Target gives nullptr and output calls succeed without writing.
struct Context {
    HWND window = 0;             // a window's context: its top-level window holds the surface
    HWND topLevel = 0;           //
    PixelBuffer* bits = nullptr; // a memory context
    POINT deviceOrigin;          // the client area's top-left corner in the target
    // Set by fills, copies and text even when clipping leaves no pixel to write; ReleaseDC reads
    // it to decide whether the host must be told.
    bool drew = false;
    State state;
    std::vector<State> saved;
};

struct Contexts {
    std::unordered_map<HDC, Context> live;
    // Handles count up and a released one is not handed out again, so a stale handle finds nothing
    // instead of someone else's context. Starting above 0 keeps 0 free to mean failure.
    HDC next = 0x10000;
};

Contexts& TheContexts() {
    static Contexts& contexts = *new Contexts; // contexts may be released during static teardown
    return contexts;
}

// The pointer holds until this handle is erased: registering other contexts does not move the
// map's elements.
Context* FindContext(HDC hdc) {
    auto& live = TheContexts().live;
    auto it = live.find(hdc);
    return it == live.end() ? nullptr : &it->second;
}

HDC Register(Context context) {
    Contexts& all = TheContexts();
    HDC hdc = all.next++;
    all.live.emplace(hdc, std::move(context));
    return hdc;
}

// Rectangles that do not meet give an empty one, not a negative size: 0..10 and 20..30 first give
// left 20, right 10, and right is then raised to 20.
RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The top-level window's surface, sized to its client area; what it showed before stays where
// it still fits.
PixelBuffer* PrepareSurface(HWND topLevel) {
    WindowRecord* w = Find(topLevel);
    if (!w)
        return nullptr;
    RECT client;
    GetClientRect(topLevel, &client);
    PixelBuffer& surface = w->surface;
    if (surface.width != client.right || surface.height != client.bottom) {
        PixelBuffer resized(client.right, client.bottom, OpaquePixel(255, 255, 255));
        // Rows are copied one at a time because the two widths differ. Going from 100x50 to 80x60
        // keeps 50 rows of 80 pixels, and the 10 new rows stay white.
        const int cx = std::min(surface.width, resized.width);
        const int cy = std::min(surface.height, resized.height);
        for (int y = 0; y < cy; ++y) {
            const auto row =
                surface.pixels.begin() + static_cast<std::ptrdiff_t>(y) * surface.width;
            std::copy(row, row + cx,
                      resized.pixels.begin() + static_cast<std::ptrdiff_t>(y) * resized.width);
        }
        surface = std::move(resized);
    }
    return &surface;
}

// The window is looked up on each call instead of keeping a pointer to its surface, so a context
// that outlives its window gets nullptr here and draws nothing.
PixelBuffer* Target(const Context& dc) {
    if (dc.bits)
        return dc.bits;
    if (dc.topLevel == 0)
        return nullptr;
    WindowRecord* w = Find(dc.topLevel);
    return w ? &w->surface : nullptr;
}

// With a viewport origin of 5 and a client area 20 pixels into the surface, logical x 3 lands on
// pixel 28. For a memory context the device origin is left as it was constructed.
POINT ToDevice(const Context& dc, int x, int y) {
    return {x + dc.state.viewportOrg.x + dc.deviceOrigin.x,
            y + dc.state.viewportOrg.y + dc.deviceOrigin.y};
}

// Moves the corner and keeps the size, since logical and device units are equally large.
RECT ToDevice(const Context& dc, const RECT& r) {
    POINT tl = ToDevice(dc, r.left, r.top);
    return {tl.x, tl.y, tl.x + r.Width(), tl.y + r.Height()};
}

// The clipping, also limited to the target's pixels.
RECT DrawableArea(const Context& dc, const PixelBuffer& target) {
    // The clip may date from before a later GetDC shrank the surface; limiting it to the present
    // size keeps writes inside the pixel array.
    return Intersect(dc.state.clip, RECT{0, 0, target.width, target.height});
}

std::uint32_t Written(const Context& dc, std::uint32_t pixel) {
    return dc.bits ? pixel : (pixel | 0xFF000000u); // a window's surface stays opaque
}

void FillDevice(Context& dc, PixelBuffer& target, const RECT& device, std::uint32_t pixel) {
    const RECT r = Intersect(device, DrawableArea(dc, target));
    dc.drew = true;
    // Leaving here matters: an empty rectangle may lie outside the target, and the code below
    // writes its first row without looking at the height.
    if (IsEmpty(r))
        return;
    pixel = Written(dc, pixel);
    // The first row pixel by pixel, the others copies of it: a copy runs many times faster.
    std::uint32_t* first =
        target.pixels.data() + static_cast<std::ptrdiff_t>(r.top) * target.width + r.left;
    std::fill(first, first + r.Width(), pixel);
    for (int y = r.top + 1; y < r.bottom; ++y)
        std::copy(first, first + r.Width(),
                  first + static_cast<std::ptrdiff_t>(y - r.top) * target.width);
}

// Copies a source block (in the source's pixels) onto a destination block (in logical
// coordinates of `dest`). Where it shrinks, every destination pixel takes the darkest of the
// source pixels merged into it, as the platform's default stretch mode does for black lines on
// white paper: a thin dark stroke survives any reduction instead of falling between the rows
// and columns that a nearest-pixel copy keeps.
bool Stretch(HDC destDc, int x, int y, int cx, int cy, const PixelBuffer& source, int sx, int sy,
             int scx, int scy) {
    Context* dest = FindContext(destDc);
    if (!dest || cx <= 0 || cy <= 0 || scx <= 0 || scy <= 0)
        return false;
    PixelBuffer* target = Target(*dest);
    // A context without a target accepts the copy and drops it; false is kept for unknown handles
    // and extents that are not positive.
    if (!target)
        return true;
    // Reading and writing the same pixels: read from a copy.
    PixelBuffer copy;
    const PixelBuffer* from = &source;
    if (&source == target) {
        copy = source;
        from = &copy;
    }
    const RECT block = ToDevice(*dest, RECT{x, y, x + cx, y + cy});
    // The whole block goes along with its visible part because the scale follows from the full
    // extents, not from what clipping leaves. Written applied to 0 gives just the bits to force
    // on: 0xFF000000 for a window, 0 for a bitmap.
    StretchPixels(*from, RECT{sx, sy, sx + scx, sy + scy}, *target, block,
                  Intersect(block, DrawableArea(*dest, *target)), Written(*dest, 0));
    dest->drew = true;
    return true;
}

// The source block of a context, in its pixels.
const PixelBuffer* SourceBlock(HDC srcDc, int& xSrc, int& ySrc) {
    Context* src = FindContext(srcDc);
    if (!src)
        return nullptr;
    // The coordinates come in logical and go out in the source's pixels, shifted by the source's
    // own origins. The result is also nullptr for a known context without a target, which the
    // caller has to tell from an unknown handle.
    const PixelBuffer* pixels = Target(*src);
    POINT origin = ToDevice(*src, xSrc, ySrc);
    xSrc = origin.x;
    ySrc = origin.y;
    return pixels;
}

// The background goes down before the text, or it would cover it. The host gets the unclipped
// starting point together with the visible area, so text that begins outside the area is cut off
// there, not moved inside.
void DrawLine(Context& dc, PixelBuffer& target, POINT device, std::string_view text,
              const RECT& clip) {
    const RECT area = Intersect(clip, DrawableArea(dc, target));
    if (dc.state.bkMode == OPAQUE) {
        SIZE extent = CurrentHost().TextExtent(dc.state.font, text);
        FillDevice(
            dc, target,
            Intersect(RECT{device.x, device.y, device.x + extent.cx, device.y + extent.cy}, area),
            ColorRefToPixel(dc.state.bkColour));
    }
    if (!IsEmpty(area))
        CurrentHost().DrawText(target, area, device, dc.state.font, text,
                               ColorRefToPixel(dc.state.textColour));
    dc.drew = true;
}

} // namespace

HDC GetDC(HWND hwnd) {
    Context dc;
    if (hwnd == 0) { // measures, draws nowhere
        dc.state.clip = {};
        return Register(std::move(dc));
    }
    WindowRecord* w = Find(hwnd);
    if (!w)
        return 0;
    // Walk up to the top-level window, placing the client area in its surface.
    RECT clip;
    GetClientRect(hwnd, &clip);
    HWND top = hwnd;
    // Each step turns the clip from the window's coordinates into its parent's and cuts it to the
    // parent's client area. A child 100 wide at left 50 in a parent 120 wide goes from 0..100 to
    // 50..150 and then to 50..120. The device origin adds up the same offsets without being cut,
    // so logical 0 stays at the child's corner even where that is hidden.
    for (const WindowRecord* r = w; r && !detail::IsTopLevel(*r); r = Find(r->parent)) {
        const WindowRecord* parent = Find(r->parent);
        if (!parent)
            return 0;
        clip = {clip.left + r->bounds.left, clip.top + r->bounds.top, clip.right + r->bounds.left,
                clip.bottom + r->bounds.top};
        RECT parentClient;
        GetClientRect(r->parent, &parentClient);
        clip = Intersect(clip, parentClient);
        top = r->parent;
        dc.deviceOrigin.x += r->bounds.left;
        dc.deviceOrigin.y += r->bounds.top;
    }
    if (!PrepareSurface(top))
        return 0;
    dc.window = hwnd;
    dc.topLevel = top;
    dc.state.clip = clip;
    return Register(std::move(dc));
}

// The window argument is ignored, as the context knows its own. Bitmap contexts are refused; they
// go through DeleteDC.
int ReleaseDC(HWND, HDC hdc) {
    Context* dc = FindContext(hdc);
    if (!dc || dc->bits)
        return 0;
    // Copied out first because the erase destroys the context that `dc` points to.
    const HWND top = dc->topLevel;
    const bool drew = dc->drew;
    TheContexts().live.erase(hdc);
    // The window may have gone while the context was held, and a context from GetDC(0) has no
    // window to report.
    if (drew && IsWindow(top))
        CurrentHost().WindowPainted(top);
    return 1;
}

// If GetDC fails, `ps->hdc` becomes 0, a handle that is never registered, so the matching EndPaint
// returns false.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    HDC hdc = GetDC(hwnd);
    if (ps) {
        ps->hdc = hdc;
        ps->fErase = false;
        ps->rcPaint = {};
        GetClientRect(hwnd, &ps->rcPaint);
    }
    return hdc;
}

bool EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    return ps && ReleaseDC(hwnd, ps->hdc) != 0;
}

HDC CreateMemoryDC(PixelBuffer* bits) {
    if (!bits)
        return 0;
    Context dc;
    dc.bits = bits;
    dc.state.clip = {0, 0, bits->width, bits->height};
    return Register(std::move(dc));
}

// Window contexts are refused here, since erasing one this way would skip telling the host what
// was drawn.
bool DeleteDC(HDC hdc) {
    Context* dc = FindContext(hdc);
    if (!dc || !dc->bits)
        return false;
    TheContexts().live.erase(hdc);
    return true;
}

const PixelBuffer* GetWindowSurface(HWND hwnd) {
    const WindowRecord* w = Find(hwnd);
    return w && detail::IsTopLevel(*w) ? &w->surface : nullptr;
}

int SaveDC(HDC hdc) {
    Context* dc = FindContext(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    // The new depth doubles as the level to hand to RestoreDC; the first save returns 1.
    return static_cast<int>(dc->saved.size());
}

bool RestoreDC(HDC hdc, int savedDC) {
    Context* dc = FindContext(hdc);
    if (!dc)
        return false;
    const int count = static_cast<int>(dc->saved.size());
    // After three saves, -1 gives 3 + 1 - 1 = 3, the latest, and -3 gives 1, the earliest. Zero,
    // or a level beyond the depth, is refused below.
    const int level = savedDC < 0 ? count + 1 + savedDC : savedDC;
    if (level < 1 || level > count)
        return false;
    dc->state = dc->saved[static_cast<std::size_t>(level - 1)];
    // The restored level is dropped as well, so the same number cannot be restored twice without a
    // new save.
    dc->saved.resize(static_cast<std::size_t>(level - 1));
    return true;
}

bool SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous) {
    Context* dc = FindContext(hdc);
    if (!dc)
        return false;
    if (previous)
        *previous = dc->state.viewportOrg;
    // The clip is held in the target's pixels, so moving the origin does not move it.
    dc->state.viewportOrg = {x, y};
    return true;
}

bool GetViewportOrgEx(HDC hdc, POINT* origin) {
    Context* dc = FindContext(hdc);
    if (!dc || !origin)
        return false;
    *origin = dc->state.viewportOrg;
    return true;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    Context* dc = FindContext(hdc);
    if (!dc)
        return 0;
    // The clip can only shrink here; to widen it again, save the context beforehand and restore
    // it.
    dc->state.clip = Intersect(dc->state.clip, ToDevice(*dc, RECT{left, top, right, bottom}));
    return IsEmpty(dc->state.clip) ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC hdc, RECT* rect) {
    Context* dc = FindContext(hdc);
    if (!dc || !rect)
        return 0;
    // The pixel of logical (0, 0) is subtracted to undo ToDevice: with that at 30, a clip starting
    // at pixel 50 is reported as 20.
    POINT origin = ToDevice(*dc, 0, 0);
    const RECT& c = dc->state.clip;
    *rect = {c.left - origin.x, c.top - origin.y, c.right - origin.x, c.bottom - origin.y};
    return IsEmpty(c) ? NULLREGION : SIMPLEREGION;
}

bool FillRect(HDC hdc, const RECT& rect, COLORREF colour) {
    Context* dc = FindContext(hdc);
    if (!dc)
        return false;
    if (PixelBuffer* target = Target(*dc))
        FillDevice(*dc, *target, ToDevice(*dc, rect), ColorRefToPixel(colour));
    return true;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    Context* dc = FindContext(hdc);
    if (!dc)
        return CLR_INVALID;
    const PixelBuffer* target = Target(*dc);
    POINT p = ToDevice(*dc, x, y);
    // Tested against the whole target, not the clip, so a child window's context can also read
    // surface pixels outside its own area.
    if (!target || !target->Contains(p.x, p.y))
        return CLR_INVALID;
    return PixelToColorRef(target->At(p.x, p.y));
}

bool BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int xSrc, int ySrc, DWORD rop) {
    return StretchBlt(dest, x, y, cx, cy, src, xSrc, ySrc, cx, cy, rop);
}

bool StretchBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int xSrc, int ySrc, int cxSrc,
                int cySrc, DWORD rop) {
    if (rop != SRCCOPY)
        return false;
    // Checked apart because SourceBlock returns nullptr both for an unknown handle and for a
    // source without pixels, and the latter counts as success.
    if (!FindContext(src))
        return false;
    const PixelBuffer* source = SourceBlock(src, xSrc, ySrc);
    if (!source)
        return FindContext(dest) != nullptr; // a source that draws nowhere reads nothing
    return Stretch(dest, x, y, cx, cy, *source, xSrc, ySrc, cxSrc, cySrc);
}

int StretchDIBits(HDC dest, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc,
                  const PixelBuffer& bits, DWORD rop) {
    if (rop != SRCCOPY || !Stretch(dest, x, y, cx, cy, bits, xSrc, ySrc, cxSrc, cySrc))
        return 0;
    // The full source height is reported even if clipping hid some or all of the block.
    return cySrc;
}

LogFont SelectFont(HDC hdc, const LogFont& font) {
    Context* dc = FindContext(hdc);
    if (!dc)
        return {};
    LogFont previous = dc->state.font;
    dc->state.font = font;
    return previous;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    Context* dc = FindContext(hdc);
    if (!dc)
        return CLR_INVALID;
    return std::exchange(dc->state.textColour, colour);
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    Context* dc = FindContext(hdc);
    if (!dc)
        return CLR_INVALID;
    return std::exchange(dc->state.bkColour, colour);
}

int SetBkMode(HDC hdc, int mode) {
    Context* dc = FindContext(hdc);
    // Both modes are non-zero, so a result of 0 can mean nothing but failure.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(dc->state.bkMode, mode);
}

bool TextOut(HDC hdc, int x, int y, std::string_view text) {
    Context* dc = FindContext(hdc);
    if (!dc)
        return false;
    if (PixelBuffer* target = Target(*dc))
        DrawLine(*dc, *target, ToDevice(*dc, x, y), text, dc->state.clip);
    return true;
}

bool GetTextExtentPoint32(HDC hdc, std::string_view text, SIZE* size) {
    Context* dc = FindContext(hdc);
    if (!dc || !size)
        return false;
    *size = CurrentHost().TextExtent(dc->state.font, text);
    return true;
}

int DrawText(HDC hdc, std::string_view text, RECT* rect, UINT format) {
    Context* dc = FindContext(hdc);
    if (!dc || !rect)
        return 0;
    const SIZE extent = CurrentHost().TextExtent(dc->state.font, text);
    if (format & DT_CALCRECT) {
        rect->right = rect->left + extent.cx;
        rect->bottom = rect->top + extent.cy;
        return extent.cy;
    }
    // In a rectangle from 10 to 110, text 40 wide is centred at 10 + (100 - 40) / 2 = 40. Text 120
    // wide starts at 0, left of the rectangle, and the clip below cuts both ends unless DT_NOCLIP
    // is given. DT_CENTER wins over DT_RIGHT when both are set.
    int x = rect->left;
    if (format & DT_CENTER)
        x = rect->left + (rect->Width() - extent.cx) / 2;
    else if (format & DT_RIGHT)
        x = rect->right - extent.cx;
    int y = rect->top;
    // Vertical placement takes effect only together with DT_SINGLELINE; otherwise the text stays
    // at the top.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = rect->top + (rect->Height() - extent.cy) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = rect->bottom - extent.cy;
    if (PixelBuffer* target = Target(*dc)) {
        RECT clip = dc->state.clip;
        // DT_NOCLIP lifts the limit of the rectangle alone; the context's own clip still holds.
        if (!(format & DT_NOCLIP))
            clip = Intersect(clip, ToDevice(*dc, *rect));
        DrawLine(*dc, *target, ToDevice(*dc, x, y), text, clip);
    }
    return extent.cy;
}

} // namespace win
