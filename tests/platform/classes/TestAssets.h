#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The committed picture files and the stored forms that a form resource gives them.
namespace test_assets {

inline std::vector<std::uint8_t> ReadSourceFile(const std::string& relativePath) {
    std::ifstream in(std::string(RUDDER_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + relativePath);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> RudderJpeg() {
    return ReadSourceFile("calculator/assets/rudder.jpg");
}
inline std::vector<std::uint8_t> TickBmp() {
    return ReadSourceFile("calculator/assets/tick.bmp");
}

inline void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A BMP file with an info header; `rows` are the stored rows, padding included, in file order.
inline std::vector<std::uint8_t> MakeBmp(int bitCount, int width, int height,
                                         const std::vector<std::uint32_t>& palette,
                                         const std::vector<std::uint8_t>& rows) {
    const auto offset = static_cast<std::uint32_t>(14 + 40 + 4 * palette.size());
    std::vector<std::uint8_t> file{'B', 'M'};
    PutLittleEndian(file, offset + static_cast<std::uint32_t>(rows.size()), 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, offset, 4);
    PutLittleEndian(file, 40, 4);
    PutLittleEndian(file, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(file, static_cast<std::uint32_t>(height), 4);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, static_cast<std::uint32_t>(bitCount), 2);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, static_cast<std::uint32_t>(rows.size()), 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, static_cast<std::uint32_t>(palette.size()), 4);
    PutLittleEndian(file, 0, 4);
    for (const std::uint32_t colour : palette) {
        PutLittleEndian(file, colour & 0xFFFFFF, 4);
    }
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

// A graphic's stored data: a 4-byte little-endian size, then the file.
inline std::vector<std::uint8_t> StoredGraphic(const std::vector<std::uint8_t>& file) {
    std::vector<std::uint8_t> data;
    data.reserve(4 + file.size());
    PutLittleEndian(data, static_cast<std::uint32_t>(file.size()), 4);
    data.insert(data.end(), file.begin(), file.end());
    return data;
}

// A picture's stored data: the graphic's class name with a length byte, then its stored data.
inline std::vector<std::uint8_t> StoredPicture(std::string_view className,
                                               const std::vector<std::uint8_t>& file) {
    const std::vector<std::uint8_t> graphic = StoredGraphic(file);
    std::vector<std::uint8_t> data(1 + className.size() + graphic.size());
    data[0] = static_cast<std::uint8_t>(className.size());
    std::copy(graphic.begin(), graphic.end(),
              std::copy(className.begin(), className.end(), data.begin() + 1));
    return data;
}

} // namespace test_assets
