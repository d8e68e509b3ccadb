#pragma once

#include "platform/win/LogFont.h"
#include "platform/win/PixelBuffer.h"
#include "platform/win/Types.h"

#include <string_view>

// Device contexts: drawing into a top-level window's surface (the pixels of its client area
// that the display host shows) or into a bitmap's pixels. A window's context draws in its client
// coordinates and is clipped to its client area (a child window draws into its top-level
// window's surface, at its place there). Coordinates are logical: device = logical + viewport
// origin. Colours are COLORREF values; drawing into a window's surface keeps it opaque.
namespace win {

struct PAINTSTRUCT {
    HDC hdc = 0;
    bool fErase = false; // the background still needs erasing
    RECT rcPaint;        // the area to paint, in client coordinates
};

// Background modes of text output.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Results of the clipping functions.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// DrawText formats (one line of text).
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;

// A context for the window's client area; GetDC(0) measures text but draws nowhere. 0 for an
// unknown window.
HDC GetDC(HWND hwnd);
// Gives the context back; the display host shows what it drew.
int ReleaseDC(HWND hwnd, HDC hdc);
// The context a window paints with while it handles WM_PAINT; the whole client area is to be
// painted (WM_ERASEBKGND has been sent before WM_PAINT by UpdateWindow).
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
bool EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// A context over a bitmap's pixels (the platform's CreateCompatibleDC with a bitmap selected
// into it). The pixels must outlive the context; DeleteDC releases it.
HDC CreateMemoryDC(PixelBuffer* bits);
bool DeleteDC(HDC hdc);

// What the display shows of a top-level window's client area, as last painted; nullptr for an
// unknown or child window. Valid until the window paints or goes away.
const PixelBuffer* GetWindowSurface(HWND hwnd);

// Saves the context's origin, clipping, font and colours; RestoreDC(n) goes back to the state
// that the SaveDC call returning n saved (negative: that many saves back) and drops later ones.
int SaveDC(HDC hdc);
bool RestoreDC(HDC hdc, int savedDC);
bool SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous);
bool GetViewportOrgEx(HDC hdc, POINT* origin);
// Narrows the clipping to the rectangle (logical coordinates). Returns NULLREGION when nothing
// is left, SIMPLEREGION otherwise, 0 for an unknown context.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
// The clipping's bounds in logical coordinates.
int GetClipBox(HDC hdc, RECT* rect);

// Fills the rectangle with a solid brush of the colour.
bool FillRect(HDC hdc, const RECT& rect, COLORREF colour);
// CLR_INVALID outside the context's pixels.
COLORREF GetPixel(HDC hdc, int x, int y);

// Copies a block of pixels (SRCCOPY, the only raster operation supported).
bool BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int xSrc, int ySrc, DWORD rop);
// Stretches or shrinks a block onto another, each axis on its own. Enlarging takes the nearest
// pixel: destination pixel i (counted from the block's edge) takes source pixel
// (2i + 1) * srcExtent / (2 * destExtent). Shrinking merges source pixels i * srcExtent /
// destExtent up to (i + 1) * srcExtent / destExtent and keeps the darkest of them (the first in
// reading order of equally dark ones), so that thin dark lines on a light picture stay. Extents
// must be positive.
bool StretchBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int xSrc, int ySrc, int cxSrc,
                int cySrc, DWORD rop);
// The same from pixels in memory (top row first). Returns the number of source rows, 0 on failure.
int StretchDIBits(HDC dest, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc, int cySrc,
                  const PixelBuffer& bits, DWORD rop);

// Text output uses the selected font, the text colour and, in the OPAQUE mode, fills the text's
// cell with the background colour first. The default font is the class library's default
// ("MS Sans Serif", -11), text black, background white, mode OPAQUE.
LogFont SelectFont(HDC hdc, const LogFont& font);
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
int SetBkMode(HDC hdc, int mode);
// One line of text (UTF-8), its cell's top-left corner at x, y.
bool TextOut(HDC hdc, int x, int y, std::string_view text);
bool GetTextExtentPoint32(HDC hdc, std::string_view text, SIZE* size);
// One line of text placed in the rectangle by the DT_ format and clipped to it (unless
// DT_NOCLIP). DT_CALCRECT only sets the rectangle's right and bottom to the text's extent.
// Returns the text's height, 0 on failure.
int DrawText(HDC hdc, std::string_view text, RECT* rect, UINT format);

// The window system's pixel for a colour: opaque 0xAARRGGBB.
constexpr std::uint32_t ColorRefToPixel(COLORREF c) {
    return OpaquePixel(GetRValue(c), GetGValue(c), GetBValue(c));
}
constexpr COLORREF PixelToColorRef(std::uint32_t pixel) {
    return RGB(static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
               static_cast<std::uint8_t>(pixel));
}

} // namespace win
