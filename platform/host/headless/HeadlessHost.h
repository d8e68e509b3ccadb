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
    // Every character but the blank is drawn as a solid box in its cell: CharWidth - 1 pixels
    // wide from the cell's left edge, and from the top of the character height (below the
    // internal leading) to the bottom of the line.
    void DrawText(win::PixelBuffer& target, const win::RECT& clip, win::POINT origin,
                  const win::LogFont& font, std::string_view text, std::uint32_t colour) override;
    void WaitForEvents(std::chrono::milliseconds timeout) override;
};

} // namespace host
