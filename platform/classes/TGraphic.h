#pragma once

#include "platform/classes/TObject.h"
#include "platform/rtl/Exception.h"
#include "platform/win/PixelBuffer.h"

#include <cstdint>
#include <memory>
#include <span>

// Raised for picture data that cannot be decoded: a bad or truncated file, an unknown class.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

// A decoded picture: its pixels and how they are read from a file or from stored data.
class TGraphic : public TPersistent {
    PUBLISHED_CLASS
public:
    virtual ~TGraphic() = default;

    int Width() const { return FPixels->width; }
    int Height() const { return FPixels->height; }
    bool Empty() const { return FPixels->pixels.empty(); }
    const win::PixelBuffer& Pixels() const { return *FPixels; }
    // The pixels as they are now, for work on another thread: a change of the graphic leaves
    // them as they are. Nothing for a graphic that has been drawn into, whose pixels change in
    // place.
    std::shared_ptr<const win::PixelBuffer> Snapshot() const;

    // Decodes a whole picture file (a BMP or JPEG file as it is on disk). On failure raises
    // EInvalidGraphic and keeps the previous picture.
    virtual void LoadFromStream(std::span<const std::uint8_t> file) = 0;

    // Reads the graphic as a form stores it: a 4-byte little-endian size, then that many bytes of
    // the picture file, and nothing after them.
    void ReadData(std::span<const std::uint8_t> data);
    // The picture file in a graphic's stored data; raises EInvalidGraphic where ReadData would.
    static std::span<const std::uint8_t> StoredFile(std::span<const std::uint8_t> data);
    // The stored "Data" property is the graphic's stored data.
    bool ReadBinaryProperty(std::string_view name, const std::vector<std::uint8_t>& data) override;
    // Copies the pixels of another graphic.
    bool Assign(const TPersistent& source) override;

protected:
    TGraphic();
    TGraphic(const TGraphic& other);
    TGraphic(TGraphic&& other) noexcept;
    TGraphic& operator=(const TGraphic& other);
    TGraphic& operator=(TGraphic&& other) noexcept;

    void SetPixels(win::PixelBuffer pixels) { Replaced() = std::move(pixels); }
    // For a context that draws into the pixels: they stay where they are from now on.
    win::PixelBuffer& MutablePixels();

private:
    // The pixels, to be replaced whole: those of a snapshot are left to it.
    win::PixelBuffer& Replaced();

    // Never null. Shared only with snapshots; a context drawing into the pixels keeps their
    // address, so a graphic that is drawn into hands out none.
    std::shared_ptr<win::PixelBuffer> FPixels;
    bool FDrawnInto = false;
};
