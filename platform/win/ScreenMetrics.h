#pragma once

#include "platform/win/Types.h"

namespace win {

// The screen as the window system reports it. The defaults are the design machine's: a
// maximised window of 1696 x 921 at 96 pixels per inch, and a frame that makes 788 x 361 outer
// bounds a 772 x 323 client area.
struct ScreenMetrics {
    int screenWidth = 1680;
    int screenHeight = 945;
    RECT workArea{0, 0, 1680, 905};
    int pixelsPerInch = 96;
    int frameWidth = 8;      // sizeable border, each side
    int fixedFrameWidth = 3; // border of a form that cannot be sized
    int captionHeight = 22;
    int minTrackWidth = 136;
    int minTrackHeight = 39;

    // A maximised window covers the work area with its frame just outside it.
    int MaximizedWidth() const { return workArea.Width() + 2 * frameWidth; }
    int MaximizedHeight() const { return workArea.Height() + 2 * frameWidth; }
    // A display with no active output reports a screen without area, which is no screen.
    bool Usable() const {
        return screenWidth > 0 && screenHeight > 0 && workArea.Width() > 0 && workArea.Height() > 0;
    }
};

const ScreenMetrics& GetScreenMetrics();
// Replaces the screen (tests, or the display host after a screen change). Sends nothing:
// the host announces a change with WM_DISPLAYCHANGE itself. A screen that is not Usable()
// is ignored, so that the last usable one (at first the design machine's) stays; returns
// whether the screen was taken.
bool SetScreenMetrics(const ScreenMetrics& metrics);

int GetSystemMetrics(int index);

} // namespace win
