/*
 * Encodes images as JPEG, BMP, ICO and PNG files. JPEG goes row by row through libjpeg straight
 * into the open file; the other three are assembled in a byte vector, whose sizes and offsets are
 * computed up front, and handed to WriteAll in one piece. BMP and ICO share PutDib for the header,
 * palette and bottom-up pixels, while PNG wraps top-down rows in checksummed chunks. Every writer
 * opens its file through OpenForWriting.
 */
#include "tools/AssetFiles.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace {

// The pointer closes the file on every way out, exceptions included, and is never null for the
// caller. Binary mode keeps bytes that equal a line break from being translated.
std::unique_ptr<std::FILE, decltype(&std::fclose)>
OpenForWriting(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"),
                                                            std::fclose);
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return file;
}

// Appends the low `bytes` bytes, lowest first: 0x1234 in 2 bytes gives 34 12. `bytes` may be at
// most 4, the width of the value.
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
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(pixels.width);
    info.image_height = static_cast<JDIMENSION>(pixels.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; they also install quantisation
    // tables, so the quality has to come after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(pixels.width) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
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
    // Finishing writes out what libjpeg still buffers, so it must happen while `file` is open.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

namespace {

void WriteAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    const auto file = OpenForWriting(path);
    // Flushing here brings out a late failure such as a full disk; the fclose run by the pointer
    // has its result ignored.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Colours are stored row by row from the top, without padding.
VgaColour ColourAt(const Vga16Image& image, int x, int y) {
    return image.colours[static_cast<std::size_t>(y) * image.width + x];
}

// Rows of a device-independent bitmap are padded to whole 32-bit words.
std::uint32_t Stride(int width, int bitsPerPixel) {
    // For example, 36 pixels of 4 bits are 144 bits: (144 + 31) / 32 = 5 words, or 20 bytes.
    return (static_cast<std::uint32_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

// A 4-bit bitmap's info header, 16-colour palette and pixels, bottom row first. An icon's
// bitmap counts its mask's rows in its height too (`heightFactor` 2).
void PutDib(std::vector<std::uint8_t>& out, const Vga16Image& image, int heightFactor,
            std::uint32_t extraBytes) {
    const std::uint32_t pixelBytes = Stride(image.width, 4) * image.height;
    PutLittleEndian(out, 40, 4); // info header size
    PutLittleEndian(out, image.width, 4);
    PutLittleEndian(out, image.height * heightFactor, 4); // positive: bottom row first
    PutLittleEndian(out, 1, 2);                           // planes
    PutLittleEndian(out, 4, 2);                           // bits per pixel
    PutLittleEndian(out, 0, 4);                           // uncompressed
    // An icon's mask follows the pixels PutDib writes, so its caller passes the mask's size as
    // `extraBytes` and appends the mask itself.
    PutLittleEndian(out, pixelBytes + extraBytes, 4);
    for (int field = 0; field < 4; ++field) {
        PutLittleEndian(out, 0, 4); // resolution, colours used and important: the defaults
    }
    for (const std::uint32_t colour : kVgaPalette) {
        // Written lowest byte first, 0x00RRGGBB comes out as blue, green, red, 0; the mask clears
        // the top byte because that fourth byte is reserved.
        PutLittleEndian(out, colour & 0x00FFFFFF, 4); // blue, green, red, unused
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(Stride(image.width, 4), 0);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t colour = ColourAt(image, x, y);
            // The left pixel of each pair takes the high half of the byte: colours 3 and 12 give
            // 0x3C. The row starts zeroed, so padding stays 0.
            row[x / 2] |= x % 2 == 0 ? colour << 4 : colour;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

// Must match what PutDib writes ahead of the pixels: the 40-byte header and 16 palette entries of
// 4 bytes, 104 in all. File sizes and pixel offsets are derived from it.
constexpr std::uint32_t kDibHeadersSize = 40 + 4 * 16;

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial
            // is applied only for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The length counts the data alone, while the checksum covers the type and the data, hence `start`
// is taken after the length. `type` has five characters because of the literal's terminator, which
// is not written.
void PutPngChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
                 const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> ZlibStored(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t at = 0;
    // A stored block's length field has 16 bits, so 70000 bytes become blocks of 65535 and 4465.
    // Testing at the end lets empty input still produce the one final block a stream needs.
    do {
        const std::size_t length = std::min<std::size_t>(data.size() - at, 0xFFFF);
        out.push_back(at + length == data.size() ? 1 : 0); // the last block
        PutLittleEndian(out, static_cast<std::uint32_t>(length), 2);
        // The format repeats the length with its bits inverted as a check.
        PutLittleEndian(out, static_cast<std::uint32_t>(~length & 0xFFFF), 2);
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < data.size());
    // Adler-32 of the uncompressed data. It goes out highest byte first, unlike the block lengths.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

void WriteBmp(const std::filesystem::path& path, const Vga16Image& image) {
    constexpr std::uint32_t kHeadersSize = 14 + kDibHeadersSize;
    const std::uint32_t pixelBytes = Stride(image.width, 4) * image.height;
    std::vector<std::uint8_t> out{'B', 'M'};
    PutLittleEndian(out, kHeadersSize + pixelBytes, 4); // file size
    PutLittleEndian(out, 0, 4);                         // reserved
    PutLittleEndian(out, kHeadersSize, 4);              // offset of the pixels
    PutDib(out, image, 1, 0);
    WriteAll(path, out);
}

void WriteIco(const std::filesystem::path& path, const Vga16Image& image, VgaColour transparent) {
    const std::uint32_t maskBytes = Stride(image.width, 1) * image.height;
    // For 32 x 32 pixels: 104 bytes of headers and palette, 16 * 32 = 512 of colour and 4 * 32 =
    // 128 of mask, 744 together.
    const std::uint32_t imageBytes =
        kDibHeadersSize + Stride(image.width, 4) * image.height + maskBytes;
    std::vector<std::uint8_t> out;
    PutLittleEndian(out, 0, 2); // reserved
    PutLittleEndian(out, 1, 2); // an icon
    PutLittleEndian(out, 1, 2); // one image
    // Width and height have one byte each, so 256 is the largest side: it wraps to 0, which the
    // icon format reads as 256.
    out.push_back(static_cast<std::uint8_t>(image.width));
    out.push_back(static_cast<std::uint8_t>(image.height));
    out.push_back(16);          // colours
    out.push_back(0);           // reserved
    PutLittleEndian(out, 1, 2); // planes
    PutLittleEndian(out, 4, 2); // bits per pixel
    PutLittleEndian(out, imageBytes, 4);
    PutLittleEndian(out, 6 + 16, 4); // where the image starts
    // Transparent pixels are black in the colour bitmap and set in the mask.
    Vga16Image shown = image;
    // Only the copy is changed, because the mask loop below still has to tell transparent pixels
    // from ones that are really black.
    std::replace(shown.colours.begin(), shown.colours.end(), transparent, kBlack);
    PutDib(out, shown, 2, maskBytes);
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(Stride(image.width, 1), 0);
        for (int x = 0; x < image.width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            if (ColourAt(image, x, y) == transparent)
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    WriteAll(path, out);
}

void WritePng(const std::filesystem::path& path, const Vga16Image& image, VgaColour transparent) {
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {4, 3, 0, 0, 0}); // 4-bit palette indices, no interlace
    PutPngChunk(out, "IHDR", header);
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> alpha;
    for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
        palette.insert(palette.end(), {static_cast<std::uint8_t>(kVgaPalette[i] >> 16),
                                       static_cast<std::uint8_t>(kVgaPalette[i] >> 8),
                                       static_cast<std::uint8_t>(kVgaPalette[i])});
        // Entry i is the opacity of palette entry i. PNG requires this chunk after the palette and
        // before the pixels.
        alpha.push_back(i == transparent ? 0 : 255);
    }
    PutPngChunk(out, "PLTE", palette);
    PutPngChunk(out, "tRNS", alpha);
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0); // no filter
        const std::size_t start = rows.size();
        // PNG rows end at a whole byte, not a 32-bit word: 5 pixels take 3 bytes here, where
        // Stride would give 4.
        rows.resize(start + (static_cast<std::size_t>(image.width) + 1) / 2, 0);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t colour = ColourAt(image, x, y);
            rows[start + x / 2] |= x % 2 == 0 ? colour << 4 : colour;
        }
    }
    PutPngChunk(out, "IDAT", ZlibStored(rows));
    PutPngChunk(out, "IEND", {});
    WriteAll(path, out);
}
