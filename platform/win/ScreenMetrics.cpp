/*
 * Holds the one screen description the process shares and answers GetSystemMetrics from it.
 * SetScreenMetrics overwrites that object in place, so a reference got earlier from
 * GetScreenMetrics shows the new numbers.
 */
#include "platform/win/ScreenMetrics.h"

namespace win {

namespace {
ScreenMetrics& Current() {
    static ScreenMetrics metrics;
    return metrics;
}
} // namespace

const ScreenMetrics& GetScreenMetrics() {
    return Current();
}

bool SetScreenMetrics(const ScreenMetrics& metrics) {
    if (!metrics.Usable())
        return false;
    Current() = metrics;
    return true;
}

int GetSystemMetrics(int index) {
    const ScreenMetrics& m = Current();
    switch (index) {
    case SM_CXSCREEN:
        return m.screenWidth;
    case SM_CYSCREEN:
        return m.screenHeight;
    case SM_CYCAPTION:
        return m.captionHeight;
    case SM_CXFRAME:
    // One border width serves both directions.
    case SM_CYFRAME:
        return m.frameWidth;
    case SM_CXMINTRACK:
        return m.minTrackWidth;
    case SM_CYMINTRACK:
        return m.minTrackHeight;
    case SM_CXMAXIMIZED:
        return m.MaximizedWidth();
    case SM_CYMAXIMIZED:
        return m.MaximizedHeight();
    case SM_CXMAXTRACK:
        // With the default metrics this is 1680 + 16 + 12 = 1708, and the height below is 945 + 16
        // + 12 = 973.
        return m.screenWidth + 2 * m.frameWidth + 12;
    case SM_CYMAXTRACK:
        return m.screenHeight + 2 * m.frameWidth + 12;
    default:
        return 0;
    }
}

} // namespace win
