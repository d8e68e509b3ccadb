/*
 * Turns an icon file into one pixel buffer. NearestImage() checks the directory and picks a stored
 * image; LoadFromStream() rewraps its colour rows as a bitmap file, lets TBitmap decode that, then
 * clears the pixels the mask marks. LoadFromResourceName() feeds the same path from a table of
 * named files, which RegisterIconResource() must have filled beforehand. The checks here raise
 * EInvalidGraphic before SetPixels() is reached, so a rejected file leaves the old picture in
 * place.
 */
#include "platform/classes/TIcon.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TBitmap.h"
#include "platform/classes/TypInfo.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kPreferredSize = 32;

[[noreturn]] void Fail(const std::string& reason) {
    throw EInvalidGraphic("Icon image is not valid: " + reason);
}

// Callers check that the bytes exist.
std::uint32_t U16(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Low byte first: the bytes 20 01 (hex) give 0x0120. The result is unsigned, so U32() can
    // shift it by 16 without touching a sign bit.
    return bytes[at] | std::uint32_t{bytes[at + 1]} << 8;
}
std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return U16(bytes, at) | U16(bytes, at + 2) << 16;
}
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The stored image (a bitmap's info header, palette, colour rows and mask rows) of the entry
// whose size is nearest to the preferred one.
std::span<const std::uint8_t> NearestImage(std::span<const std::uint8_t> file) {
    // An icon directory opens with a zero word, then type 1, then the number of entries.
    if (file.size() < kDirectorySize || U16(file, 0) != 0 || U16(file, 2) != 1)
        Fail("no icon directory");
    const std::uint32_t count = U16(file, 4);
    // Two entries need 6 + 2 * 16 = 38 bytes. Once this passes, the loop can read each entry
    // without checking again.
    if (count == 0 || file.size() < kDirectorySize + count * kEntrySize)
        Fail("the icon directory is truncated");
    std::span<const std::uint8_t> best;
    int bestDistance = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = kDirectorySize + i * kEntrySize;
        const int side = file[entry] == 0 ? 256 : file[entry]; // 0 stands for 256
        // Held in 64 bits so that offset + size cannot wrap around when both are large 32-bit
        // values.
        const std::uint64_t size = U32(file, entry + 8);
        const std::uint64_t offset = U32(file, entry + 12);
        // The minimum of 40 bytes lets LoadFromStream() read the header fields unchecked. One bad
        // entry rejects the whole file, even if another image would have been chosen.
        if (offset + size > file.size() || size < kInfoHeaderSize)
            Fail("image " + std::to_string(i) + " lies outside the file");
        const int distance = std::abs(side - kPreferredSize);
        // Accepted images are never empty, so best is empty only before the first one. The strict
        // comparison keeps the earlier of two equals: sides 16 and 48 are both 16 away from 32,
        // and the one stored first wins.
        if (best.empty() || distance < bestDistance) {
            best = file.subspan(offset, size);
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

void TIcon::LoadFromStream(std::span<const std::uint8_t> file) {
    const std::span<const std::uint8_t> image = NearestImage(file);
    if (U32(image, 0) < kInfoHeaderSize)
        Fail("the image is no bitmap");
    const auto width = static_cast<std::int32_t>(U32(image, 4));
    const auto doubleHeight = static_cast<std::int32_t>(U32(image, 8));
    // The stored height counts colour and mask rows together, so it must be even: 64 for an icon
    // of 32 rows.
    if (width <= 0 || doubleHeight <= 0 || doubleHeight % 2 != 0)
        Fail("bad size " + std::to_string(width) + " x " + std::to_string(doubleHeight));
    const int height = doubleHeight / 2; // the colour rows, then as many mask rows
    // The colour rows are a bitmap of half the stored height: read them as a bitmap file.
    const std::uint32_t bitCount = U16(image, 14);
    const std::uint32_t colorsUsed = U32(image, 32);
    // Palette entries take 4 bytes and exist only up to 8 bits per pixel. A count of 0 means a
    // full palette, so 4 bits give 4 * 16 = 64 bytes.
    const std::uint32_t paletteSize =
        bitCount <= 8 ? 4 * (colorsUsed == 0 ? 1u << bitCount : colorsUsed) : 0;
    const std::uint64_t pixelStart = U32(image, 0) + std::uint64_t{paletteSize};
    // Rows are padded to 4 bytes: 33 pixels of 4 bits are 132 bits, which round up to 160 bits, or
    // 20 bytes.
    const std::uint64_t colourStride = (std::uint64_t(width) * bitCount + 31) / 32 * 4;
    const std::uint64_t maskStride = (std::uint64_t(width) + 31) / 32 * 4;
    const std::uint64_t maskStart = pixelStart + colourStride * height;
    if (maskStart + maskStride * height > image.size())
        Fail("the image's pixels are truncated");
    constexpr std::size_t kFileHeaderSize = 14;
    // Room for the file header plus everything up to maskStart; the mask rows are left out and
    // read from the original image below.
    std::vector<std::uint8_t> bitmapFile(kFileHeaderSize + maskStart, 0);
    bitmapFile[0] = 'B';
    bitmapFile[1] = 'M';
    std::copy_n(image.begin(), maskStart, bitmapFile.begin() + kFileHeaderSize);
    PutU32(bitmapFile, 2, static_cast<std::uint32_t>(bitmapFile.size()));
    // The distance to the pixels counts from the start of the file, so the added header is
    // included: 14 + 40 + 64 = 118 for a full 16-colour palette.
    PutU32(bitmapFile, 10, static_cast<std::uint32_t>(kFileHeaderSize + pixelStart));
    // Overwrites the doubled height in the copied header, which would otherwise announce twice the
    // rows that were copied.
    PutU32(bitmapFile, kFileHeaderSize + 8, static_cast<std::uint32_t>(height));
    TBitmap colours;
    colours.LoadFromStream(bitmapFile);
    win::PixelBuffer pixels = colours.Pixels();
    for (int row = 0; row < height; ++row) {
        const std::span<const std::uint8_t> mask = image.subspan(maskStart + row * maskStride);
        for (int x = 0; x < width; ++x) {
            if (mask[x / 8] & (0x80 >> (x % 8)))
                pixels.Set(x, height - 1 - row, 0);
        }
    }
    SetPixels(std::move(pixels));
}

namespace {
std::map<std::string, std::string, TextLess>& IconResources() {
    // Built on first use, so a registration made while other globals are still being initialised
    // finds the table ready.
    static std::map<std::string, std::string, TextLess> resources;
    return resources;
}
} // namespace

void TIcon::LoadFromResourceName(std::string_view name) {
    auto it = IconResources().find(std::string(name));
    if (it == IconResources().end())
        throw EResNotFound("Resource " + std::string(name) + " not found");
    const std::string& file = it->second;
    LoadFromStream({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
}

void RegisterIconResource(std::string_view name, std::string_view file) {
    // The table keeps its own copy of the bytes, and registering a name again replaces the earlier
    // file.
    IconResources()[std::string(name)] = std::string(file);
}

bool HasIconResource(std::string_view name) {
    return IconResources().count(std::string(name)) != 0;
}

const TClassInfo& TIcon::ClassInfo() {
    static const TClassInfo info = ClassBuilder<TIcon>("TIcon", &TGraphic::ClassInfo()).Build();
    return info;
}
