#pragma once

#include "platform/classes/TGraphic.h"

// A picture decoded from a JPEG file with libjpeg.
class TJPEGImage : public TGraphic {
    PUBLISHED_CLASS
public:
    void LoadFromStream(std::span<const std::uint8_t> file) override;

    // Decodes `file` now, on the calling thread (any thread), and keeps the outcome, the
    // pixels or the error, for the next LoadFromStream of the same bytes, which takes it
    // instead of decoding: a start-up can decode its pictures while something else runs.
    static void DecodeAhead(std::span<const std::uint8_t> file);
};
