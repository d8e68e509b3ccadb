/*
 * Drives windows through the User* calls and checks which messages reach the window procedure, in
 * what order and with which wParam, and what bounds and state the window ends up with. UserWindow
 * records into its log from inside its procedure, and Take() hands the log over and empties it, so
 * an expectation covers just the messages since the previous Take(). A handler lets a test look at
 * lParam, change a message's data or refuse the message. The screen metrics outlive a window, so
 * tests that change them save them first and put them back at the end.
 */
#include "platform/win/UserInput.h"

#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace win;

namespace {

// The caption allows moving and the thick frame allows sizing; SomeWindowsCannotBeDragged leaves
// out the second to get a window that only moves.
constexpr DWORD kSizeable = WS_CAPTION | WS_THICKFRAME;

struct Msg {
    // lParam is not recorded; a test that needs it reads it in a handler.
    UINT msg;
    // The default makes a bare {WM_MOVE} in an expected list demand a wParam of 0, not accept any
    // value.
    WPARAM wParam = 0;
    bool operator==(const Msg&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Msg's namespace.
// Decimal is set again at the end because std::hex sticks to the stream.
void PrintTo(const Msg& m, std::ostream* os) {
    *os << "{0x" << std::hex << m.msg << ", 0x" << m.wParam << std::dec << "}";
}

// A visible, active window that records each message with its wParam. A handler may take a
// message over (returning true) instead of the default handling.
class UserWindow {
public:
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM)>;

    // The bounds are edges, not a size: {100, 50, 500, 350} is a window of 400 by 300 at (100,
    // 50).
    explicit UserWindow(DWORD style = kSizeable, RECT bounds = {100, 50, 500, 350},
                        HWND parent = 0) {
        CreateParams params;
        params.className = "UserWindow";
        params.style = style;
        params.parent = parent;
        params.bounds = bounds;
        // The procedure holds `this`, so the object has to stay at its address for as long as the
        // window lives; that is why copying is deleted.
        params.proc = MakeWindowProc([this](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            // Paint messages are kept out of the log but still reach the handler and the default
            // handling.
            if (msg != WM_ERASEBKGND && msg != WM_PAINT)
                log.push_back({msg, w});
            // Logged before the handler is asked, so a message that a handler takes over still
            // shows up in the log.
            if (handler && handler(h, msg, w, l))
                return 0;
            return DefWindowProc(h, msg, w, l);
        });
        hwnd = CreateWindowEx(params);
        // A child is not shown here; it is visible only if its style has WS_VISIBLE.
        if (!(style & WS_CHILD))
            ShowWindow(hwnd, SW_SHOWNORMAL);
        // Drops what creating and showing the window sent, so each test starts with an empty log.
        log.clear();
    }
    // Messages sent during destruction still find log and handler, since members are destroyed
    // after this body. In the close tests the window is already gone by now, so the call has to
    // cope with a dead handle. A child declared after its parent is destroyed first.
    ~UserWindow() { DestroyWindow(hwnd); }
    UserWindow(const UserWindow&) = delete;
    UserWindow& operator=(const UserWindow&) = delete;

    std::vector<Msg> Take() { return std::exchange(log, {}); }

    HWND hwnd = 0;
    std::vector<Msg> log;
    // Empty by default, which leaves each message to DefWindowProc. Returning false after looking
    // at a message does the same.
    Handler handler;
};

// What maximising a normal window by its title bar sends.
const std::vector<Msg> kMaximizeSequence = {
    {WM_SYSCOMMAND, SC_MAXIMIZE}, {WM_GETMINMAXINFO}, {WM_WINDOWPOSCHANGING},
    {WM_WINDOWPOSCHANGED},        {WM_MOVE},          {WM_SIZE, SIZE_MAXIMIZED}};

TEST(UserInput, TitleBarCommandsGoThroughTheSystemCommand) {
    UserWindow window;
    UserMaximize(window.hwnd);
    EXPECT_EQ(window.Take(), kMaximizeSequence);
    EXPECT_TRUE(IsZoomed(window.hwnd));

    // WM_KILLFOCUS arrives here because the window itself has the focus; it comes before the
    // deactivation, and both come before the bounds change.
    UserMinimize(window.hwnd);
    EXPECT_EQ(window.Take(), (std::vector<Msg>{{WM_SYSCOMMAND, SC_MINIMIZE},
                                               {WM_KILLFOCUS},
                                               {WM_ACTIVATE, WA_INACTIVE},
                                               {WM_WINDOWPOSCHANGING},
                                               {WM_WINDOWPOSCHANGED},
                                               {WM_MOVE},
                                               {WM_SIZE, SIZE_MINIMIZED}}));

    UserRestore(window.hwnd); // back to maximised, where it was minimised from
    // The window gets its maximised size first and is activated afterwards, the reverse of the
    // order when minimising.
    EXPECT_EQ(window.Take(), (std::vector<Msg>{{WM_SYSCOMMAND, SC_RESTORE},
                                               {WM_GETMINMAXINFO},
                                               {WM_WINDOWPOSCHANGING},
                                               {WM_WINDOWPOSCHANGED},
                                               {WM_MOVE},
                                               {WM_SIZE, SIZE_MAXIMIZED},
                                               {WM_ACTIVATE, WA_ACTIVE},
                                               {WM_SETFOCUS}}));
    // The second restore leaves the maximised state. The normal bounds have survived both the
    // maximise and the minimise.
    UserRestore(window.hwnd);
    EXPECT_FALSE(IsZoomed(window.hwnd));
    EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{100, 50, 500, 350}));
}

TEST(UserInput, CloseButtonClosesThroughWmClose) {
    UserWindow window;
    const HWND hwnd = window.hwnd;
    UserClose(hwnd);
    const std::vector<Msg> log = window.Take();
    // Guards the indexing below. Only the first two messages and the last one are fixed; whatever
    // destruction sends in between is left open.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], (Msg{WM_SYSCOMMAND, SC_CLOSE}));
    EXPECT_EQ(log[1], (Msg{WM_CLOSE}));
    EXPECT_EQ(log.back(), (Msg{WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(UserInput, BorderDragEntersStepsAndLeavesTheSizeLoop) {
    UserWindow window;
    EXPECT_FALSE(UserDragStep(window.hwnd, {100, 50, 600, 350})); // no loop yet
    // The edge is added into the low four bits of the command: SC_SIZE is 0xF000 and WMSZ_RIGHT is
    // 2, giving 0xF002.
    ASSERT_TRUE(UserBeginDrag(window.hwnd, SC_SIZE + WMSZ_RIGHT));
    EXPECT_EQ(UserDragCommand(window.hwnd), SC_SIZE + WMSZ_RIGHT);
    EXPECT_EQ(window.Take(),
              (std::vector<Msg>{{WM_SYSCOMMAND, SC_SIZE + WMSZ_RIGHT}, {WM_ENTERSIZEMOVE}}));

    EXPECT_TRUE(UserDragStep(window.hwnd, {100, 50, 600, 350}));
    // Only the right edge moves, from 500 to 600, so the list has WM_SIZE but no WM_MOVE.
    EXPECT_EQ(window.Take(), (std::vector<Msg>{{WM_SIZING, WMSZ_RIGHT},
                                               {WM_WINDOWPOSCHANGING},
                                               {WM_GETMINMAXINFO},
                                               {WM_WINDOWPOSCHANGED},
                                               {WM_SIZE, SIZE_RESTORED}}));
    EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{100, 50, 600, 350}));

    UserEndDrag(window.hwnd);
    EXPECT_EQ(window.Take(), std::vector<Msg>{{WM_EXITSIZEMOVE}});
    // Ending a drag that is not open sends nothing, so a caller may end it without checking. A
    // drag command of 0 means that no drag is open.
    UserEndDrag(window.hwnd);
    EXPECT_TRUE(window.Take().empty());
    EXPECT_EQ(UserDragCommand(window.hwnd), 0u);
}

TEST(UserInput, TheProcedureMayChangeTheSizingRectangle) {
    UserWindow window;
    // WM_SIZING passes a pointer to the proposed rectangle in lParam. The handler edits it in
    // place and returns false, so the default handling still runs.
    window.handler = [](HWND, UINT msg, WPARAM, LPARAM l) {
        if (msg == WM_SIZING)
            reinterpret_cast<RECT*>(l)->bottom = 300; // keeps a height of its own
        return false;
    };
    UserBeginDrag(window.hwnd, SC_SIZE + WMSZ_BOTTOMRIGHT);
    UserDragStep(window.hwnd, {100, 50, 640, 480});
    UserEndDrag(window.hwnd);
    // The step asked for a bottom of 480, but the procedure's 300 wins; the right edge of 640 is
    // taken as proposed.
    EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{100, 50, 640, 300}));
}

TEST(UserInput, SomeWindowsCannotBeDragged) {
    UserWindow maximised;
    ShowWindow(maximised.hwnd, SW_MAXIMIZE);
    EXPECT_FALSE(UserBeginDrag(maximised.hwnd, SC_SIZE + WMSZ_LEFT));
    EXPECT_FALSE(UserBeginDrag(maximised.hwnd, SC_MOVE));

    UserWindow fixed(WS_CAPTION); // a border that cannot be sized, but a caption to move by
    EXPECT_FALSE(UserBeginDrag(fixed.hwnd, SC_SIZE + WMSZ_LEFT));
    EXPECT_TRUE(UserBeginDrag(fixed.hwnd, SC_MOVE));
    UserEndDrag(fixed.hwnd);

    UserWindow refusing;
    // Taking over WM_SYSCOMMAND keeps the default handling from opening the size loop, so neither
    // WM_ENTERSIZEMOVE nor a change of bounds follows.
    refusing.handler = [](HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_SYSCOMMAND; };
    EXPECT_FALSE(UserDraggedTo(refusing.hwnd, {0, 0, 300, 200}));
    // All four edges differ from {100, 50, 500, 350} and the size changes from 400x300 to 300x200,
    // so this is a sizing and not a move. With both sides of each axis changed, left and top
    // decide the edge.
    EXPECT_EQ(refusing.Take(), (std::vector<Msg>{{WM_SYSCOMMAND, SC_SIZE + WMSZ_TOPLEFT}}));
    EXPECT_EQ(GetWindowBounds(refusing.hwnd), (RECT{100, 50, 500, 350}));
}

TEST(UserInput, ABurstOfNewBoundsIsOneDragWhoseEdgeIsTheOneThatMoved) {
    struct Case {
        const char* what;
        RECT to;
        WPARAM command;
    };
    // Each case starts from {100, 50, 500, 350}. "right" changes one edge, 500 to 510; "moved"
    // shifts every edge by 20 and keeps 400x300, which makes it SC_MOVE.
    const Case cases[] = {
        {"left", {90, 50, 500, 350}, SC_SIZE + WMSZ_LEFT},
        {"right", {100, 50, 510, 350}, SC_SIZE + WMSZ_RIGHT},
        {"top", {100, 40, 500, 350}, SC_SIZE + WMSZ_TOP},
        {"bottom", {100, 50, 500, 360}, SC_SIZE + WMSZ_BOTTOM},
        {"top-left", {90, 40, 500, 350}, SC_SIZE + WMSZ_TOPLEFT},
        {"top-right", {100, 40, 510, 350}, SC_SIZE + WMSZ_TOPRIGHT},
        {"bottom-left", {90, 50, 500, 360}, SC_SIZE + WMSZ_BOTTOMLEFT},
        {"bottom-right", {100, 50, 510, 360}, SC_SIZE + WMSZ_BOTTOMRIGHT},
        {"moved", {120, 70, 520, 370}, SC_MOVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserWindow window;
        // Opens the drag and makes its first step in one call; UserBeginDrag is not needed before
        // it.
        ASSERT_TRUE(UserDraggedTo(window.hwnd, c.to));
        std::vector<Msg> log = window.Take();
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[0], (Msg{WM_SYSCOMMAND, c.command}));
        EXPECT_EQ(log[1], Msg{WM_ENTERSIZEMOVE});
        EXPECT_EQ(log[2].msg, c.command == SC_MOVE ? WM_MOVING : WM_SIZING);
        EXPECT_EQ(GetWindowBounds(window.hwnd), c.to);

        // The next report of the burst only steps.
        const RECT further{c.to.left - 5, c.to.top, c.to.right, c.to.bottom};
        // The command that opened the drag decides the message, not the new bounds. After "moved"
        // the left edge goes from 120 to 115, so the width grows from 400 to 405, yet the step
        // still sends WM_MOVING.
        ASSERT_TRUE(UserDraggedTo(window.hwnd, further));
        log = window.Take();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0].msg, c.command == SC_MOVE ? WM_MOVING : WM_SIZING);
        UserEndDrag(window.hwnd);
        EXPECT_EQ(window.Take(), std::vector<Msg>{{WM_EXITSIZEMOVE}});
    }
}

TEST(UserInput, DisplayChangeTakesTheScreenAndTellsEveryTopLevelWindow) {
    const ScreenMetrics saved = GetScreenMetrics();
    UserWindow first;
    UserWindow second;
    // Has a parent and so is not top-level; its log must stay empty.
    UserWindow child(WS_CHILD, {0, 0, 10, 10}, first.hwnd);
    LPARAM size = 0;
    first.handler = [&](HWND, UINT msg, WPARAM, LPARAM l) {
        if (msg == WM_DISPLAYCHANGE)
            size = l;
        return false;
    };
    ScreenMetrics screen;
    screen.screenWidth = 1920;
    screen.screenHeight = 1080;
    screen.workArea = {0, 0, 1920, 1040};
    first.Take(); // showing the second window deactivated the first
    UserDisplayChange(screen);
    // The wParam of WM_DISPLAYCHANGE is the colour depth in bits per pixel.
    EXPECT_EQ(first.Take(), (std::vector<Msg>{{WM_DISPLAYCHANGE, 24}}));
    EXPECT_EQ(second.Take(), (std::vector<Msg>{{WM_DISPLAYCHANGE, 24}}));
    EXPECT_TRUE(child.Take().empty());
    // Width in the low word, height in the high word.
    EXPECT_EQ(size, MAKELPARAM(1920, 1080));
    // A maximised window reaches 8 pixels past the work area on each side: 1920 + 16 = 1936 and
    // 1040 + 16 = 1056.
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), 1936);
    EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), 1056);
    // The checks above are EXPECTs, which do not leave the test on failure, so the saved metrics
    // are put back either way.
    SetScreenMetrics(saved);
}

TEST(UserInput, ATitleBarCommandEndsAnOpenDragFirst) {
    struct Case {
        const char* what;
        void (*command)(HWND);
        WPARAM code;
    };
    const Case cases[] = {{"maximise", UserMaximize, SC_MAXIMIZE},
                          {"minimise", UserMinimize, SC_MINIMIZE},
                          {"restore", UserRestore, SC_RESTORE},
                          {"close", UserClose, SC_CLOSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserWindow window;
        ASSERT_TRUE(UserDraggedTo(window.hwnd, {100, 50, 600, 350}));
        window.Take();
        c.command(window.hwnd);
        const std::vector<Msg> log = window.Take();
        ASSERT_GE(log.size(), 2u);
        // The drag is closed before the command is sent, so the procedure never sees a state
        // change inside an open size loop.
        EXPECT_EQ(log[0], Msg{WM_EXITSIZEMOVE});
        EXPECT_EQ(log[1], (Msg{WM_SYSCOMMAND, c.code}));
        // In the close case the window no longer exists, and the answer must still be 0.
        EXPECT_EQ(UserDragCommand(window.hwnd), 0u);
        // The bounds to come back to are the dragged ones, with the right edge at 600, not those
        // the window was created with.
        if (c.code == SC_MAXIMIZE) {
            UserRestore(window.hwnd);
            EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{100, 50, 600, 350}));
        }
    }
}

TEST(UserInput, AWindowManagersMaximiseIsTakenWithItsRectangle) {
    UserWindow window;
    const RECT given{0, 19, 1280, 800};
    UserMaximizedTo(window.hwnd, given);
    // The window sees the same messages as for a click on its own maximise button; only the
    // resulting rectangle differs.
    EXPECT_EQ(window.Take(), kMaximizeSequence);
    EXPECT_TRUE(IsZoomed(window.hwnd));
    EXPECT_EQ(GetWindowBounds(window.hwnd), given);

    // The window manager moves the maximised window (another screen, a panel that appeared).
    const RECT moved{0, 0, 1280, 760};
    // Already maximised, so there is no system command and no WM_GETMINMAXINFO. The top goes from
    // 19 to 0 and the height from 781 to 760, hence both WM_MOVE and WM_SIZE.
    UserMaximizedTo(window.hwnd, moved);
    EXPECT_EQ(
        window.Take(),
        (std::vector<Msg>{
            {WM_WINDOWPOSCHANGING}, {WM_WINDOWPOSCHANGED}, {WM_MOVE}, {WM_SIZE, SIZE_MAXIMIZED}}));
    EXPECT_EQ(GetWindowBounds(window.hwnd), moved);

    UserRestore(window.hwnd);
    EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{100, 50, 500, 350}));
    // What the window manager gave is forgotten once the window left the maximised state.
    ShowWindow(window.hwnd, SW_MAXIMIZE);
    // The standard maximised rectangle, 8 pixels beyond a work area of 1680 by 905 on each side.
    // It relies on other tests having put the screen metrics back.
    EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{-8, -8, 1688, 913}));
}

TEST(UserInput, AWindowManagersMaximiseThatTheWindowRefusesLeavesNothingBehind) {
    UserWindow window;
    window.handler = [](HWND, UINT msg, WPARAM w, LPARAM) {
        // The low four bits of a system command may carry extra data, so they are masked off
        // before comparing.
        return msg == WM_SYSCOMMAND && (w & 0xFFF0) == SC_MAXIMIZE;
    };
    UserMaximizedTo(window.hwnd, {0, 19, 1280, 800});
    EXPECT_FALSE(IsZoomed(window.hwnd));
    EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{100, 50, 500, 350}));
    window.handler = nullptr;
    ShowWindow(window.hwnd, SW_MAXIMIZE);
    // Had the refused rectangle been kept, this later maximise would come out as {0, 19, 1280,
    // 800}.
    EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{-8, -8, 1688, 913}));
}

TEST(UserInput, AScreenChangeFitsAMaximisedWindowBeforeItIsAnnounced) {
    const ScreenMetrics saved = GetScreenMetrics();
    UserWindow window;
    UserMaximize(window.hwnd);
    window.Take();
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{640, 480}, Case{1024, 768}, Case{1920, 1080}, Case{3840, 2160}}) {
        SCOPED_TRACE(c.width);
        ScreenMetrics screen;
        screen.screenWidth = c.width;
        screen.screenHeight = c.height;
        screen.workArea = {0, 0, c.width, c.height - 40};
        UserDisplayChange(screen);
        // WM_DISPLAYCHANGE comes last, so a program that asks for its bounds while handling it
        // gets the new ones. The top left corner stays at (-8, -8), hence no WM_MOVE.
        EXPECT_EQ(window.Take(), (std::vector<Msg>{{WM_GETMINMAXINFO},
                                                   {WM_WINDOWPOSCHANGING},
                                                   {WM_WINDOWPOSCHANGED},
                                                   {WM_SIZE, SIZE_MAXIMIZED},
                                                   {WM_DISPLAYCHANGE, 24}}));
        EXPECT_TRUE(IsZoomed(window.hwnd));
        // The work area ends 40 above the screen's bottom and the window 8 below that, so height -
        // 40 + 8. For 640x480 this gives {-8, -8, 648, 448}.
        EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{-8, -8, c.width + 8, c.height - 32}));
    }
    // The restore bounds are the program's to change; the window system keeps them.
    UserRestore(window.hwnd);
    EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{100, 50, 500, 350}));
    SetScreenMetrics(saved);
}

TEST(UserInput, AScreenWithoutAreaIsIgnored) {
    const ScreenMetrics saved = GetScreenMetrics();
    UserWindow window;
    struct Case {
        const char* what;
        int width, height;
        RECT workArea;
    };
    // The last case has a proper screen size and fails on its work area alone, which shows that
    // Usable() looks at both.
    const Case cases[] = {{"no output", 0, 0, {}},
                          {"no width", 0, 1080, {0, 0, 0, 1040}},
                          {"no height", 1920, 0, {0, 0, 1920, 0}},
                          {"no work area", 1920, 1080, {0, 0, 1920, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenMetrics screen;
        screen.screenWidth = c.width;
        screen.screenHeight = c.height;
        screen.workArea = c.workArea;
        EXPECT_FALSE(screen.Usable());
        UserDisplayChange(screen);
        EXPECT_TRUE(window.Take().empty());
        // The previous metrics stay in force; an ignored change leaves neither messages nor new
        // sizes behind.
        EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), saved.MaximizedWidth());
        EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), saved.MaximizedHeight());
    }
    SetScreenMetrics(saved);
}

TEST(UserInput, KeysCarryTheirModifiers) {
    UserWindow window;
    bool shiftHeld = false;
    window.handler = [&](HWND, UINT msg, WPARAM, LPARAM) {
        // The key state is read while the message is being handled, as a program would do it. A
        // held key sets the top bit, which makes the value negative.
        if (msg == WM_KEYUP)
            shiftHeld = GetKeyState(VK_SHIFT) < 0;
        return false;
    };
    UserKeyDown(window.hwnd, VK_RETURN, {.shift = true});
    UserKeyUp(window.hwnd, VK_RETURN, {.shift = true});
    EXPECT_EQ(window.Take(), (std::vector<Msg>{{WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}}));
    EXPECT_TRUE(shiftHeld);
    // Without modifiers given, shift counts as released; the state of the previous key must not
    // linger.
    UserKeyUp(window.hwnd, 'A');
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
}

TEST(UserInput, MouseAndButtons) {
    UserWindow window;
    UserWindow button(WS_CHILD | WS_VISIBLE, {10, 10, 35, 35}, window.hwnd);
    UserMouseMove(window.hwnd, {5, 6});
    UserMouseDown(window.hwnd, {5, 6});
    // The released button is no longer in the wParam of its own WM_LBUTTONUP, so only MK_CONTROL
    // is left.
    UserMouseUp(window.hwnd, {5, 6}, false, {.control = true});
    // WM_SETCURSOR carries the window under the pointer in its wParam.
    const auto over = static_cast<WPARAM>(window.hwnd);
    EXPECT_EQ(window.Take(), (std::vector<Msg>{{WM_SETCURSOR, over},
                                               {WM_MOUSEMOVE, 0},
                                               {WM_LBUTTONDOWN, MK_LBUTTON},
                                               {WM_LBUTTONUP, MK_CONTROL}}));
    UserClickButton(button.hwnd);
    EXPECT_EQ(button.Take(), std::vector<Msg>{{BM_CLICK}});
}

TEST(UserInput, APointerMoveOverAChildLetsItsParentSetTheCursor) {
    UserWindow window;
    UserWindow child(WS_CHILD | WS_VISIBLE, {10, 10, 50, 34}, window.hwnd);
    LPARAM parentSaw = 0;
    window.handler = [&](HWND, UINT msg, WPARAM, LPARAM l) {
        if (msg == WM_SETCURSOR)
            parentSaw = l;
        return false;
    };
    // The default handling of WM_SETCURSOR offers it to the parent, with wParam still naming the
    // child. The WM_MOUSEMOVE stays with the child.
    UserMouseMove(child.hwnd, {3, 4});
    const auto over = static_cast<WPARAM>(child.hwnd);
    EXPECT_EQ(child.Take(), (std::vector<Msg>{{WM_SETCURSOR, over}, {WM_MOUSEMOVE, 0}}));
    EXPECT_EQ(window.Take(), (std::vector<Msg>{{WM_SETCURSOR, over}}));
    // The low word is the hit-test result, the high word the mouse message that caused the
    // request.
    EXPECT_EQ(parentSaw, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));

    // A child that sets the cursor itself keeps it from its parent.
    child.handler = [](HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_SETCURSOR; };
    UserMouseMove(child.hwnd, {3, 4});
    EXPECT_TRUE(window.Take().empty());
}

TEST(UserInput, TypingIntoAnEditTellsItsParent) {
    UserWindow window;
    UserWindow edit(WS_CHILD | WS_VISIBLE, {10, 10, 50, 34}, window.hwnd);
    UserEditText(edit.hwnd, "50");
    EXPECT_EQ(GetWindowText(edit.hwnd), "50");
    // The notification code sits in the high word. The low word is the control's id, which is 0
    // because UserWindow sets none.
    EXPECT_EQ(window.Take(), (std::vector<Msg>{{WM_COMMAND, MAKEWPARAM(0, EN_CHANGE)}}));
    // The same text again is no change, so the parent is not told a second time.
    UserEditText(edit.hwnd, "50");
    EXPECT_TRUE(window.Take().empty());
}

TEST(UserInput, SwitchingAwayAndBack) {
    UserWindow window;
    UserWindow edit(WS_CHILD | WS_VISIBLE, {10, 10, 50, 34}, window.hwnd);
    UserFocus(edit.hwnd);
    EXPECT_EQ(GetFocus(), edit.hwnd);
    window.Take();
    edit.Take();

    UserDeactivate(window.hwnd);
    // Activation belongs to the top-level window and focus to the child, so each gets its own half
    // of the change.
    EXPECT_EQ(window.Take(), (std::vector<Msg>{{WM_ACTIVATE, WA_INACTIVE}}));
    EXPECT_EQ(edit.Take(), std::vector<Msg>{{WM_KILLFOCUS}});
    EXPECT_EQ(GetActiveWindow(), 0u);

    UserActivate(window.hwnd, true);
    // The flag turns WA_ACTIVE into WA_CLICKACTIVE. By default the focus goes to the window
    // itself, not back to the edit that had it before.
    EXPECT_EQ(window.Take(), (std::vector<Msg>{{WM_ACTIVATE, WA_CLICKACTIVE}, {WM_SETFOCUS}}));
    EXPECT_EQ(GetActiveWindow(), window.hwnd);
}

} // namespace
