// The messages each change of a window causes, in the order the window procedure gets them,
// as the user's gestures (win::UserInput) and the program's calls make them.
#include "MessageRecorder.h"
#include "MessageSequence.h"

#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"
#include "platform/win/ScreenMetrics.h"
#include "platform/win/UserInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace win;
using message_sequence::Expected;
using message_sequence::Matches;

namespace {

// Sizeable, so that the border drag below is accepted.
constexpr DWORD kSizeable = WS_CAPTION | WS_THICKFRAME;

// A shown, active top-level window with a focused child, both recording.
struct ShownWindow {
    // Declared before the child, whose initialiser needs top.hwnd; being destroyed in reverse
    // order, the child also goes first.
    RecordedWindow top{kSizeable};
    RecordedWindow child{WS_CHILD | WS_VISIBLE, {10, 10, 60, 34}, top.hwnd};

    ShownWindow() {
        ShowWindow(top.hwnd, SW_SHOWNORMAL);
        SetFocus(child.hwnd);
        // Creating, showing and focusing have sent messages to both windows; dropping them leaves
        // only what the action under test causes.
        top.TakeSequence();
        child.TakeSequence();
    }
};

// `expected` lists what the top window gets; the child's messages are not compared.
struct Action {
    const char* what;
    std::function<void(ShownWindow&)> act;
    std::vector<Expected> expected;
};

// The title bar's restore of a window that is in the state `showCmd` gives it.
std::function<void(ShownWindow&)> RestoreFrom(int showCmd) {
    // Captures by value because the returned function runs after RestoreFrom has returned.
    // Entering the state sends messages too, so these are dropped before the restore.
    return [showCmd](ShownWindow& w) {
        ShowWindow(w.top.hwnd, showCmd);
        w.top.TakeSequence();
        UserRestore(w.top.hwnd);
    };
}

// Back at the normal bounds; a minimised window is activated again as well.
std::vector<Expected> Restored(bool reactivated) {
    // Here WM_GETMINMAXINFO follows WM_WINDOWPOSCHANGING, as with any sizing to normal bounds; on
    // the way to the maximised state it comes first.
    std::vector<Expected> expected = {{WM_SYSCOMMAND, SC_RESTORE},
                                      {WM_WINDOWPOSCHANGING},
                                      {WM_GETMINMAXINFO},
                                      {WM_WINDOWPOSCHANGED},
                                      {WM_MOVE},
                                      {WM_SIZE, SIZE_RESTORED}};
    // Minimising deactivated the window, while maximising left it active, so only the first needs
    // these two at the end.
    if (reactivated)
        expected.insert(expected.end(), {{WM_ACTIVATE, WA_ACTIVE}, {WM_SETFOCUS}});
    return expected;
}

TEST(WindowMessageSequence, EachActionSendsItsMessagesBeforeItReturns) {
    // MoveWindow takes a position and a size, the drag steps take edges: 100, 50, 400, 300 is the
    // rectangle {100, 50, 500, 350}. "minimise" lists no WM_KILLFOCUS because the child has the
    // focus and gets that message instead.
    const Action actions[] = {
        {"bounds unchanged",
         [](ShownWindow& w) { MoveWindow(w.top.hwnd, 100, 50, 400, 300, false); },
         {}},
        {"bounds moved and sized",
         [](ShownWindow& w) { MoveWindow(w.top.hwnd, 0, 0, 600, 400, false); },
         {{WM_WINDOWPOSCHANGING},
          {WM_GETMINMAXINFO},
          {WM_WINDOWPOSCHANGED},
          {WM_MOVE},
          {WM_SIZE, SIZE_RESTORED}}},
        {"maximise",
         [](ShownWindow& w) { UserMaximize(w.top.hwnd); },
         {
             {WM_SYSCOMMAND, SC_MAXIMIZE},
             {WM_GETMINMAXINFO},
             {WM_WINDOWPOSCHANGING},
             {WM_WINDOWPOSCHANGED},
             {WM_MOVE},
             {WM_SIZE, SIZE_MAXIMIZED},
         }},
        {"minimise",
         [](ShownWindow& w) { UserMinimize(w.top.hwnd); },
         {{WM_SYSCOMMAND, SC_MINIMIZE},
          {WM_ACTIVATE, WA_INACTIVE},
          {WM_WINDOWPOSCHANGING},
          {WM_WINDOWPOSCHANGED},
          {WM_MOVE},
          {WM_SIZE, SIZE_MINIMIZED}}},
        {"restore from maximised", RestoreFrom(SW_MAXIMIZE), Restored(false)},
        {"restore from minimised", RestoreFrom(SW_MINIMIZE), Restored(true)},
        {"border drag of two steps",
         [](ShownWindow& w) {
             // The ASSERT leaves only this lambda, which is possible because it returns void. The
             // steps move the right and bottom edges alone, so each sends WM_SIZE without WM_MOVE,
             // and one enter and one exit message enclose both.
             ASSERT_TRUE(UserBeginDrag(w.top.hwnd, SC_SIZE + WMSZ_BOTTOMRIGHT));
             UserDragStep(w.top.hwnd, {100, 50, 520, 370});
             UserDragStep(w.top.hwnd, {100, 50, 540, 390});
             UserEndDrag(w.top.hwnd);
         },
         {{WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT},
          {WM_ENTERSIZEMOVE},
          {WM_SIZING, WMSZ_BOTTOMRIGHT},
          {WM_WINDOWPOSCHANGING},
          {WM_GETMINMAXINFO},
          {WM_WINDOWPOSCHANGED},
          {WM_SIZE, SIZE_RESTORED},
          {WM_SIZING, WMSZ_BOTTOMRIGHT},
          {WM_WINDOWPOSCHANGING},
          {WM_GETMINMAXINFO},
          {WM_WINDOWPOSCHANGED},
          {WM_SIZE, SIZE_RESTORED},
          {WM_EXITSIZEMOVE}}},
        {"display change",
         [](ShownWindow&) {
             // Starts from the current metrics and changes only the work area. The window is not
             // maximised, so it is not fitted and gets just the announcement.
             ScreenMetrics screen = GetScreenMetrics();
             screen.workArea = {0, 0, 1264, 984};
             UserDisplayChange(screen);
         },
         {{WM_DISPLAYCHANGE, 24}}},
        {"immediate repaint",
         [](ShownWindow& w) { UpdateWindow(w.top.hwnd); },
         {{WM_ERASEBKGND}, {WM_PAINT}}},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.what);
        // Saved and put back on every pass, since "display change" alters metrics that the next
        // window would otherwise be created under.
        const ScreenMetrics saved = GetScreenMetrics();
        // A new window for each action, so that no state such as maximised or dragged bounds
        // carries over.
        ShownWindow window;
        a.act(window);
        EXPECT_TRUE(Matches(window.top.TakeSequence(), a.expected));
        SetScreenMetrics(saved);
    }
}

// The window has only been created at this point, so the first ShowWindow has to do all of the
// work: show, position, activate, focus and paint, before it returns.
TEST(WindowMessageSequence, ShowingAWindowPositionsActivatesFocusesAndPaintsIt) {
    RecordedWindow window(kSizeable);
    ShowWindow(window.hwnd, SW_SHOWNORMAL);
    // Its bounds stay, so no WM_GETMINMAXINFO, WM_MOVE or WM_SIZE.
    EXPECT_TRUE(Matches(window.TakeSequence(), {{WM_SHOWWINDOW, 1},
                                                {WM_WINDOWPOSCHANGING},
                                                {WM_WINDOWPOSCHANGED},
                                                {WM_ACTIVATE, WA_ACTIVE},
                                                {WM_SETFOCUS},
                                                {WM_ERASEBKGND},
                                                {WM_PAINT}}));
    // Shown and active already: nothing more.
    ShowWindow(window.hwnd, SW_SHOWNORMAL);
    EXPECT_TRUE(Matches(window.TakeSequence(), {}));
}

TEST(WindowMessageSequence, AHiddenWindowIsNotRepainted) {
    RecordedWindow window(kSizeable);
    // The window was never shown. UpdateWindow reports false and sends neither WM_ERASEBKGND nor
    // WM_PAINT.
    EXPECT_FALSE(UpdateWindow(window.hwnd));
    EXPECT_TRUE(window.TakeSequence().empty());
}

TEST(WindowMessageSequence, HidingTheFocusedControlMovesTheFocusToItsForm) {
    ShownWindow window;
    ShowWindow(window.child.hwnd, SW_HIDE);
    // WM_KILLFOCUS names the window that takes the focus over: the form.
    EXPECT_TRUE(Matches(window.child.TakeSequence(), {{WM_SHOWWINDOW, 0},
                                                      {WM_KILLFOCUS, window.top.hwnd},
                                                      {WM_WINDOWPOSCHANGING},
                                                      {WM_WINDOWPOSCHANGED}}));
    // The form was active all along, so it gets the focus without a WM_ACTIVATE.
    EXPECT_TRUE(Matches(window.top.TakeSequence(), {{WM_SETFOCUS}}));
    EXPECT_EQ(GetFocus(), window.top.hwnd);
}

} // namespace
