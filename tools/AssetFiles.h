#pragma once

#include "platform/win/PixelBuffer.h"
#include "tools/Vga16Image.h"

#include <filesystem>

// Writers for the picture files the form carries. Both raise std::runtime_error when the file
// cannot be written.

// A baseline JFIF file with three components.
void WriteJpeg(const std::filesystem::path& path, const win::PixelBuffer& pixels, int quality);

// An uncompressed 4-bit BMP file with the 16-colour palette.
void WriteBmp(const std::filesystem::path& path, const Vga16Image& image);
