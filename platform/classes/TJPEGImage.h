#pragma once

#include "platform/classes/TGraphic.h"

// A picture decoded from a JPEG file with libjpeg.
class TJPEGImage : public TGraphic {
    PUBLISHED_CLASS
public:
    void LoadFromStream(std::span<const std::uint8_t> file) override;
};
