#include "platform/host/qt/QtFonts.h"

#include <QFontMetricsF>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace host {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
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

} // namespace

std::string QtFonts::Family(const std::string& faceName) {
    auto it = families_.find(faceName);
    if (it == families_.end()) {
        std::string family = OutlineFamily(faceName);
        if (family.empty())
            family = faceName; // fontconfig has nothing: let Qt choose
        it = families_.emplace(faceName, std::move(family)).first;
    }
    return it->second;
}

QFont QtFonts::Font(const win::LogFont& font) {
    const Key key{font.faceName, font.height,    font.weight,
                  font.italic,   font.underline, font.strikeOut};
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    QFont q(QString::fromStdString(Family(font.faceName)));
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
