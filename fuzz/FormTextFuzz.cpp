// The form text reader on arbitrary text: a tree, or the reader's own error.
#include "platform/classes/FormReader.h"
#include "platform/classes/FormText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        ParseFormText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EParserError&) {
    }
    return 0;
}
