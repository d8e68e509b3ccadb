#pragma once

#include "platform/win/PixelBuffer.h"
#include "platform/win/Types.h"

#include <cstdint>

namespace win {

// Draws the block `source` of `from` stretched or shrunk onto the block `dest` of `to`, each
// axis on its own, writing only the destination pixels inside `area` (a part of `dest` within
// `to`), each ORed with `alpha`. Parts of `source` past the edges of `from` are not drawn.
// Enlarging takes the nearest source pixel; shrinking merges a run of source pixels into one and
// keeps the darkest of them, the first in reading order of equally dark ones. Both blocks are
// not empty.
void StretchPixels(const PixelBuffer& from, const RECT& source, PixelBuffer& to, const RECT& dest,
                   const RECT& area, std::uint32_t alpha);

} // namespace win
