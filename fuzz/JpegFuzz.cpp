// The JPEG loader on arbitrary files: a picture whose pixels fill its size, or EInvalidGraphic
// with the previous picture kept.
#include "FuzzCheck.h"

#include "platform/classes/TJPEGImage.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckPictureDecoder<TJPEGImage>(std::span(data, size));
    return 0;
}
