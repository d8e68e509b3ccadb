#pragma once

#include "tools/Vga16Image.h"

// The application's icon MAINICON, 32 x 32: a rudder hinged on its centre line, swung up, with
// the buttons' tick in front of it. Pixels of kMainIconTransparent are not part of the icon.
inline constexpr VgaColour kMainIconTransparent = kFuchsia;
Vga16Image DrawMainIcon();
