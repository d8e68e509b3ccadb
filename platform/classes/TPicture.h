#pragma once

#include "platform/classes/TBitmap.h"
#include "platform/classes/TGraphic.h"

#include <memory>

// Holds one picture of any graphic class, as the picture property of a control does.
class TPicture : public TPersistent {
    PUBLISHED_CLASS
public:
    // The owned graphic, or nullptr when the picture is empty.
    TGraphic* Graphic() const { return FGraphic.get(); }
    // The graphic when it is a bitmap, otherwise nullptr.
    TBitmap* Bitmap() const;

    // The graphic's size; 0 when the picture is empty.
    int Width() const;
    int Height() const;

    // Reads the picture as a form stores it: one byte giving the length of the graphic's class
    // name, the name ("TBitmap" or "TJPEGImage"), then that graphic's stored data. On failure
    // raises EInvalidGraphic and keeps the previous graphic.
    void LoadFromData(std::span<const std::uint8_t> data);
    // The stored "Data" property is the picture's stored data.
    bool ReadBinaryProperty(std::string_view name, const std::vector<std::uint8_t>& data) override;

private:
    std::unique_ptr<TGraphic> FGraphic;
};
