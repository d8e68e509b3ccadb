#pragma once

#include "platform/win/Host.h"

#include <functional>
#include <string>
#include <vector>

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

    // Message boxes are recorded instead of shown; the answer stands in for the user, who may
    // do things while the box is open. Without an answer every box is closed with OK.
    struct MessageBoxCall {
        win::HWND owner = 0;
        std::string text;
        std::string caption;
        win::UINT type = 0;
    };
    using MessageBoxAnswer = std::function<int(const MessageBoxCall&)>;
    int ShowMessageBox(win::HWND owner, std::string_view text, std::string_view caption,
                       win::UINT type) override;
    // Every message box shown since the last ClearMessageBoxes, oldest first.
    const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
    void ClearMessageBoxes() { messageBoxes_.clear(); }
    void SetMessageBoxAnswer(MessageBoxAnswer answer) { messageBoxAnswer_ = std::move(answer); }

private:
    std::vector<MessageBoxCall> messageBoxes_;
    MessageBoxAnswer messageBoxAnswer_;
};

} // namespace host
