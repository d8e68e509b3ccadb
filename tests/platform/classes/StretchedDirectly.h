#pragma once

#include "platform/win/PixelBuffer.h"
#include "platform/win/PixelStretch.h"

#include <cstdint>

// What the window system's stretch draws of the whole of `from` on width x height pixels, each
// ORed with `alpha`.
inline win::PixelBuffer StretchedDirectly(const win::PixelBuffer& from, int width, int height,
                                          std::uint32_t alpha) {
    win::PixelBuffer to(width, height, 0);
    const win::RECT dest{0, 0, width, height};
    win::StretchPixels(from, {0, 0, from.width, from.height}, to, dest, dest, alpha);
    return to;
}
