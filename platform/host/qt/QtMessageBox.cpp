/*
 * Translates MB_ flags into a QMessageBox, runs it modally and turns the way it was closed back
 * into an ID value.
 */
#include "platform/host/qt/QtMessageBox.h"

#include "platform/win/MessageBox.h"

#include <QMessageBox>
#include <QString>

namespace host {

namespace {
QMessageBox::Icon IconOf(win::UINT type) {
    // The icon is one number in bits 4 to 7, not a set of flags: MB_ICONWARNING (0x30) contains
    // the bits of MB_ICONERROR (0x10), so the whole group is compared.
    switch (type & 0xF0) {
    case win::MB_ICONERROR:
        return QMessageBox::Critical;
    case win::MB_ICONQUESTION:
        return QMessageBox::Question;
    case win::MB_ICONWARNING:
        return QMessageBox::Warning;
    case win::MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString FromUtf8(std::string_view text) {
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

int ShowQtMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                     win::UINT type) {
    const bool withCancel = (type & 0x0F) == win::MB_OKCANCEL;
    QMessageBox box(IconOf(type), FromUtf8(caption), FromUtf8(text),
                    withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, owner);
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    // This runs a nested event loop, so events of other windows and timers are still handled
    // before it returns.
    box.exec();
    // Closed without a button (the window's close box): the escape button's answer.
    if (box.clickedButton() == box.button(QMessageBox::Ok))
        return win::IDOK;
    return withCancel ? win::IDCANCEL : win::IDOK;
}

} // namespace host
