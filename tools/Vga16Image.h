#pragma once

#include "platform/win/PixelBuffer.h"

#include <array>
#include <cstdint>
#include <vector>

// The standard 16-colour palette, in its usual order.
enum VgaColour : std::uint8_t {
    kBlack,
    kMaroon,
    kGreen,
    kOlive,
    kNavy,
    kPurple,
    kTeal,
    kSilver,
    kGrey,
    kRed,
    kLime,
    kYellow,
    kBlue,
    kFuchsia,
    kAqua,
    kWhite,
};

inline constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    win::OpaquePixel(0, 0, 0),       win::OpaquePixel(128, 0, 0),
    win::OpaquePixel(0, 128, 0),     win::OpaquePixel(128, 128, 0),
    win::OpaquePixel(0, 0, 128),     win::OpaquePixel(128, 0, 128),
    win::OpaquePixel(0, 128, 128),   win::OpaquePixel(192, 192, 192),
    win::OpaquePixel(128, 128, 128), win::OpaquePixel(255, 0, 0),
    win::OpaquePixel(0, 255, 0),     win::OpaquePixel(255, 255, 0),
    win::OpaquePixel(0, 0, 255),     win::OpaquePixel(255, 0, 255),
    win::OpaquePixel(0, 255, 255),   win::OpaquePixel(255, 255, 255),
};

// An image in that palette: one colour per pixel, row-major, top row first.
struct Vga16Image {
    int width = 0;
    int height = 0;
    std::vector<VgaColour> colours;
};
