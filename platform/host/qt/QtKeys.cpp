/*
 * Maps Qt's key and its keypad flag to one virtual-key code: the contiguous runs of digits,
 * letters and function keys by arithmetic, the rest by a switch.
 */
#include "platform/host/qt/QtKeys.h"

#include "platform/win/Focus.h"

#include <QKeyEvent>

namespace host {

win::WORD VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    // With the keypad flag, 7 gives VK_NUMPAD0 + 7; without it, Qt's own code for the digit (0x37)
    // is already the virtual-key code.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<win::WORD>(keypad ? win::VK_NUMPAD0 + (key - Qt::Key_0) : key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<win::WORD>(key); // the same codes as the platform's
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<win::WORD>(win::VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: // the keypad's Enter is VK_RETURN too
        return win::VK_RETURN;
    // Qt reports Shift+Tab as a key of its own, Backtab; both are the one Tab key here, and the
    // caller learns nothing of Shift from the code.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return win::VK_TAB;
    case Qt::Key_Escape:
        return win::VK_ESCAPE;
    case Qt::Key_Backspace:
        return win::VK_BACK;
    case Qt::Key_Space:
        return win::VK_SPACE;
    case Qt::Key_PageUp:
        return win::VK_PRIOR;
    case Qt::Key_PageDown:
        return win::VK_NEXT;
    // The navigation keys ignore the keypad flag, so Home on the keypad and the separate Home key
    // give the same code.
    case Qt::Key_End:
        return win::VK_END;
    case Qt::Key_Home:
        return win::VK_HOME;
    case Qt::Key_Left:
        return win::VK_LEFT;
    case Qt::Key_Up:
        return win::VK_UP;
    case Qt::Key_Right:
        return win::VK_RIGHT;
    case Qt::Key_Down:
        return win::VK_DOWN;
    case Qt::Key_Insert:
        return win::VK_INSERT;
    case Qt::Key_Delete:
        return win::VK_DELETE;
    case Qt::Key_Shift:
        return win::VK_SHIFT;
    case Qt::Key_Control:
        return win::VK_CONTROL;
    case Qt::Key_Alt:
        return win::VK_MENU;
    case Qt::Key_Asterisk:
        return keypad ? win::VK_MULTIPLY : 0;
    case Qt::Key_Slash:
        return keypad ? win::VK_DIVIDE : 0;
    case Qt::Key_Plus:
        return keypad ? win::VK_ADD : win::VK_OEM_PLUS;
    case Qt::Key_Minus:
        return keypad ? win::VK_SUBTRACT : win::VK_OEM_MINUS;
    // The keypad's decimal key types a comma or a period depending on the keyboard layout, so both
    // give VK_DECIMAL.
    case Qt::Key_Comma:
        return keypad ? win::VK_DECIMAL : win::VK_OEM_COMMA;
    case Qt::Key_Period:
        return keypad ? win::VK_DECIMAL : win::VK_OEM_PERIOD;
    default:
        return 0;
    }
}

} // namespace host
