/*
 * Checks how window procedures are replaced, chained and kept alive, that sent messages are
 * handled before the send returns, and how handles and focus behave between parents and children.
 * The windows record what their own procedure gets, while the tests add procedures made from
 * lambdas on top or in its place. These lambdas capture locals of the test by reference, so they
 * must not run once the test has returned.
 */
#include "MessageRecorder.h"

#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"

#include <gtest/gtest.h>

using namespace win;

namespace {

constexpr DWORD kSizeable = WS_CAPTION | WS_THICKFRAME;
// The first message number that Windows leaves to programs, so it cannot clash with a system
// message.
constexpr UINT kTestMessage = 0x0400;

TEST(WindowProcedure, ReplacingReturnsThePreviousOneWhichStillWorks) {
    RecordedWindow window(kSizeable);
    std::vector<UINT> seen;
    // Captured by reference and assigned only once the hook is installed, so no message may reach
    // the hook before SetWindowLongA has returned.
    WNDPROC previous;
    WNDPROC hook = MakeWindowProc([&](HWND h, UINT msg, WPARAM w, LPARAM l) {
        seen.push_back(msg);
        return CallWindowProc(previous, h, msg, w, l);
    });
    previous = SetWindowLongA(window.hwnd, GWL_WNDPROC, hook);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(GetWindowProc(window.hwnd), hook);

    SendMessage(window.hwnd, WM_NULL);
    EXPECT_EQ(seen, std::vector<UINT>{WM_NULL});
    // The message shows up in both records: the hook saw it, and passing it on reached the
    // window's own procedure.
    EXPECT_EQ(window.Take(), std::vector<UINT>{WM_NULL});

    EXPECT_EQ(SetWindowLongA(window.hwnd, GWL_WNDPROC, previous), hook);
    SendMessage(window.hwnd, WM_NULL);
    // Still 1 after a second WM_NULL: the hook is out of the chain.
    EXPECT_EQ(seen.size(), 1u);
}

TEST(WindowProcedure, UnknownWindowOrIndexChangesNothing) {
    RecordedWindow window(kSizeable);
    WNDPROC before = GetWindowProc(window.hwnd);
    auto other = MakeWindowProc([](HWND, UINT, WPARAM, LPARAM) { return LRESULT{0}; });
    // A null result is the sign of failure for both an unknown window and an index other than
    // GWL_WNDPROC.
    EXPECT_EQ(SetWindowLongA(0, GWL_WNDPROC, other), nullptr);
    EXPECT_EQ(SetWindowLongA(window.hwnd, 0, other), nullptr);
    EXPECT_EQ(GetWindowProc(window.hwnd), before);
    EXPECT_EQ(SendMessage(0xDEAD, WM_NULL), 0);
}

TEST(WindowProcedure, NestedMessagesArriveInsideTheOuterOneInOrder) {
    std::vector<std::string> log;
    CreateParams params;
    params.style = kSizeable;
    params.bounds = {0, 0, 200, 100};
    params.proc = MakeWindowProc([&](HWND h, UINT msg, WPARAM w, LPARAM l) {
        if (msg == kTestMessage) {
            log.push_back("outer begin");
            // The wParam serves as a number by which the log tells the two nested messages apart.
            SendMessage(h, WM_NULL, 1);
            SendMessage(h, WM_NULL, 2);
            log.push_back("outer end");
        } else if (msg == WM_NULL) {
            log.push_back("inner " + std::to_string(w));
        }
        return DefWindowProc(h, msg, w, l);
    });
    HWND hwnd = CreateWindowEx(params);
    SendMessage(hwnd, kTestMessage);
    // Had the inner messages been queued, "outer end" would stand before them.
    EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner 1", "inner 2", "outer end"}));
    DestroyWindow(hwnd);
}

TEST(WindowProcedure, AProcedureReplacedWhileRunningFinishesItsCall) {
    RecordedWindow window(kSizeable);
    bool finished = false;
    WNDPROC original = GetWindowProc(window.hwnd);
    WNDPROC hook = MakeWindowProc([&](HWND h, UINT msg, WPARAM w, LPARAM l) {
        // Giving the window its old procedure back releases this one while it runs.
        SetWindowLongA(h, GWL_WNDPROC, original);
        LRESULT r = CallWindowProc(original, h, msg, w, l);
        // Written through a capture after the release, so this works only if the closure is kept
        // alive until its call ends.
        finished = true;
        return r;
    });
    // Moved, so the test keeps no reference to the hook that would hide a release coming too
    // early.
    SetWindowLongA(window.hwnd, GWL_WNDPROC, std::move(hook));
    SendMessage(window.hwnd, WM_NULL);
    EXPECT_TRUE(finished);
}

TEST(WindowHandles, AreUniqueAndNeverZero) {
    RecordedWindow a(kSizeable), b(kSizeable), c(WS_CHILD, {0, 0, 10, 10}, a.hwnd);
    EXPECT_NE(a.hwnd, 0u);
    EXPECT_NE(a.hwnd, b.hwnd);
    EXPECT_NE(b.hwnd, c.hwnd);
    EXPECT_EQ(GetParent(c.hwnd), a.hwnd);
    EXPECT_EQ(GetChildren(a.hwnd), std::vector<HWND>{c.hwnd});
}

TEST(Focus, MovesWithKillAndSetFocusMessages) {
    RecordedWindow form(kSizeable);
    RecordedWindow first(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, form.hwnd);
    RecordedWindow second(WS_CHILD | WS_VISIBLE, {0, 20, 10, 10}, form.hwnd);
    SetFocus(first.hwnd);
    first.Take();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(second.hwnd), first.hwnd);
    EXPECT_EQ(GetFocus(), second.hwnd);
    EXPECT_EQ(first.Take(), std::vector<UINT>{WM_KILLFOCUS});
    EXPECT_EQ(second.Take(), std::vector<UINT>{WM_SETFOCUS});
    // Hiding or destroying the focused child hands the focus to its parent.
    DestroyWindow(second.hwnd);
    EXPECT_EQ(GetFocus(), form.hwnd);
}

} // namespace
