#include "tools/AssetFiles.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace {

std::unique_ptr<std::FILE, decltype(&std::fclose)>
OpenForWriting(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"),
                                                            std::fclose);
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return file;
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

} // namespace

// libjpeg's default error handler prints its message and ends the program, which is what a
// generator run by hand should do.
void WriteJpeg(const std::filesystem::path& path, const win::PixelBuffer& pixels, int quality) {
    const auto file = OpenForWriting(path);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(pixels.width);
    info.image_height = static_cast<JDIMENSION>(pixels.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(pixels.width) * 3);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t pixel = pixels.At(x, y);
            row[3 * x] = static_cast<JSAMPLE>(pixel >> 16);
            row[3 * x + 1] = static_cast<JSAMPLE>(pixel >> 8);
            row[3 * x + 2] = static_cast<JSAMPLE>(pixel);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

void WriteBmp(const std::filesystem::path& path, const Vga16Image& image) {
    constexpr std::uint32_t kHeadersSize = 14 + 40 + 4 * 16;
    const std::uint32_t stride = (image.width * 4 + 31) / 32 * 4;
    const std::uint32_t pixelBytes = stride * image.height;

    std::vector<std::uint8_t> out{'B', 'M'};
    PutLittleEndian(out, kHeadersSize + pixelBytes, 4); // file size
    PutLittleEndian(out, 0, 4);                         // reserved
    PutLittleEndian(out, kHeadersSize, 4);              // offset of the pixels
    PutLittleEndian(out, 40, 4);                        // info header size
    PutLittleEndian(out, image.width, 4);
    PutLittleEndian(out, image.height, 4); // positive: bottom row first
    PutLittleEndian(out, 1, 2);            // planes
    PutLittleEndian(out, 4, 2);            // bits per pixel
    PutLittleEndian(out, 0, 4);            // uncompressed
    PutLittleEndian(out, pixelBytes, 4);
    for (int field = 0; field < 4; ++field) {
        PutLittleEndian(out, 0, 4); // resolution, colours used and important: the defaults
    }
    for (const std::uint32_t colour : kVgaPalette) {
        PutLittleEndian(out, colour & 0x00FFFFFF, 4); // blue, green, red, unused
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t colour =
                image.colours[static_cast<std::size_t>(y) * image.width + x];
            row[x / 2] |= x % 2 == 0 ? colour << 4 : colour;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    const auto file = OpenForWriting(path);
    if (std::fwrite(out.data(), 1, out.size(), file.get()) != out.size() ||
        std::fflush(file.get()) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}
