/*
 * Draws through device contexts and reads the pixels back, both on memory bitmaps and on the
 * surfaces of windows. The fixture installs a host that notes each window reported as painted, so
 * the tests can also check when drawing reaches the display. Row turns a stretch of pixels into
 * letters for comparison. Contexts on windows are handed back with ReleaseDC or EndPaint, memory
 * contexts are ended with DeleteDC.
 */
#include "MessageRecorder.h"

#include "platform/host/headless/HeadlessHost.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/Geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace win;

namespace {

constexpr DWORD kSizeable = WS_CAPTION | WS_THICKFRAME;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The headless host, noting which windows were shown painted.
class PaintNotingHost : public host::HeadlessHost {
public:
    // Called by the window system; the tests read the list to see which window was reported and
    // how often.
    void WindowPainted(HWND hwnd) override { painted.push_back(hwnd); }
    std::vector<HWND> painted;
};

class DeviceContextTest : public ::testing::Test {
protected:
    // SetHost hands back the host it replaces, which TearDown puts back, so the window system does
    // not keep a pointer to host_ after the test is gone.
    void SetUp() override { previous_ = SetHost(&host_); }
    void TearDown() override { SetHost(previous_); }
    PaintNotingHost host_;

private:
    Host* previous_ = nullptr;
};

// Pixels as a row of letters, for readable expectations.
std::string Row(HDC dc, int y, int x0, int x1) {
    // x1 is exclusive. A '?' marks a pixel outside the context's area and an 'o' a colour the
    // tests do not name, so a wrong blend shows up in the text.
    std::string row;
    for (int x = x0; x < x1; ++x) {
        switch (GetPixel(dc, x, y)) {
        case kRed:
            row += 'R';
            break;
        case kBlue:
            row += 'B';
            break;
        case kWhite:
            row += '.';
            break;
        case kBlack:
            row += '#';
            break;
        case CLR_INVALID:
            row += '?';
            break;
        default:
            row += 'o';
            break;
        }
    }
    return row;
}

TEST_F(DeviceContextTest, AWindowsContextDrawsIntoItsClientSizedSurface) {
    // This frame takes 16 pixels of the width and 38 of the height.
    RecordedWindow window(kSizeable, {0, 0, 116, 80}); // client 100 x 42
    HDC dc = GetDC(window.hwnd);
    ASSERT_NE(dc, 0u);
    const PixelBuffer* surface = GetWindowSurface(window.hwnd);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->width, 100);
    EXPECT_EQ(surface->height, 42);

    // Right and bottom are exclusive, so columns 0 to 2 and rows 0 and 1 turn red.
    EXPECT_TRUE(FillRect(dc, {-5, -5, 3, 2}, kRed)); // clipped to the client area
    EXPECT_EQ(Row(dc, 0, 0, 5), "RRR..");
    EXPECT_EQ(Row(dc, 2, 0, 5), ".....");
    EXPECT_EQ(GetPixel(dc, 100, 0), CLR_INVALID);
    EXPECT_EQ(surface->At(0, 0), OpaquePixel(255, 0, 0));

    // Filling alone reports nothing; the host hears of the window when the context is released.
    EXPECT_TRUE(host_.painted.empty());
    EXPECT_EQ(ReleaseDC(window.hwnd, dc), 1);
    EXPECT_EQ(host_.painted, std::vector<HWND>{window.hwnd});
    EXPECT_EQ(GetDC(0xDEAD), 0u);
}

TEST_F(DeviceContextTest, AChildDrawsAtItsPlaceInItsTopLevelSurfaceClippedToItself) {
    RecordedWindow top(kSizeable, {0, 0, 116, 80});
    // The child's bounds count from the parent's client area, so it covers columns 10 to 13 and
    // rows 5 to 7 of the surface.
    RecordedWindow child(WS_CHILD | WS_VISIBLE, {10, 5, 14, 8}, top.hwnd); // 4 x 3 at 10, 5
    HDC dc = GetDC(child.hwnd);
    FillRect(dc, {-100, -100, 100, 100}, kBlue);
    ReleaseDC(child.hwnd, dc);

    HDC topDc = GetDC(top.hwnd);
    EXPECT_EQ(Row(topDc, 4, 8, 16), "........");
    EXPECT_EQ(Row(topDc, 5, 8, 16), "..BBBB..");
    EXPECT_EQ(Row(topDc, 7, 8, 16), "..BBBB..");
    EXPECT_EQ(Row(topDc, 8, 8, 16), "........");
    ReleaseDC(top.hwnd, topDc);
    // The child has no surface of its own, so the host is told of the top-level window. It hears
    // of it once, though two contexts were released; the second only read pixels.
    EXPECT_EQ(host_.painted, (std::vector<HWND>{top.hwnd}));
}

TEST_F(DeviceContextTest, OriginClippingAndTheirSaving) {
    PixelBuffer bits(10, 4, OpaquePixel(255, 255, 255));
    HDC dc = CreateMemoryDC(&bits);
    const int saved = SaveDC(dc);
    EXPECT_EQ(saved, 1);
    // With the origin at 2, 1 the clip rectangle {0, 0, 3, 2} covers device columns 2 to 4 and
    // rows 1 and 2. GetClipBox answers in coordinates relative to the origin, hence the unchanged
    // rectangle.
    EXPECT_TRUE(SetViewportOrgEx(dc, 2, 1, nullptr));
    EXPECT_EQ(IntersectClipRect(dc, 0, 0, 3, 2), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 3, 2}));
    FillRect(dc, {-1, -1, 9, 9}, kRed);
    // Restoring brings back both origin and clipping, so the rows below are read in plain bitmap
    // coordinates and over the full width.
    EXPECT_TRUE(RestoreDC(dc, saved));
    POINT origin{-1, -1};
    GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin, (POINT{0, 0}));
    EXPECT_EQ(Row(dc, 0, 0, 10), "..........");
    EXPECT_EQ(Row(dc, 1, 0, 10), "..RRR.....");
    EXPECT_EQ(Row(dc, 2, 0, 10), "..RRR.....");
    EXPECT_EQ(Row(dc, 3, 0, 10), "..........");
    EXPECT_EQ(IntersectClipRect(dc, 5, 5, 5, 9), NULLREGION);
    EXPECT_FALSE(RestoreDC(dc, 1)); // nothing saved any more
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(DeviceContextTest, AFillWhoseClippingLeavesNoRowDrawsNothing) {
    const PixelBuffer white(10, 4, OpaquePixel(255, 255, 255));
    PixelBuffer bits = white;
    HDC dc = CreateMemoryDC(&bits);
    EXPECT_EQ(IntersectClipRect(dc, 0, 4, 10, 9), NULLREGION); // below the last row
    // A fill that is clipped away entirely still counts as a success.
    EXPECT_TRUE(FillRect(dc, {0, 0, 10, 9}, kRed));
    EXPECT_TRUE(bits == white);
    DeleteDC(dc);
}

TEST_F(DeviceContextTest, StretchingTakesTheNearestSourcePixel) {
    // Source: R B across, stretched to 5, then shrunk back.
    PixelBuffer source(2, 1, OpaquePixel(255, 0, 0));
    source.Set(1, 0, OpaquePixel(0, 0, 255));
    PixelBuffer wide(7, 1, OpaquePixel(255, 255, 255));
    HDC src = CreateMemoryDC(&source);
    HDC dest = CreateMemoryDC(&wide);
    EXPECT_TRUE(StretchBlt(dest, 1, 0, 5, 1, src, 0, 0, 2, 1, SRCCOPY));
    // Pixel i takes source (2i + 1) * 2 / 10: 0, 0, 1, 1, 1.
    EXPECT_EQ(Row(dest, 0, 0, 7), ".RRBBB.");

    PixelBuffer narrow(2, 1, OpaquePixel(255, 255, 255));
    HDC back = CreateMemoryDC(&narrow);
    // Pixel i takes (2i + 1) * 5 / 4, which is 1 and 3. Counted from column 1 of the wide picture
    // these are columns 2 and 4, one red and one blue.
    EXPECT_TRUE(StretchBlt(back, 0, 0, 2, 1, dest, 1, 0, 5, 1, SRCCOPY)); // takes 1 and 3
    EXPECT_EQ(Row(back, 0, 0, 2), "RB");

    // An empty destination and a raster operation other than SRCCOPY are both refused.
    EXPECT_FALSE(StretchBlt(back, 0, 0, 0, 1, dest, 0, 0, 5, 1, SRCCOPY));
    EXPECT_FALSE(StretchBlt(back, 0, 0, 2, 1, dest, 0, 0, 5, 1, 0x00EE0086)); // SRCPAINT
    EXPECT_EQ(StretchDIBits(back, 0, 0, 2, 1, 0, 0, 1, 1, source, SRCCOPY), 1);
    EXPECT_EQ(Row(back, 0, 0, 2), "RR");
    DeleteDC(src);
    DeleteDC(dest);
    DeleteDC(back);
}

TEST_F(DeviceContextTest, BitBltCopiesOverlappingBlocksOfOnePicture) {
    PixelBuffer bits(6, 1, OpaquePixel(255, 255, 255));
    HDC dc = CreateMemoryDC(&bits);
    FillRect(dc, {0, 0, 2, 1}, kRed);
    FillRect(dc, {2, 0, 3, 1}, kBlue);
    // Columns 0 to 2 hold "RRB" and move one to the right onto themselves. Copying pixel by pixel
    // from the left would read columns already overwritten and give "RRRR..".
    EXPECT_TRUE(BitBlt(dc, 1, 0, 3, 1, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(Row(dc, 0, 0, 6), "RRRB..");
    DeleteDC(dc);
}

TEST_F(DeviceContextTest, DrawingIntoAWindowKeepsItsSurfaceOpaque) {
    RecordedWindow window(kSizeable, {0, 0, 116, 80});
    PixelBuffer glyph(1, 1, 0x00FF0000); // a transparent pixel
    HDC dc = GetDC(window.hwnd);
    StretchDIBits(dc, 0, 0, 1, 1, 0, 0, 1, 1, glyph, SRCCOPY);
    // The pixel's alpha of 0 becomes 0xFF in the surface, while its colour is kept.
    EXPECT_EQ(GetWindowSurface(window.hwnd)->At(0, 0), 0xFFFF0000u);
    ReleaseDC(window.hwnd, dc);
}

TEST_F(DeviceContextTest, TextIsDrawnByTheHostInTheSelectedFont) {
    PixelBuffer bits(12, 14, OpaquePixel(255, 255, 255));
    HDC dc = CreateMemoryDC(&bits);
    LogFont font; // -11: cells of 5 x 13, boxes 4 wide from row 2
    SelectFont(dc, font);
    SetTextColor(dc, kBlack);
    SetBkColor(dc, kRed);
    SetBkMode(dc, TRANSPARENT);
    SIZE extent;
    ASSERT_TRUE(GetTextExtentPoint32(dc, "a b", &extent));
    EXPECT_EQ(extent, (SIZE{15, 13}));
    // From x = 1 the cells start at columns 1, 6 and 11, so the box of the last letter shows just
    // its first column before the bitmap ends.
    ASSERT_TRUE(TextOut(dc, 1, 0, "a b"));
    EXPECT_EQ(Row(dc, 1, 0, 12), "............");
    EXPECT_EQ(Row(dc, 2, 0, 12), ".####......#");
    EXPECT_EQ(Row(dc, 12, 0, 12), ".####......#");
    EXPECT_EQ(Row(dc, 13, 0, 12), "............");

    // In opaque mode the whole cell gets the background colour, so even a space paints 5 red
    // columns, from row 0 on.
    SetBkMode(dc, OPAQUE);
    TextOut(dc, 0, 0, " ");
    EXPECT_EQ(Row(dc, 0, 0, 6), "RRRRR.");
    DeleteDC(dc);
}

TEST_F(DeviceContextTest, DrawTextPlacesOneLineInItsRectangle) {
    PixelBuffer bits(20, 13, OpaquePixel(255, 255, 255));
    HDC dc = CreateMemoryDC(&bits);
    SetBkMode(dc, TRANSPARENT);
    RECT rect{0, 0, 12, 13};
    // Two cells are 10 wide, so right alignment in 12 columns starts the text at column 2. The
    // empty last column of the second cell leaves column 11 white too.
    EXPECT_EQ(DrawText(dc, "ab", &rect, DT_RIGHT), 13);
    EXPECT_EQ(Row(dc, 5, 0, 20), "..####.####.........");
    FillRect(dc, {0, 0, 20, 13}, kWhite);
    RECT clipped{0, 0, 3, 13};
    // The rectangle also clips: of the first box, 4 wide, 3 columns remain.
    DrawText(dc, "ab", &clipped, DT_LEFT);
    EXPECT_EQ(Row(dc, 5, 0, 6), "###...");
    // DT_CALCRECT keeps the left top corner and sets the other one from the text: 2 + 3 * 5 = 17
    // and 3 + 13 = 16.
    RECT measure{2, 3, 2, 3};
    EXPECT_EQ(DrawText(dc, "abc", &measure, DT_CALCRECT), 13);
    EXPECT_EQ(measure, (RECT{2, 3, 17, 16}));
    DeleteDC(dc);
}

TEST_F(DeviceContextTest, UpdateWindowErasesWithAContextThenPaints) {
    std::vector<UINT> seen;
    HDC eraseDc = 0;
    CreateParams params;
    params.style = kSizeable;
    params.bounds = {0, 0, 116, 80};
    // The procedure refers to the locals above, so the window has to be destroyed before they go
    // out of scope.
    params.proc = MakeWindowProc([&](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        seen.push_back(msg);
        if (msg == WM_ERASEBKGND) {
            eraseDc = static_cast<HDC>(w);
            FillRect(eraseDc, {0, 0, 100, 42}, kBlue);
            // A nonzero result says that the background has been erased.
            return 1;
        }
        if (msg == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            EXPECT_EQ(ps.rcPaint, (RECT{0, 0, 100, 42}));
            FillRect(dc, {0, 0, 1, 1}, kRed);
            EndPaint(h, &ps);
            return 0;
        }
        return DefWindowProc(h, msg, w, l);
    });
    HWND hwnd = CreateWindowEx(params);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], WM_ERASEBKGND);
    EXPECT_EQ(seen.back(), WM_PAINT);
    EXPECT_NE(eraseDc, 0u);
    const PixelBuffer* surface = GetWindowSurface(hwnd);
    // Red at the corner over blue elsewhere shows that the painting came after the erasing.
    EXPECT_EQ(surface->At(0, 0), OpaquePixel(255, 0, 0));
    EXPECT_EQ(surface->At(99, 41), OpaquePixel(0, 0, 255));
    // One report is for the erasing and one for the painting, as each used a context of its own.
    EXPECT_EQ(host_.painted, (std::vector<HWND>{hwnd, hwnd}));
    DestroyWindow(hwnd);
}

} // namespace
