// The registry's key-file parser on arbitrary text: what it accepts is written back as text
// that reads as the same values.
#include "FuzzCheck.h"

#include "platform/win/RegistryKeyFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {
bool SameValues(const std::vector<win::RegistryValue>& a,
                const std::vector<win::RegistryValue>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].data != b[i].data)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto values =
        win::ParseKeyFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!values)
        return 0;
    const auto again = win::ParseKeyFile(win::FormatKeyFile(*values));
    Require(again.has_value(), "a written key file reads");
    Require(SameValues(*values, *again), "a written key file reads as the values written");
    return 0;
}
