#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

// Stored numbers are little-endian whatever the host's byte order, so that a store moves
// between machines unchanged.
namespace win {

template <std::unsigned_integral Unsigned>
std::vector<std::uint8_t> LittleEndianBytes(Unsigned value) {
    std::vector<std::uint8_t> bytes(sizeof(Unsigned));
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return bytes;
}

// `bytes` must hold exactly sizeof(Unsigned) bytes.
template <std::unsigned_integral Unsigned>
Unsigned FromLittleEndian(const std::vector<std::uint8_t>& bytes) {
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        value |= static_cast<Unsigned>(static_cast<Unsigned>(bytes[i]) << (8 * i));
    }
    return value;
}

} // namespace win
