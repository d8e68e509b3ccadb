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

// A graphic's stored data: a 4-byte little-endian size, then the file.
inline std::vector<std::uint8_t> StoredGraphic(const std::vector<std::uint8_t>& file) {
    const auto size = static_cast<std::uint32_t>(file.size());
    std::vector<std::uint8_t> data{
        static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
        static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24)};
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
