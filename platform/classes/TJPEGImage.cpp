#include "platform/classes/TJPEGImage.h"

#include "platform/classes/ClassBuilder.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace {

// Guards against a corrupt header that announces a picture of many gigabytes.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

// libjpeg reports errors through callbacks that must not return. They jump back to the setjmp
// point in Decode(), so no C++ exception ever unwinds libjpeg's C frames.
struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->pub.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// A warning means corrupt or truncated data, which libjpeg would otherwise paint over in grey;
// trace messages (levels 0 and up) are dropped.
void JumpOnWarning(j_common_ptr info, int level) {
    if (level < 0) {
        JumpOnError(info);
    }
}

// Every object with a destructor lives in the caller, so a jump back to setjmp skips none.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const std::uint8_t> file,
            win::PixelBuffer& pixels) {
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), file.size());
    jpeg_read_header(&info, TRUE);
    if (std::uint64_t{info.image_width} * info.image_height > kMaxPixels) {
        std::snprintf(errors.message, sizeof errors.message, "%u x %u pixels is too large",
                      info.image_width, info.image_height);
        return false;
    }
    // libjpeg writes each pixel straight into its 0xAARRGGBB place, with an opaque alpha byte.
    static_assert(std::endian::native == std::endian::little);
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    pixels = win::PixelBuffer(width, static_cast<int>(info.output_height), 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {reinterpret_cast<JSAMPLE*>(
            pixels.pixels.data() + static_cast<std::size_t>(info.output_scanline) * width)};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// The pixels of a whole file, or why it is not valid.
struct Decoded {
    win::PixelBuffer pixels;
    std::string error; // empty when decoded
};

Decoded DecodeFile(std::span<const std::uint8_t> file) {
    if (file.empty()) {
        return {{}, "no data"};
    }
    ErrorManager errors{};
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = JumpOnError;
    errors.pub.emit_message = JumpOnWarning;
    // Safe on a never-created decompressor too: it frees only what libjpeg allocated.
    const std::unique_ptr<jpeg_decompress_struct, decltype(&jpeg_destroy_decompress)> cleanup(
        &info, jpeg_destroy_decompress);
    Decoded decoded;
    if (!Decode(info, errors, file, decoded.pixels)) {
        return {{}, errors.message};
    }
    return decoded;
}

} // namespace

void TJPEGImage::LoadFromStream(std::span<const std::uint8_t> file) {
    Decoded decoded = DecodeFile(file);
    if (!decoded.error.empty()) {
        throw EInvalidGraphic("JPEG image is not valid: " + decoded.error);
    }
    SetPixels(std::move(decoded.pixels));
}

const TClassInfo& TJPEGImage::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TJPEGImage>("TJPEGImage", &TGraphic::ClassInfo()).Build();
    return info;
}
