#include "platform/host/qt/QtFontEngineMatch.h"

#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <memory>

namespace host {

namespace {

std::atomic<bool> byFile = false;

struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ConfigRelease {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

// The one file a pattern names; nullptr when it names none or several.
const FcChar8* OnlyFile(FcPattern* pattern) {
    FcChar8* file = nullptr;
    FcChar8* another = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(pattern, FC_FILE, 1, &another) == FcResultMatch)
        return nullptr;
    return file;
}

// Whether fontconfig scores the font's file as it scores `file` itself: the font is of that file,
// or names no file at all (which fontconfig does not score).
bool FileScoresFirst(FcPattern* font, const FcChar8* file) {
    FcChar8* own = nullptr;
    int n = 0;
    for (; FcPatternGetString(font, FC_FILE, n, &own) == FcResultMatch; ++n) {
        if (std::strcmp(reinterpret_cast<const char*>(own), reinterpret_cast<const char*>(file)) ==
            0)
            return true;
    }
    return n == 0;
}

} // namespace

void MatchFontEnginesByFile() {
    byFile.store(true, std::memory_order_relaxed);
}

FcPattern* FontconfigFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result) {
    using Match = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);
    static const auto own = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    if (!own) {
        *result = FcResultNoMatch;
        return nullptr;
    }
    return own(config, pattern, result);
}

FcPattern* FontMatchByFile(FcConfig* config, FcPattern* pattern, FcResult* result) {
    const FcChar8* file = OnlyFile(pattern);
    if (!file)
        return FontconfigFontMatch(config, pattern, result);
    const std::unique_ptr<FcConfig, ConfigRelease> held(FcConfigReference(config));
    const std::unique_ptr<FcFontSet, FontSetDeleter> candidates(FcFontSetCreate());
    if (!held || !candidates)
        return FontconfigFontMatch(config, pattern, result);
    // In fontconfig's own order, so that a tie goes to the font it would choose.
    for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* fonts = FcConfigGetFonts(held.get(), set);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            if (FileScoresFirst(fonts->fonts[i], file)) {
                FcPatternReference(fonts->fonts[i]);
                if (!FcFontSetAdd(candidates.get(), fonts->fonts[i]))
                    return FontconfigFontMatch(config, pattern, result);
            }
        }
    }
    if (candidates->nfont == 0)
        return FontconfigFontMatch(config, pattern, result);
    FcFontSet* sets[] = {candidates.get()};
    return FcFontSetMatch(held.get(), sets, 1, pattern, result);
}

} // namespace host

// fontconfig's entry point, taken over for the whole program: the program's own definition comes
// before the library's for every caller, Qt's included.
FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result) {
    return host::byFile.load(std::memory_order_relaxed)
               ? host::FontMatchByFile(config, pattern, result)
               : host::FontconfigFontMatch(config, pattern, result);
}
