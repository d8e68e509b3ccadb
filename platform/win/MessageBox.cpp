/*
 * Forwards the request unchanged to the installed host, whose answer is the result.
 */
#include "platform/win/MessageBox.h"

#include "platform/win/Host.h"

namespace win {

int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) {
    return CurrentHost().ShowMessageBox(owner, text, caption, type);
}

} // namespace win
