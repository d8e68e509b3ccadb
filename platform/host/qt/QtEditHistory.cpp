#include "platform/host/qt/QtEditHistory.h"

#include <QLineEdit>

namespace host {

namespace {
// The longest text whose edits keep their undo steps.
constexpr qsizetype kLongText = 256;
} // namespace

void ForgetLongEditHistory(QLineEdit& edit, const QString& before) {
    const QString text = edit.text();
    if (before.size() <= kLongText && text.size() <= kLongText)
        return;
    const int cursor = edit.cursorPosition();
    const int selectionStart = edit.selectionStart();
    const int selectionLength = static_cast<int>(edit.selectedText().size());
    edit.setText(text); // a text set anew has no undo steps
    if (selectionStart >= 0)
        edit.setSelection(selectionStart, selectionLength);
    edit.setCursorPosition(cursor);
}

} // namespace host
