/*
 * Compares host::FontMatchByFile with host::FontconfigFontMatch on patterns like those Qt builds:
 * the result codes must agree, and so must the patterns where a font is found. EnginePattern
 * builds the input and SameMatch judges it. One test goes through the installed fonts at three
 * sizes, the other takes patterns with no file, an unknown file or two files. FcInit comes first
 * in both, as the patterns are substituted and matched against the current configuration.
 */
#include "platform/host/qt/QtFontEngineMatch.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
// Destroying the set also destroys its patterns, and with them the strings read from them.
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// A pattern as Qt makes it to set up a font engine: a family, maybe the font's file and index, a
// pixel size, with fontconfig's substitutions applied.
Pattern EnginePattern(const FcChar8* family, const FcChar8* file, int index, double pixelSize) {
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, family);
    if (file) {
        FcPatternAddString(pattern.get(), FC_FILE, file);
        FcPatternAddInteger(pattern.get(), FC_INDEX, index);
    }
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, pixelSize);
    // Fontconfig expects both substitutions, in this order, before a match; a null configuration
    // means the current one.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

// Whether matching by file gives exactly what fontconfig's own match gives.
testing::AssertionResult SameMatch(FcPattern* pattern) {
    FcResult ours = FcResultNoMatch;
    FcResult theirs = FcResultNoMatch;
    const Pattern byFile(host::FontMatchByFile(nullptr, pattern, &ours));
    const Pattern fontconfigs(host::FontconfigFontMatch(nullptr, pattern, &theirs));
    // The negations turn the pointers into found or not found, so this compares that and not the
    // addresses.
    if (!byFile != !fontconfigs || ours != theirs)
        return testing::AssertionFailure() << "one found a match, the other not";
    if (byFile && !FcPatternEqual(byFile.get(), fontconfigs.get())) {
        FcChar8* shown = FcNameUnparse(byFile.get());
        std::string text = reinterpret_cast<const char*>(shown);
        FcStrFree(shown);
        return testing::AssertionFailure() << "matched by file: " << text;
    }
    return testing::AssertionSuccess();
}

TEST(QtFontEngineMatchTest, EveryInstalledFontsEnginePatternMatchesAsFontconfigMatchesIt) {
    ASSERT_TRUE(FcInit());
    const Pattern all(FcPatternCreate());
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, nullptr);
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
        FcFontList(nullptr, all.get(), properties));
    FcObjectSetDestroy(properties);
    ASSERT_TRUE(fonts);
    // Without fonts the loop would check nothing and the test would pass.
    ASSERT_GT(fonts->nfont, 0);
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        // The strings belong to the pattern in the set and must not be freed here.
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch ||
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        // Small sizes meet the configuration's rules for small text, too.
        for (const double pixelSize : {7.0, 11.0, 16.0})
            EXPECT_TRUE(SameMatch(EnginePattern(family, file, index, pixelSize).get()))
                << file << " at " << pixelSize << " px";
    }
}

TEST(QtFontEngineMatchTest, APatternWithoutOneInstalledFileIsMatchedByFontconfig) {
    ASSERT_TRUE(FcInit());
    const auto* family = reinterpret_cast<const FcChar8*>("DejaVu Sans");
    EXPECT_TRUE(SameMatch(EnginePattern(family, nullptr, 0, 11).get())) << "no file";
    EXPECT_TRUE(SameMatch(
        EnginePattern(family, reinterpret_cast<const FcChar8*>("/no/such/font.ttf"), 0, 11).get()))
        << "a file that is not installed";
    // The second file is added after the substitutions and joins the first as another value of
    // FC_FILE.
    Pattern twoFiles = EnginePattern(family, reinterpret_cast<const FcChar8*>("/a.ttf"), 0, 11);
    FcPatternAddString(twoFiles.get(), FC_FILE, reinterpret_cast<const FcChar8*>("/b.ttf"));
    EXPECT_TRUE(SameMatch(twoFiles.get())) << "two files";
}

} // namespace
