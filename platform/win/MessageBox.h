#pragma once

#include "platform/win/Types.h"

#include <string_view>

namespace win {

// Buttons and icons of a message box.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;

// Ids of the button that closed a message box.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Shows a modal message box on the display host and returns, once the user has closed it, the
// id of the button that closed it.
int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);

} // namespace win
