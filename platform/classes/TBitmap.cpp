/*
 * Decodes uncompressed BMP data into a pixel buffer and gives the bitmap a canvas to draw on.
 * LoadFromStream checks the headers, the palette and the extent of the pixel data in that order,
 * then converts row by row; each later step relies on the bounds proved before it. Bad data raises
 * EInvalidGraphic through Fail before SetPixels is reached, so the bitmap keeps its former
 * picture. The canvas is made on first use over the bitmap's own pixels, and the destructor
 * releases its device context.
 */
#include "platform/classes/TBitmap.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TCanvas.h"
#include "platform/win/DeviceContext.h"

#include <string>
#include <vector>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40; // larger headers only add fields after these
constexpr std::uint32_t kUncompressed = 0;    // BI_RGB

[[noreturn]] void Fail(const std::string& reason) {
    throw EInvalidGraphic("Bitmap image is not valid: " + reason);
}

// Callers check that the bytes exist.
std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
// Low byte first: the bytes 28 00 00 00 (hex) give 40.
std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{U16(bytes, at)} | std::uint32_t{U16(bytes, at + 2)} << 16;
}

// The offsets are 64 bits wide, so that sums with 32-bit values from the file cannot wrap round
// and slip past the size checks.
struct Header {
    std::uint64_t pixelOffset;
    std::uint64_t headersEnd; // first byte after the info header
    std::int32_t width;
    std::int32_t height; // negative: the rows are stored top row first
    std::uint16_t bitCount;
    std::uint32_t colorsUsed;
};

Header ReadHeader(std::span<const std::uint8_t> file) {
    // Covers the first 54 bytes, which hold every field read below; a longer info header is
    // checked against the file size once its length is known.
    if (file.size() < kFileHeaderSize + kInfoHeaderSize) {
        Fail("the file is too short for its headers (" + std::to_string(file.size()) + " bytes)");
    }
    if (file[0] != 'B' || file[1] != 'M') {
        Fail("no BM signature");
    }
    const std::uint32_t infoSize = U32(file, 14);
    if (infoSize < kInfoHeaderSize) {
        Fail("unsupported info header of " + std::to_string(infoSize) + " bytes");
    }
    const Header header{U32(file, 10),
                        kFileHeaderSize + std::uint64_t{infoSize},
                        static_cast<std::int32_t>(U32(file, 18)),
                        static_cast<std::int32_t>(U32(file, 22)),
                        U16(file, 28),
                        U32(file, 46)};
    if (header.headersEnd > file.size()) {
        Fail("the info header is truncated");
    }
    if (U16(file, 26) != 1) {
        Fail("more than one colour plane");
    }
    if (U32(file, 30) != kUncompressed) {
        Fail("compressed pixel data is not supported");
    }
    // INT32_MIN is refused because LoadFromStream negates a negative height, and this one has no
    // positive counterpart in 32 bits.
    if (header.width <= 0 || header.height == 0 || header.height == INT32_MIN) {
        Fail("bad size " + std::to_string(header.width) + " x " + std::to_string(header.height));
    }
    const int bits = header.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        Fail("unsupported " + std::to_string(bits) + " bits per pixel");
    }
    return header;
}

std::vector<std::uint32_t> ReadPalette(std::span<const std::uint8_t> file, const Header& header) {
    if (header.bitCount > 8) {
        return {};
    }
    const std::uint32_t capacity = 1u << header.bitCount;
    // A count of 0 stands for a full palette: 16 entries at 4 bits per pixel, 256 at 8.
    const std::uint32_t entries = header.colorsUsed == 0 ? capacity : header.colorsUsed;
    if (entries > capacity) {
        Fail(std::to_string(entries) + " palette entries for " + std::to_string(header.bitCount) +
             " bits per pixel");
    }
    if (header.headersEnd + 4 * std::uint64_t{entries} > file.size()) {
        Fail("the palette is truncated");
    }
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t at = header.headersEnd + 4 * i; // blue, green, red, unused
        palette.push_back(win::OpaquePixel(file[at + 2], file[at + 1], file[at]));
    }
    return palette;
}

std::uint32_t IndexedPixel(std::span<const std::uint8_t> row, int x, int bitCount,
                           const std::vector<std::uint32_t>& palette) {
    // At 4 bits per pixel, x = 3 gives bit 12: byte 1, shift 0, so the low half of that byte. x =
    // 2 gives bit 8 and shift 4, the high half.
    const std::size_t bit = static_cast<std::size_t>(x) * bitCount;
    const unsigned shift = 8 - bitCount - bit % 8; // the leftmost pixel is in the high bits
    const unsigned index = (row[bit / 8] >> shift) & ((1u << bitCount) - 1);
    // A palette may hold fewer entries than the bit count can address, so an index from the pixel
    // data can lie past its end.
    if (index >= palette.size()) {
        Fail("colour index " + std::to_string(index) + " beyond a palette of " +
             std::to_string(palette.size()));
    }
    return palette[index];
}

std::uint32_t DirectPixel(std::span<const std::uint8_t> row, int x, int bitCount) {
    // At 32 bits per pixel the fourth byte is skipped, so an alpha value stored there has no
    // effect and the pixel comes out opaque.
    const std::size_t at = static_cast<std::size_t>(x) * (bitCount / 8); // blue, green, red
    return win::OpaquePixel(row[at + 2], row[at + 1], row[at]);
}

} // namespace

void TBitmap::LoadFromStream(std::span<const std::uint8_t> file) {
    const Header header = ReadHeader(file);
    const int bitCount = header.bitCount;
    const bool indexed = bitCount <= 8;
    const std::vector<std::uint32_t> palette = ReadPalette(file, header);
    const int rows = header.height < 0 ? -header.height : header.height;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // * 4 = 16 bytes, of which 15 are used.
    const std::uint64_t stride =
        (std::uint64_t{std::uint32_t(header.width)} * bitCount + 31) / 32 * 4;
    if (header.pixelOffset < header.headersEnd + 4 * palette.size()) {
        Fail("the pixel data overlaps the headers");
    }
    // The stride stays below 2^33 and the rows below 2^31, so the sum fits in 64 bits. Checking
    // before the buffer is made keeps a false size in the header from claiming memory for rows the
    // file does not hold.
    if (header.pixelOffset + stride * rows > file.size()) {
        Fail("the pixel data is truncated");
    }

    win::PixelBuffer pixels(header.width, rows, 0);
    for (int row = 0; row < rows; ++row) {
        const std::span<const std::uint8_t> line =
            file.subspan(header.pixelOffset + row * stride, stride);
        // Bottom-up files store the last row first: with 10 rows, stored row 0 goes to y = 9.
        const int y = header.height < 0 ? row : rows - 1 - row;
        for (int x = 0; x < header.width; ++x) {
            pixels.Set(x, y,
                       indexed ? IndexedPixel(line, x, bitCount, palette)
                               : DirectPixel(line, x, bitCount));
        }
    }
    SetPixels(std::move(pixels));
}

std::uint32_t TBitmap::TransparentColor() const {
    return Empty() ? 0 : Pixels().At(0, Height() - 1);
}

TBitmap::TBitmap() = default;
// The canvas is not carried over by copying or moving, since it draws on the pixels of the bitmap
// it was made for.
TBitmap::TBitmap(const TBitmap& other) : TGraphic(other) {}
TBitmap::TBitmap(TBitmap&& other) noexcept : TGraphic(std::move(other)) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    TGraphic::operator=(other);
    return *this;
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    TGraphic::operator=(std::move(other));
    return *this;
}

TBitmap::~TBitmap() {
    if (!FCanvas)
        return;
    win::HDC dc = FCanvas->Handle();
    // Detached first, so that the canvas, which is destroyed after this body, no longer holds a
    // deleted context.
    FCanvas->SetHandle(0);
    win::DeleteDC(dc);
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        auto canvas = std::make_unique<TCanvas>();
        canvas->SetHandle(win::CreateMemoryDC(&MutablePixels()));
        FCanvas = std::move(canvas);
    }
    return FCanvas.get();
}

TBitmap ReadGlyphData(std::span<const std::uint8_t> data) {
    TBitmap glyph;
    glyph.ReadData(data);
    return glyph;
}

const TClassInfo& TBitmap::ClassInfo() {
    static const TClassInfo info = ClassBuilder<TBitmap>("TBitmap", &TGraphic::ClassInfo()).Build();
    return info;
}
