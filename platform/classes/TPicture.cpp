/*
 * Rebuilds a picture from stored form data: the class name in front selects the graphic type, and
 * a new graphic of that type decodes the rest. ReadBinaryProperty() is the way in for stored
 * properties and hands the bytes to LoadFromData().
 */
#include "platform/classes/TPicture.h"

#include "platform/classes/ClassBuilder.h"

#include "platform/classes/TJPEGImage.h"

#include <string>
#include <string_view>

namespace {

std::unique_ptr<TGraphic> NewGraphic(std::string_view className) {
    if (className == "TBitmap") {
        return std::make_unique<TBitmap>();
    }
    if (className == "TJPEGImage") {
        return std::make_unique<TJPEGImage>();
    }
    throw EInvalidGraphic("Unknown picture class '" + std::string(className) + "'");
}

std::string_view StoredClassName(std::span<const std::uint8_t> data) {
    // The empty test must come first, or size() - 1 would wrap around. A 7-byte name needs at
    // least 8 bytes in all.
    if (data.empty() || data.size() - 1 < data[0]) {
        throw EInvalidGraphic("Stored picture data is truncated: no complete class name");
    }
    // The view points into data, so it is valid only as long as the caller's bytes.
    return {reinterpret_cast<const char*>(data.data() + 1), data[0]};
}

} // namespace

TBitmap* TPicture::Bitmap() const {
    // The cast turns null into null, so an empty picture needs no test of its own.
    return dynamic_cast<TBitmap*>(FGraphic.get());
}

int TPicture::Width() const {
    return FGraphic ? FGraphic->Width() : 0;
}

int TPicture::Height() const {
    return FGraphic ? FGraphic->Height() : 0;
}

void TPicture::LoadFromData(std::span<const std::uint8_t> data) {
    const std::string_view className = StoredClassName(data);
    std::unique_ptr<TGraphic> graphic = NewGraphic(className);
    // Decoding happens before FGraphic is touched, so an exception here leaves the old graphic in
    // place. For "TBitmap" the graphic's own data starts at byte 8.
    graphic->ReadData(data.subspan(1 + className.size()));
    FGraphic = std::move(graphic);
}

const TClassInfo& TPicture::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TPicture>("TPicture", &TPersistent::ClassInfo()).Build();
    return info;
}

bool TPicture::ReadBinaryProperty(std::string_view name, const std::vector<std::uint8_t>& data) {
    if (!SameText(name, "Data"))
        return false;
    LoadFromData(data);
    return true;
}
