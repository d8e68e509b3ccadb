/*
 * Manages a picture's pixel buffer, which snapshots may share. Code that changes pixels asks
 * Replaced() or MutablePixels() for the buffer, and both move to a new one first if a snapshot
 * still holds the old. Stored form data passes through StoredFile, which checks its size prefix,
 * before LoadFromStream decodes it.
 */
#include "platform/classes/TGraphic.h"

#include "platform/classes/ClassBuilder.h"

#include <string>

const TClassInfo& TGraphic::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TGraphic>("TGraphic", &TPersistent::ClassInfo()).Build();
    return info;
}

TGraphic::TGraphic() : FPixels(std::make_shared<win::PixelBuffer>()) {}

TGraphic::TGraphic(const TGraphic& other)
    : TPersistent(other), FPixels(std::make_shared<win::PixelBuffer>(*other.FPixels)) {}

TGraphic::TGraphic(TGraphic&& other) noexcept
    : TPersistent(std::move(other)),
      FPixels(std::make_shared<win::PixelBuffer>(std::move(*other.FPixels))) {}

TGraphic& TGraphic::operator=(const TGraphic& other) {
    if (this != &other)
        Replaced() = *other.FPixels;
    return *this;
}

TGraphic& TGraphic::operator=(TGraphic&& other) noexcept {
    if (this != &other)
        Replaced() = std::move(*other.FPixels);
    return *this;
}

std::shared_ptr<const win::PixelBuffer> TGraphic::Snapshot() const {
    if (FDrawnInto)
        return nullptr;
    return FPixels;
}

win::PixelBuffer& TGraphic::MutablePixels() {
    // Never reset: once drawn into, the graphic gives out no more snapshots.
    FDrawnInto = true;
    // Drawing builds on the existing pixels, so a shared buffer is copied.
    if (FPixels.use_count() > 1)
        FPixels = std::make_shared<win::PixelBuffer>(*FPixels);
    return *FPixels;
}

win::PixelBuffer& TGraphic::Replaced() {
    // The caller overwrites everything, so an empty buffer will do. An unshared one is reused and
    // keeps its address.
    if (FPixels.use_count() > 1)
        FPixels = std::make_shared<win::PixelBuffer>();
    return *FPixels;
}

bool TGraphic::ReadBinaryProperty(std::string_view name, const std::vector<std::uint8_t>& data) {
    if (!SameText(name, "Data"))
        return false;
    ReadData(data);
    return true;
}

bool TGraphic::Assign(const TPersistent& source) {
    const auto* graphic = dynamic_cast<const TGraphic*>(&source);
    if (!graphic)
        return false;
    if (graphic != this)
        Replaced() = *graphic->FPixels;
    return true;
}

void TGraphic::ReadData(std::span<const std::uint8_t> data) {
    LoadFromStream(StoredFile(data));
}

std::span<const std::uint8_t> TGraphic::StoredFile(std::span<const std::uint8_t> data) {
    constexpr std::size_t kSizeBytes = 4;
    if (data.size() < kSizeBytes) {
        throw EInvalidGraphic("Stored graphic data is truncated: no size");
    }
    // Bytes 2C 01 00 00 mean 44 + 256 = 300. Widening before the shift keeps a high top byte from
    // reaching an int's sign bit.
    const std::size_t size = std::size_t{data[0]} | std::size_t{data[1]} << 8 |
                             std::size_t{data[2]} << 16 | std::size_t{data[3]} << 24;
    const std::size_t available = data.size() - kSizeBytes;
    if (size != available) {
        throw EInvalidGraphic("Stored graphic data holds " + std::to_string(available) +
                              " bytes but its size says " + std::to_string(size));
    }
    // A view into the caller's data, not a copy, so it is valid only as long as that data.
    return data.subspan(kSizeBytes);
}
