#pragma once

#include <fontconfig/fontconfig.h>

namespace host {

// Qt sets up each font engine with fontconfig's best match for a pattern that names the
// engine's font file, to read that font's rendering settings (hinting, antialiasing, subpixel
// order) from it; fontconfig scores every installed font against that pattern, most of the cost
// of an engine. The file is the first thing fontconfig ranks fonts by, so only the fonts of that
// file can win: scoring those alone gives the same match.

// From now on fontconfig's FcFontMatch, as Qt calls it, is FontMatchByFile. Called once, before
// Qt starts; until then (and in programs that never call it) FcFontMatch is fontconfig's own.
void MatchFontEnginesByFile();

// fontconfig's own best match for `pattern`, with every installed font scored.
FcPattern* FontconfigFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result);

// The best match for `pattern` as fontconfig gives it: for a pattern that names one font file
// that is installed, found among that file's fonts; for any other, by fontconfig itself.
FcPattern* FontMatchByFile(FcConfig* config, FcPattern* pattern, FcResult* result);

} // namespace host
