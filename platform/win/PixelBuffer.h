#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace win {

// An opaque pixel from its red, green and blue parts, in the 0xAARRGGBB layout of PixelBuffer.
constexpr std::uint32_t OpaquePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0xFF000000u | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

// The pixels of a picture or a device surface: 0xAARRGGBB, row-major, top row first.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    PixelBuffer() = default;
    PixelBuffer(int w, int h, std::uint32_t fill) : width(w), height(h) {
        if (w < 0 || h < 0) {
            throw std::invalid_argument("PixelBuffer: negative size");
        }
        const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        // Zeros (a picture's buffer before it is decoded) and any colour of four equal bytes
        // (white) are byte fills, many times faster than storing pixel by pixel.
        pixels = std::vector<std::uint32_t>(count);
        if (fill == (fill & 0xFFu) * 0x01010101u) {
            if (fill != 0 && count != 0) // an empty buffer has no storage to fill
                std::memset(pixels.data(), static_cast<int>(fill & 0xFFu), count * sizeof fill);
        } else {
            std::fill(pixels.begin(), pixels.end(), fill);
        }
    }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    // Callers check Contains() first; pixel loops stay free of per-pixel tests.
    std::uint32_t At(int x, int y) const {
        assert(Contains(x, y));
        return pixels[Index(x, y)];
    }
    void Set(int x, int y, std::uint32_t colour) {
        assert(Contains(x, y));
        pixels[Index(x, y)] = colour;
    }

    bool operator==(const PixelBuffer&) const = default;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

} // namespace win
