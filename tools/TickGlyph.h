#pragma once

#include "tools/Vga16Image.h"

// The tick buttons' glyph: the normal image and the disabled one side by side, 18 x 18 each, on
// olive, the colour the button leaves transparent.
Vga16Image DrawTickGlyph();
