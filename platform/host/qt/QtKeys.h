#pragma once

#include "platform/win/Types.h"

class QKeyEvent;

namespace host {

// The platform's virtual-key code of a Qt key event; 0 for a key it has none for.
win::WORD VirtualKeyOf(const QKeyEvent& event);

} // namespace host
