#pragma once

#include "platform/classes/TGraphic.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

// A documented result that does not hold is a finding: the fuzzer keeps the input.
inline void Require(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// A picture decoder on an arbitrary file: its pixels fill its size, or it raises
// EInvalidGraphic and keeps the picture it had (here none).
template <class Picture> void CheckPictureDecoder(std::span<const std::uint8_t> file) {
    Picture picture;
    try {
        picture.LoadFromStream(file);
    } catch (const EInvalidGraphic&) {
        Require(picture.Empty(), "a failed load keeps the previous picture");
        return;
    }
    const win::PixelBuffer& pixels = picture.Pixels();
    Require(pixels.pixels.size() ==
                static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height),
            "the pixels fill the picture's size");
}
