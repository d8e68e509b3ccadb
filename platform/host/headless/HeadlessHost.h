#pragma once

#include "platform/win/Host.h"

namespace host {

// The display for tests and for runs without a screen: nothing is shown, and text is measured
// with fixed, deterministic metrics so that layouts can be checked exactly.
class HeadlessHost : public win::Host {
public:
    static HeadlessHost& Instance();

    // Line height of a font of `height` pixels (negative: character height): 11 -> 13,
    // 13 -> 16, 16 -> 20, 19 -> 24.
    static int LineHeight(int height);
    // Width of one character cell; bold text is one pixel wider per character.
    static int CharWidth(const win::LogFont& font);

    win::SIZE TextExtent(const win::LogFont& font, std::string_view text) override;
    void WaitForEvents(std::chrono::milliseconds timeout) override;
};

} // namespace host
