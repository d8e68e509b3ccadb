#pragma once

#include "platform/win/Types.h"

#include <string_view>

class QWidget;

namespace host {

// Shows a modal message box over `owner` (may be nullptr) with the MB_ buttons and icon of
// `type`; returns the id of the button that closed it (closing it otherwise counts as the
// last button: OK, or Cancel where there is one).
int ShowQtMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                     win::UINT type);

} // namespace host
