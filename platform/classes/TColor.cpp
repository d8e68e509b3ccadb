#include "platform/classes/TColor.h"

TColor ColorToRGB(TColor color) {
    if (color >= 0)
        return color;
    switch (static_cast<std::uint32_t>(color)) {
    case 0x80000005: // window background
        return clWhite;
    case 0x8000000F: // button face
        return 0xF0F0F0;
    default: // window and button text, and the rest
        return clBlack;
    }
}

std::uint32_t ColorToPixel(TColor color) {
    auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
    std::uint32_t r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}
