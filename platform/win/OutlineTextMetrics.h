#pragma once

#include "platform/win/LogFont.h"
#include "platform/win/Types.h"

namespace win {

// Whether a font has outline (TrueType) metrics: the size of its outline metrics, 0 when it
// has none. The families that are raster fonts on the platform count as raster even where
// the display substitutes an outline family for them; every other family is judged by the
// font that fontconfig resolves it to.
UINT GetOutlineTextMetrics(const LogFont& font);

} // namespace win
