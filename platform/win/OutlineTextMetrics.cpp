/*
 * Decides whether a font is an outline font and answers with a fixed record size or 0. Known
 * raster names are refused first; for other names fontconfig picks a font, and that font's outline
 * property settles it.
 */
#include "platform/win/OutlineTextMetrics.h"

#include "platform/rtl/AsciiText.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace win {

namespace {
// The outline metrics record is not modelled, so every outline font reports one size.
constexpr UINT kOutlineMetricsSize = 212;

// These names must not reach fontconfig: it offers the nearest font for a family it lacks, so a
// raster name could come back as an outline font.
bool IsPlatformRasterFamily(std::string_view family) {
    static constexpr std::array<std::string_view, 7> raster = {
        "MS Sans Serif", "MS Serif", "System", "Terminal", "Fixedsys", "Small Fonts", "Courier"};
    return std::ranges::any_of(raster,
                               [&](std::string_view name) { return SameAsciiText(name, family); });
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// The font configuration, loaded once and owned here so that it is released at exit.
FcConfig* FontConfiguration() {
    // A failed load is kept as null, and each later query then finds no outline font.
    static const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    return config.get();
}

bool ResolvesToOutlineFont(const LogFont& font) {
    FcConfig* config = FontConfiguration();
    Pattern request(FcPatternCreate());
    if (!config || !request)
        return false;
    FcPatternAddString(request.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(font.faceName.c_str()));
    // Weights are reduced to two: 600 asks for regular, 700 for bold.
    FcPatternAddInteger(request.get(), FC_WEIGHT,
                        font.weight >= FW_BOLD ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request.get(), FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // fontconfig requires both substitutions, the configuration's and then the defaults, before a
    // match.
    if (!FcConfigSubstitute(config, request.get(), FcMatchPattern))
        return false;
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, request.get(), &result));
    FcBool outline = FcFalse;
    // A match that lacks the property counts as not outline.
    return match && FcPatternGetBool(match.get(), FC_OUTLINE, 0, &outline) == FcResultMatch &&
           outline;
}
} // namespace

UINT GetOutlineTextMetrics(const LogFont& font) {
    if (IsPlatformRasterFamily(font.faceName) || !ResolvesToOutlineFont(font))
        return 0;
    return kOutlineMetricsSize;
}

} // namespace win
