/*
 * Publishes the tool bar's button sizes. The 23 and 22 given here repeat the initial values of the
 * fields in the class, so change them together.
 */
#include "platform/classes/TToolBar.h"

#include "platform/classes/ClassBuilder.h"

const TClassInfo& TToolBar::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TToolBar>("TToolBar", &TWinControl::ClassInfo())
            .Integer("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth, 23)
            .Integer("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight, 22)
            .Creatable()
            .Build();
    return info;
}

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {}
