#pragma once

#include <string>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons of a message dialog, as a set.
enum TMsgDlgBtn : unsigned { mbOK = 1 << 0, mbCancel = 1 << 1 };
using TMsgDlgButtons = unsigned;

// Modal results of the buttons.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// Shows a modal message dialog with the icon and caption of its type and returns the modal
// result of the button that closed it. A dialog always has a way to close it: without mbOK
// it still gets an OK button.
int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons);
