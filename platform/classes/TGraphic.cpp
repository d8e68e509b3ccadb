#include "platform/classes/TGraphic.h"

#include <string>

void TGraphic::ReadData(std::span<const std::uint8_t> data) {
    constexpr std::size_t kSizeBytes = 4;
    if (data.size() < kSizeBytes) {
        throw EInvalidGraphic("Stored graphic data is truncated: no size");
    }
    const std::size_t size = std::size_t{data[0]} | std::size_t{data[1]} << 8 |
                             std::size_t{data[2]} << 16 | std::size_t{data[3]} << 24;
    const std::size_t available = data.size() - kSizeBytes;
    if (size != available) {
        throw EInvalidGraphic("Stored graphic data holds " + std::to_string(available) +
                              " bytes but its size says " + std::to_string(size));
    }
    LoadFromStream(data.subspan(kSizeBytes));
}
