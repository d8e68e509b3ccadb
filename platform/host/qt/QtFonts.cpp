#include "platform/host/qt/QtFonts.h"

#include "platform/rtl/AsciiText.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

namespace host {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};

// The first outline font that fontconfig offers for the face name, after its substitutions.
std::string OutlineFamily(const std::string& faceName) {
    if (!FcInit())
        return {};
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(faceName.c_str()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // The best match is usually an outline font already; sorting all fonts costs more.
    if (std::unique_ptr<FcPattern, PatternDeleter> best(
            FcFontMatch(nullptr, pattern.get(), &result));
        best) {
        FcBool outline = FcFalse;
        FcChar8* family = nullptr;
        if (FcPatternGetBool(best.get(), FC_OUTLINE, 0, &outline) == FcResultMatch && outline &&
            FcPatternGetString(best.get(), FC_FAMILY, 0, &family) == FcResultMatch)
            return reinterpret_cast<const char*>(family);
    }
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
        FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted)
        return {};
    for (int i = 0; i < sorted->nfont; ++i) {
        FcBool outline = FcFalse;
        FcChar8* family = nullptr;
        if (FcPatternGetBool(sorted->fonts[i], FC_OUTLINE, 0, &outline) == FcResultMatch &&
            outline && FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            return reinterpret_cast<const char*>(family);
    }
    return {};
}

// Whether fontconfig has the family itself, not a substitute for it.
bool IsInstalled(const char* family) {
    if (!FcInit())
        return false;
    std::unique_ptr<FcPattern, PatternDeleter> pattern(
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_OUTLINE, FcTypeBool, FcTrue,
                       static_cast<char*>(nullptr)));
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> properties(
        FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr)));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
        FcFontList(nullptr, pattern.get(), properties.get()));
    return fonts && fonts->nfont > 0;
}

// The platform's raster face whose text widths the form's stored sizes were measured in, and the
// outline families whose widths come closest to it: its bold strikes run much wider than its
// regular ones, so each weight has a family of its own.
struct Substitute {
    const char* faceName;
    const char* regular;
    const char* bold;
};
constexpr Substitute kSubstitutes[] = {{"MS Sans Serif", "Carlito", "DejaVu Sans Condensed"}};

// The measured texts kept at most.
constexpr std::size_t kKeptExtents = 1024;

} // namespace

std::string QtFonts::Family(const std::string& faceName, bool bold) {
    const auto key = std::pair{faceName, bold};
    auto it = families_.find(key);
    if (it == families_.end()) {
        std::string family;
        for (const Substitute& substitute : kSubstitutes) {
            const char* chosen = bold ? substitute.bold : substitute.regular;
            if (SameAsciiText(faceName, substitute.faceName) && IsInstalled(chosen))
                family = chosen;
        }
        if (family.empty())
            family = OutlineFamily(faceName);
        if (family.empty())
            family = faceName; // fontconfig has nothing: let Qt choose
        it = families_.emplace(key, std::move(family)).first;
    }
    return it->second;
}

QtFonts::Key QtFonts::KeyOf(const win::LogFont& font) {
    return {font.faceName, font.height, font.weight, font.italic, font.underline, font.strikeOut};
}

win::SIZE QtFonts::Extent(const win::LogFont& font, std::string_view text) {
    auto key = std::pair{KeyOf(font), std::string(text)};
    if (auto it = extents_.find(key); it != extents_.end())
        return it->second;
    if (extents_.size() >= kKeptExtents)
        extents_.clear(); // texts that change all the time (a clock, a counter) keep no more
    const QFontMetrics metrics(Font(font));
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const win::SIZE extent{metrics.horizontalAdvance(line), metrics.height()};
    extents_.emplace(std::move(key), extent);
    return extent;
}

QFont QtFonts::Font(const win::LogFont& font) {
    const Key key = KeyOf(font);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    QFont q(QString::fromStdString(Family(font.faceName, font.weight >= win::FW_BOLD)));
    q.setStyleStrategy(QFont::PreferOutline);
    q.setWeight(
        static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 1, 1000)));
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikeOut);
    int pixels = font.height == 0 ? 11 : std::abs(font.height);
    if (font.height > 0) {
        // A cell height: the pixel size whose ascent and descent add up to it.
        QFont probe = q;
        probe.setPixelSize(100);
        const QFontMetricsF metrics(probe);
        const double cell = metrics.ascent() + metrics.descent();
        if (cell > 0)
            pixels = std::max(1, static_cast<int>(std::lround(font.height * 100.0 / cell)));
    }
    q.setPixelSize(pixels);
    fonts_.emplace(key, q);
    return q;
}

} // namespace host
