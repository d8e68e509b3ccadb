/*
 * Checks that setting a form to the window state and bounds it already has sends its window no
 * message, while a real change does. The fixture shows the form, then puts a recording window
 * procedure in front of the original one. Tests clear the record before the step they judge.
 */
#include "platform/classes/TForm.h"
#include "platform/win/Window.h"
#include "platform/win/WindowProc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A shown form whose window procedure is watched: the elastic component's hook sets the form
// back to its current state and bounds and relies on that sending no message.
class TFormUnchangedStateTest : public ::testing::Test {
protected:
    TFormUnchangedStateTest() {
        form->SetBounds(100, 50, 600, 400);
        // Shown before the procedure is replaced, so the messages of creating and showing the
        // window are not recorded.
        form->Show();
        const win::HWND hwnd = form->Handle();
        previous = win::SetWindowLongA(
            hwnd, win::GWL_WNDPROC,
            win::MakeWindowProc([this](win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
                messages.push_back(msg);
                return win::CallWindowProc(previous, h, msg, w, l);
            }));
    }
    ~TFormUnchangedStateTest() override {
        // The recording procedure uses this fixture's members, and messages is destroyed before
        // form. Without the restore, destroying the window would still call it.
        win::SetWindowLongA(form->Handle(), win::GWL_WNDPROC, previous);
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    win::WNDPROC previous;
    std::vector<win::UINT> messages;
};

TEST_F(TFormUnchangedStateTest, CurrentWindowStateAndBoundsSendNothing) {
    for (const TWindowState state : {wsNormal, wsMaximized}) {
        SCOPED_TRACE(state);
        form->SetWindowState(state);
        ASSERT_EQ(form->WindowState(), state);
        // Drops the messages of reaching the state, so that just the repeated calls count.
        messages.clear();
        form->SetWindowState(state);
        form->SetBounds(form->Left(), form->Top(), form->Width(), form->Height());
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(TFormUnchangedStateTest, AChangedStateOrBoundsIsSent) {
    form->SetBounds(100, 50, 610, 400);
    EXPECT_FALSE(messages.empty());
    messages.clear();
    form->SetWindowState(wsMaximized);
    EXPECT_FALSE(messages.empty());
}

} // namespace
