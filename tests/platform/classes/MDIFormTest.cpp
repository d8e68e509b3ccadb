/*
 * Checks that a form has a client window just while its style is fsMDIForm and its own window
 * exists. One test follows such a window from its creation by HandleNeeded, through a resize of
 * the form, to DestroyHandle.
 */
#include "platform/classes/TForm.h"
#include "platform/win/Geometry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MDIFormTest, OnlyAnMDIParentFormHasAClientWindow) {
    for (TFormStyle style : {fsNormal, fsMDIChild, fsStayOnTop}) {
        TForm form(nullptr);
        form.SetFormStyle(style);
        form.HandleNeeded();
        EXPECT_EQ(form.ClientHandle(), 0) << style;
    }
}

TEST(MDIFormTest, ClientWindowCoversTheClientAreaUntilTheFormsWindowGoes) {
    TForm form(nullptr);
    form.SetFormStyle(fsMDIForm);
    form.SetBounds(0, 0, 400, 300);
    form.HandleNeeded();
    win::HWND client = form.ClientHandle();
    ASSERT_NE(client, 0);
    EXPECT_EQ(win::GetParent(client), form.Handle());
    EXPECT_EQ(win::GetClassName(client), "MDICLIENT");

    // Both rectangles are read afresh on each call, so the call after SetBounds shows that the
    // client window followed the form.
    const auto expectCovers = [&] {
        win::RECT formClient, bounds = win::GetWindowBounds(client);
        win::GetClientRect(form.Handle(), &formClient);
        EXPECT_EQ(bounds, formClient);
    };
    expectCovers();
    form.SetBounds(0, 0, 520, 330);
    expectCovers();

    form.DestroyHandle();
    EXPECT_EQ(form.ClientHandle(), 0);
    EXPECT_FALSE(win::IsWindow(client));
}

} // namespace
