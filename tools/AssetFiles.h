#pragma once

#include "platform/win/PixelBuffer.h"
#include "tools/Vga16Image.h"

#include <filesystem>

// Writers for the picture files the program carries. All raise std::runtime_error when the file
// cannot be written.

// A baseline JFIF file with three components.
void WriteJpeg(const std::filesystem::path& path, const win::PixelBuffer& pixels, int quality);

// An uncompressed 4-bit BMP file with the 16-colour palette.
void WriteBmp(const std::filesystem::path& path, const Vga16Image& image);

// A 16-colour icon file (.ico) holding the one image; pixels of the transparent colour are left
// out by its mask.
void WriteIco(const std::filesystem::path& path, const Vga16Image& image, VgaColour transparent);

// A PNG file of the image in the 16-colour palette, the transparent colour fully transparent.
void WritePng(const std::filesystem::path& path, const Vga16Image& image, VgaColour transparent);
