// The keyboard's way through a form's fields on the real display.

#include "platform/classes/TEdit.h"
#include "platform/classes/TForm.h"
#include "platform/host/qt/QtHost.h"
#include "platform/win/Focus.h"
#include "platform/win/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Each key goes to whichever widget holds the focus, so a press starts where the last one ended:
// field 1 first, then 0 and 2, then back to 0 and 1.
TEST(TabOrder, TabAndShiftTabFollowTheStoredTabOrderThroughTheWindowSystem) {
    host::QtHost host;
    // The form lives in an inner scope so that its windows are destroyed while this host is still
    // set; the previous host comes back after that.
    win::Host* previous = win::SetHost(&host);
    {
        TForm form(nullptr);
        form.SetBounds(100, 100, 300, 200);
        std::vector<TEdit*> edits;
        for (int i = 0; i < 3; ++i) {
            auto* edit = new TEdit(&form);
            edit->SetParent(&form);
            edit->SetBounds(10, 10 + 30 * i, 80, 24);
            edit->SetTabStop(true);
            edits.push_back(edit);
        }
        // Stored out of creation order: the second field first.
        edits[1]->SetTabOrder(0);
        edits[0]->SetTabOrder(1);
        edits[2]->SetTabOrder(2);
        form.Show();
        host.WaitForEvents(20ms);
        ASSERT_EQ(win::GetFocus(), edits[1]->Handle());
        // What the first field's procedure sees of the focus.
        std::vector<win::UINT> focusMessages;
        const win::HWND first = edits[0]->Handle();
        win::WNDPROC inner;
        // The lambda holds inner by reference, so it can be written before the old procedure is
        // known.
        inner = win::SetWindowLongA(
            first, win::GWL_WNDPROC,
            win::MakeWindowProc([&](win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
                if (msg == win::WM_SETFOCUS || msg == win::WM_KILLFOCUS)
                    focusMessages.push_back(msg);
                return win::CallWindowProc(inner, h, msg, w, l);
            }));

        auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QKeyEvent event(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
            host.WaitForEvents(0ms);
        };
        press(Qt::Key_Tab, Qt::NoModifier);
        EXPECT_EQ(win::GetFocus(), edits[0]->Handle());
        press(Qt::Key_Tab, Qt::NoModifier);
        EXPECT_EQ(win::GetFocus(), edits[2]->Handle());
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(win::GetFocus(), edits[0]->Handle());
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(win::GetFocus(), edits[1]->Handle());
        // Field 0 gains the focus on the first Tab, loses it on the second, then gains and loses
        // it once more on the way back.
        EXPECT_EQ(focusMessages, (std::vector<win::UINT>{win::WM_SETFOCUS, win::WM_KILLFOCUS,
                                                         win::WM_SETFOCUS, win::WM_KILLFOCUS}));
        // focusMessages and inner are destroyed before the form, so the old procedure must be back
        // before the form's windows go and could still call the lambda.
        win::SetWindowLongA(first, win::GWL_WNDPROC, inner);
    }
    win::SetHost(previous);
}

} // namespace
