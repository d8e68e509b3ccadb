/*
 * Turns the type of a message into a caption and an icon, shows them through the platform's
 * MessageBox and translates the button pressed into a modal result.
 */
#include "platform/classes/Dialogs.h"

#include "platform/win/MessageBox.h"

namespace {
struct DialogKind {
    const char* caption;
    win::UINT icon;
};

DialogKind KindOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return {"Warning", win::MB_ICONWARNING};
    case mtError:
        return {"Error", win::MB_ICONERROR};
    case mtInformation:
        return {"Information", win::MB_ICONINFORMATION};
    case mtConfirmation:
        return {"Confirm", win::MB_ICONQUESTION};
    case mtCustom:
        // A custom dialog takes the fallback below: no caption and no icon.
        break;
    }
    return {"", 0};
}
} // namespace

int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons) {
    const DialogKind kind = KindOf(type);
    // Only mbCancel is looked at; mbCancel alone therefore still shows OK beside Cancel.
    const win::UINT buttonSet = (buttons & mbCancel) ? win::MB_OKCANCEL : win::MB_OK;
    const int pressed = win::MessageBox(0, msg, kind.caption, buttonSet | kind.icon);
    return pressed == win::IDCANCEL ? mrCancel : mrOk;
}
