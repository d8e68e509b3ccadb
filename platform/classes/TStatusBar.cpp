/*
 * Builds the status bar's published class table once, on first use. The panels are published as an
 * object with a getter and no setter.
 */
#include "platform/classes/TStatusBar.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TStatusBar::ClassInfo() {
    static const TClassInfo info = ClassBuilder<TStatusBar>("TStatusBar", &TWinControl::ClassInfo())
                                       .Object("Panels", "TStatusPanels", &TStatusBar::Panels)
                                       .Creatable()
                                       .Build();
    return info;
}

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {}
