/*
 * Stands in for a screen. Text gets its size from arithmetic on the font's height and weight, is
 * painted as boxes into the caller's pixel buffer, and message boxes are logged and answered by a
 * callback. Measuring and drawing share CharWidth and LineHeight, so drawn text stays within the
 * extent reported for it.
 */
#include "platform/host/headless/HeadlessHost.h"

#include "platform/win/LoopActivity.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace host {

HeadlessHost& HeadlessHost::Instance() {
    static HeadlessHost instance;
    return instance;
}

int HeadlessHost::LineHeight(int height) {
    int h = std::abs(height);
    // The floor matters for height 0, where (0 - 3) / 3 is -1 and the line height would turn
    // negative.
    return h + std::max(0, (h - 3) / 3);
}

int HeadlessHost::CharWidth(const win::LogFont& font) {
    int h = std::abs(font.height);
    // Adding 5 before dividing by 11 rounds to the nearest pixel: height 11 gives 60 / 11 = 5, or
    // 6 in bold.
    return (h * 5 + 5) / 11 + (font.weight >= win::FW_BOLD ? 1 : 0);
}

win::SIZE HeadlessHost::TextExtent(const win::LogFont& font, std::string_view text) {
    int characters = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) // count UTF-8 characters, not bytes
            ++characters;
    }
    return {characters * CharWidth(font), LineHeight(font.height)};
}

void HeadlessHost::DrawText(win::PixelBuffer& target, const win::RECT& clip, win::POINT origin,
                            const win::LogFont& font, std::string_view text, std::uint32_t colour) {
    const int cell = CharWidth(font);
    const int line = LineHeight(font.height);
    // With height -11 and origin.y 0 the line is 13 pixels, so boxes cover rows 2 to 12; the outer
    // bounds keep them inside the clip and the buffer.
    const int top = std::max(clip.top, std::max(0, origin.y + line - std::abs(font.height)));
    const int bottom = std::min({clip.bottom, target.height, origin.y + line});
    int x = origin.x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) // a UTF-8 continuation byte belongs to the character before
            continue;
        if (c != ' ') {
            const int left = std::max({clip.left, 0, x});
            const int right = std::min({clip.right, target.width, x + cell - 1});
            for (int y = top; y < bottom; ++y) {
                for (int px = left; px < right; ++px)
                    target.Set(px, y, colour);
            }
        }
        x += cell;
    }
}

void HeadlessHost::WaitForEvents(std::chrono::milliseconds timeout) {
    // No native events exist; only timers can become due.
    win::LoopWaits(true);
    std::this_thread::sleep_for(timeout);
    win::LoopWaits(false);
}

int HeadlessHost::ShowMessageBox(win::HWND owner, std::string_view text, std::string_view caption,
                                 win::UINT type) {
    // A local copy, so the answer's reference stays valid even if it clears or grows
    // messageBoxes_.
    const MessageBoxCall call{owner, std::string(text), std::string(caption), type};
    messageBoxes_.push_back(call);
    // Copies, because the answer may show further boxes or replace itself while it runs.
    MessageBoxAnswer answer = messageBoxAnswer_;
    return answer ? answer(call) : win::IDOK;
}

} // namespace host
