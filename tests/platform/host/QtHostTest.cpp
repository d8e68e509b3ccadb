/*
 * Checks the Qt host in both directions: calls to the window system must show in the Qt widgets,
 * and events or changes applied to the widgets must come back as window state and messages. A
 * typical test shows a TestWindow, empties its record with Take(), acts, and compares the next
 * Take() with the expected messages; without the first Take() the messages of showing would be
 * mixed in. What arrives through the event loop needs Process() or ShowSettled() before it is
 * checked. Expected widget geometry is the outer bounds less the frame: 16 pixels in width and 38
 * in height.
 */
#include "MessageSequence.h"
#include "QtHostFixture.h"

#include "platform/host/qt/QtScreen.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/UserInput.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace win;
using namespace std::chrono_literals;

namespace {

// Must equal the default bounds of TestWindow, since tests that pass no bounds compare against
// this. The outer size is 788 by 361, which leaves a client area of 772 by 323 at (414, 194).
constexpr RECT kDesignBounds{406, 164, 406 + 788, 164 + 361};

TEST_F(QtHostTest, ATopLevelWindowIsATopLevelWidgetOverItsClientArea) {
    auto window = std::make_unique<TestWindow>(kSizeable);
    SetWindowText(window->hwnd, "Quintemar-Rechner V.1.0");
    QWidget* widget = WidgetOf(window->hwnd);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isWindow());
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(widget->windowTitle(), QString("Quintemar-Rechner V.1.0"));

    ShowWindow(window->hwnd, SW_SHOWNORMAL);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->geometry(), QRect(414, 194, 772, 323)); // inside the 8 + 22 pixel frame

    MoveWindow(window->hwnd, 100, 50, 400, 300);
    // The client area starts 8 pixels right of and 30 below the outer corner, so (100, 50) gives
    // (108, 80); 400 - 16 = 384 and 300 - 38 = 262.
    EXPECT_EQ(widget->geometry(), QRect(108, 80, 384, 262));
    ShowWindow(window->hwnd, SW_HIDE);
    EXPECT_FALSE(widget->isVisible());

    // The handle is copied because the TestWindow that holds it is destroyed on the next line, and
    // its destructor is what destroys the window.
    const HWND hwnd = window->hwnd;
    window.reset();
    EXPECT_EQ(WidgetOf(hwnd), nullptr);
    Process(10ms);
}

TEST_F(QtHostTest, EditAndButtonWindowsAreNativeControls) {
    // The form is declared before its children, so that the children, destroyed in reverse order,
    // go before their parent.
    TestWindow form(kSizeable);
    TestWindow edit(WS_CHILD | WS_VISIBLE, {407, 88, 447, 112}, form.hwnd, "EDIT");
    TestWindow button(WS_CHILD | WS_VISIBLE, {637, 172, 662, 197}, form.hwnd, "BUTTON");
    TestWindow plain(WS_CHILD, {0, 0, 10, 10}, form.hwnd);
    // qobject_cast gives null for a widget of another class, so the null checks below also prove
    // which kind of control was made.
    auto* lineEdit = qobject_cast<QLineEdit*>(WidgetOf(edit.hwnd));
    auto* toolButton = qobject_cast<QToolButton*>(WidgetOf(button.hwnd));
    ASSERT_NE(lineEdit, nullptr);
    ASSERT_NE(toolButton, nullptr);
    ASSERT_NE(WidgetOf(plain.hwnd), nullptr);
    EXPECT_EQ(lineEdit->parentWidget(), WidgetOf(form.hwnd));
    EXPECT_EQ(lineEdit->geometry(), QRect(407, 88, 40, 24));
    // isHidden() asks about the widget's own state. isVisible() would be false for every child
    // here, because the form itself has not been shown.
    EXPECT_TRUE(WidgetOf(plain.hwnd)->isHidden());

    SetWindowText(edit.hwnd, "50");
    EXPECT_EQ(lineEdit->text(), QString("50"));
    EnableWindow(edit.hwnd, false);
    EXPECT_FALSE(lineEdit->isEnabled());

    SetWindowImage(button.hwnd, PixelBuffer(18, 18, OpaquePixel(0, 128, 0)));
    EXPECT_EQ(toolButton->iconSize(), QSize(18, 18));
    EXPECT_FALSE(toolButton->icon().isNull());
    // The 18 pixel image leaves the button at the size its window was given: 662 - 637 = 25 and
    // 197 - 172 = 25.
    EXPECT_EQ(toolButton->geometry(), QRect(637, 172, 25, 25));
}

// Each font a widget is given costs a font engine, and a form sets its fields' fonts more than
// once before its first frame: the widget gets the last one when its window can be seen.
TEST_F(QtHostTest, AFieldGetsItsFontWhenItsWindowCanBeSeen) {
    TestWindow form(kSizeable);
    TestWindow edit(WS_CHILD | WS_VISIBLE, {407, 88, 447, 112}, form.hwnd, "EDIT");
    // The panel has no WS_VISIBLE, so the field inside it stays unseen even after the form is
    // shown, although the field's own style says visible.
    TestWindow panel(WS_CHILD, {0, 0, 200, 100}, form.hwnd);
    TestWindow inner(WS_CHILD | WS_VISIBLE, {10, 10, 60, 34}, panel.hwnd, "EDIT");
    auto* lineEdit = qobject_cast<QLineEdit*>(WidgetOf(edit.hwnd));
    auto* innerEdit = qobject_cast<QLineEdit*>(WidgetOf(inner.hwnd));
    ASSERT_NE(lineEdit, nullptr);
    ASSERT_NE(innerEdit, nullptr);
    const int initial = lineEdit->font().pixelSize();
    LogFont font;
    // Two fonts are set in turn so that the test can tell the last from the first: 13 pixels must
    // arrive later, not 16.
    for (const int height : {-16, -13}) {
        font.height = height;
        SetWindowFont(edit.hwnd, font);
        SetWindowFont(inner.hwnd, font);
    }
    EXPECT_EQ(lineEdit->font().pixelSize(), initial);

    ShowWindow(form.hwnd, SW_SHOWNORMAL);
    EXPECT_EQ(lineEdit->font().pixelSize(), 13);
    EXPECT_EQ(lineEdit->font().family(), QString::fromStdString(host_->FontFamily(font.faceName)));
    EXPECT_EQ(innerEdit->font().pixelSize(), initial); // its panel is still hidden
    // With the window already visible nothing is put off: the new font is on the widget as soon as
    // SetWindowFont returns.
    font.height = -11;
    SetWindowFont(edit.hwnd, font);
    EXPECT_EQ(lineEdit->font().pixelSize(), 11);

    // Showing the panel is enough to hand over the font that was held back; the program does not
    // set it again.
    ShowWindow(panel.hwnd, SW_SHOW);
    EXPECT_EQ(innerEdit->font().pixelSize(), 13);
}

TEST_F(QtHostTest, FontsAreSubstitutedByAnOutlineFamilyAtTheirPixelHeights) {
    const std::string family = host_->FontFamily("MS Sans Serif");
    EXPECT_FALSE(family.empty());
    EXPECT_NE(family, "MS Sans Serif");
    LogFont font;
    font.height = -11;
    const QFont qfont = host_->Font(font);
    // QFontInfo reports the family Qt really uses, where QFont would only repeat the one asked
    // for. Equality shows that the substitute exists and is not itself replaced.
    EXPECT_EQ(QFontInfo(qfont).family(), QString::fromStdString(family));
    EXPECT_EQ(qfont.pixelSize(), 11);
    const QFontMetrics metrics(qfont);
    EXPECT_EQ(host_->TextExtent(font, "Quintemar"),
              (SIZE{metrics.horizontalAdvance("Quintemar"), metrics.height()}));

    // A negative height is the pixel size itself (-11 gives 11), while a positive one covers the
    // whole line, so the pixel size has to be found from the metrics. One pixel of tolerance
    // allows for rounding.
    font.height = 20; // a cell height: ascent and descent add up to it
    EXPECT_NEAR(QFontMetrics(host_->Font(font)).height(), 20, 1);
    font.weight = FW_BOLD;
    EXPECT_TRUE(host_->Font(font).bold());
}

TEST_F(QtHostTest, AMeasuredTextKeepsTheExtentOfItsOwnFont) {
    // Measures with Qt directly and not through TextExtent, so that a wrong remembered extent
    // cannot agree with itself.
    const auto qtExtent = [this](const LogFont& font, const char* text) {
        const QFontMetrics metrics(host_->Font(font));
        return SIZE{metrics.horizontalAdvance(text), metrics.height()};
    };
    // Each of the other fonts differs from the first in one property: height, weight, slant or
    // face. A lookup that ignored one of them would answer with the first font's extent.
    std::vector<LogFont> fonts(5);
    fonts[0].height = -11;
    fonts[1].height = -16;
    fonts[2].height = -11;
    fonts[2].weight = FW_BOLD;
    fonts[3].height = -11;
    fonts[3].italic = true;
    fonts[4].height = -11;
    fonts[4].faceName = "DejaVu Serif";
    // Twice over, and after more texts than are kept: each answer is its own font's and text's.
    for (int round = 0; round < 2; ++round) {
        for (const LogFont& font : fonts) {
            for (const char* text : {"Quintemar", "Quintemar in Grad"})
                EXPECT_EQ(host_->TextExtent(font, text), qtExtent(font, text))
                    << font.faceName << " " << font.height << " " << text;
        }
        // These 1500 different texts come between the two rounds, so the second round asks again
        // for extents that may have been dropped in the meantime.
        for (int i = 0; i < 1500; ++i)
            host_->TextExtent(fonts[0], std::to_string(i));
    }
}

TEST_F(QtHostTest, TypingIntoAnEditChangesItsTextAndReleasingEnterSendsTheKeyUp) {
    TestWindow form(kSizeable);
    TestWindow edit(WS_CHILD | WS_VISIBLE, {407, 88, 447, 112}, form.hwnd, "EDIT");
    ShowWindow(form.hwnd, SW_SHOWNORMAL);
    SetWindowText(edit.hwnd, "50");
    SetFocus(edit.hwnd);
    QWidget* lineEdit = WidgetOf(edit.hwnd);
    // Both records are emptied only after the text and the focus are set, because the lists below
    // must hold nothing but the results of the keys.
    form.Take();
    edit.Take();

    // A text set by the program leaves the caret at its start; the user goes to the end first.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    // sendEvent delivers before it returns, so the effects can be checked without running the
    // event loop.
    QCoreApplication::sendEvent(lineEdit, &end);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    QCoreApplication::sendEvent(lineEdit, &press);
    EXPECT_EQ(GetWindowText(edit.hwnd), "507");
    // One notification for three characters' worth of text: moving the caret with End changes
    // nothing, and only the 7 does.
    EXPECT_EQ(form.Take(), (std::vector<Received>{{WM_COMMAND, MAKEWPARAM(0, EN_CHANGE)}}));

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
    // The last argument marks this release as auto-repeat. It must not give a WM_KEYUP, or a
    // handler that acts on the release of Enter would run repeatedly while the key is held.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Return, Qt::ShiftModifier, QString(), true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::ShiftModifier);
    bool shiftHeld = false;
    QCoreApplication::sendEvent(lineEdit, &enter);
    QCoreApplication::sendEvent(lineEdit, &repeated); // a held key repeats its press only
    QCoreApplication::sendEvent(lineEdit, &release);
    // A negative key state means the key is down. No Shift key event was sent, so the state can
    // only come from the modifiers carried by the Enter events.
    shiftHeld = GetKeyState(VK_SHIFT) < 0;
    // The End and 7 keys have no WM_KEYUP because the test never releases them. Of the two
    // releases of Enter only the real one is listed.
    EXPECT_EQ(edit.Take(), (std::vector<Received>{{WM_KEYDOWN, VK_END},
                                                  {WM_KEYDOWN, '7'},
                                                  {WM_KEYDOWN, VK_RETURN},
                                                  {WM_KEYUP, VK_RETURN}}));
    EXPECT_TRUE(shiftHeld);
    EXPECT_TRUE(form.Take().empty()); // the key went to the edit only
    // The modifier state belongs to the window system and TearDown does not reset it, so Shift
    // would otherwise still be held in later tests.
    SetModifierKeys(false, false, false);
}

TEST_F(QtHostTest, AClickOnAButtonIsBmClick) {
    TestWindow form(kSizeable);
    TestWindow button(WS_CHILD | WS_VISIBLE, {10, 10, 35, 35}, form.hwnd, "BUTTON");
    ShowWindow(form.hwnd, SW_SHOWNORMAL);
    button.Take();
    qobject_cast<QToolButton*>(WidgetOf(button.hwnd))->click();
    EXPECT_EQ(button.Take(), (std::vector<Received>{{BM_CLICK, 0}}));
}

TEST_F(QtHostTest, TheFocusFollowsTheWindowSystemAndTheUsersChoice) {
    TestWindow form(kSizeable);
    TestWindow first(WS_CHILD | WS_VISIBLE, {10, 10, 50, 34}, form.hwnd, "EDIT");
    TestWindow second(WS_CHILD | WS_VISIBLE, {10, 40, 50, 64}, form.hwnd, "EDIT");
    ShowWindow(form.hwnd, SW_SHOWNORMAL);
    // QApplication::focusWidget() looks at the active window only, so the platform gets time to
    // activate the form before the focus is checked.
    Process(20ms);
    QWidget* window = WidgetOf(form.hwnd);

    SetFocus(second.hwnd);
    EXPECT_EQ(window->focusWidget(), WidgetOf(second.hwnd));
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(second.hwnd));

    first.Take();
    WidgetOf(first.hwnd)->setFocus(Qt::MouseFocusReason); // as a click into the field
    EXPECT_EQ(GetFocus(), first.hwnd);
    // The wParam of WM_SETFOCUS is the window that lost the focus, which shows that the window
    // system knew about the second field until the user's click.
    EXPECT_EQ(first.Take(), (std::vector<Received>{{WM_SETFOCUS, second.hwnd}}));
}

// What a user's border drag causes, on either host: the messages of the drag.
std::vector<Received> DragMessages(const RECT& to) {
    const RECT from = kDesignBounds;
    // The dragged corner is derived from the target: a changed left edge means the bottom left
    // corner, otherwise the bottom right one. The top edge is not compared, so a target must keep
    // it.
    const WPARAM edge = to.left != from.left ? WMSZ_BOTTOMLEFT : WMSZ_BOTTOMRIGHT;
    std::vector<Received> expected{
        {WM_SYSCOMMAND, SC_SIZE + edge}, {WM_ENTERSIZEMOVE, 0}, {WM_SIZING, edge},
        {WM_WINDOWPOSCHANGING, 0},       {WM_GETMINMAXINFO, 0}, {WM_WINDOWPOSCHANGED, 0}};
    // A drag moves the window only when its left edge changes. For a target of {406, 164, 1244,
    // 545} the origin stays and WM_SIZE follows WM_WINDOWPOSCHANGED directly.
    if (to.left != from.left)
        expected.push_back({WM_MOVE, 0});
    expected.push_back({WM_SIZE, SIZE_RESTORED});
    expected.push_back({WM_EXITSIZEMOVE, 0});
    return expected;
}

TEST_F(QtHostTest, AUsersResizeIsADragThatEndsWhenTheBurstSettles) {
    TestWindow window(kSizeable);
    ShowSettled(window.hwnd);
    window.Take();
    QWidget* widget = WidgetOf(window.hwnd);

    // The window manager resized the widget: 50 wider and 20 higher.
    widget->resize(widget->width() + 50, widget->height() + 20);
    // The frame is constant, so the outer window grows by as much as the widget: 788 + 50 = 838
    // and 361 + 20 = 381.
    const RECT resized{406, 164, 406 + 838, 164 + 381};
    EXPECT_EQ(GetWindowBounds(window.hwnd), resized);
    // The drag is still open here: a single resize cannot tell whether more will follow, so it
    // ends only after the settle time, which the 100 ms below exceeds.
    EXPECT_EQ(UserDragCommand(window.hwnd), SC_SIZE + WMSZ_BOTTOMRIGHT);
    Process(100ms);
    EXPECT_EQ(UserDragCommand(window.hwnd), 0u);
    // The host may ask for the tracking limits after the step and after the end.
    std::vector<Expected> withQueries;
    // Builds the expected list from DragMessages with an optional query after the two places where
    // one may occur. A plain comparison would fail whenever the host happened to ask.
    for (const Received& r : DragMessages(resized)) {
        withQueries.push_back({r.msg, r.wParam});
        if (r.msg == WM_SIZE || r.msg == WM_EXITSIZEMOVE)
            withQueries.push_back(Optional(WM_GETMINMAXINFO));
    }
    EXPECT_TRUE(MatchesSequence(window.Take(), withQueries));

    // The same drag reported straight to the window system, as the headless host does.
    TestWindow other(kSizeable);
    ShowWindow(other.hwnd, SW_SHOWNORMAL);
    other.Take();
    UserDraggedTo(other.hwnd, resized);
    UserEndDrag(other.hwnd);
    // An exact comparison is possible here because the event loop does not run between the drag
    // and the Take().
    EXPECT_EQ(other.Take(), DragMessages(resized));
}

TEST_F(QtHostTest, AResizeRightAfterTheWindowWasShownIsTheUsers) {
    // Showing a window has no echo on a bare display: a resize that comes at once (a program
    // that arranges windows, a user on a slow machine) is not undone when the showing settled.
    TestWindow window(kSizeable);
    ShowWindow(window.hwnd, SW_SHOWNORMAL);
    QWidget* widget = WidgetOf(window.hwnd);
    widget->resize(widget->width() + 50, widget->height() + 20);
    // Waits past the 30 ms settle time before checking, since the point is that the end of the
    // showing does not put the old size back.
    Process(100ms);
    EXPECT_EQ(GetWindowBounds(window.hwnd), (RECT{406, 164, 406 + 838, 164 + 381}));
    EXPECT_EQ(widget->size(), QSize(772 + 50, 323 + 20));
    EXPECT_EQ(UserDragCommand(window.hwnd), 0u);
}

TEST_F(QtHostTest, TheWindowSystemsAnswerToADragIsWhatTheWidgetShows) {
    // Returning false after filling in the limits lets the default procedure run as well, as a
    // program's handler would.
    TestWindow limited(kSizeable, kDesignBounds, 0, {}, [](HWND, UINT msg, WPARAM, LPARAM l) {
        if (msg == WM_GETMINMAXINFO)
            reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {700, 300};
        return false;
    });
    ShowSettled(limited.hwnd);
    QWidget* widget = WidgetOf(limited.hwnd);
    widget->resize(200, 100);
    // A client area of 200 by 100 means an outer 216 by 138, which is below the minimum. The
    // window stops at 700 by 300, so its edges are 406 + 700 = 1106 and 164 + 300 = 464.
    EXPECT_EQ(GetWindowBounds(limited.hwnd), (RECT{406, 164, 1106, 464}));
    EXPECT_EQ(widget->size(), QSize(700 - 16, 300 - 38));
    Process(80ms);

    // Handling WM_SYSCOMMAND keeps it from the default procedure, so the drag never begins: the
    // bounds stay, and the widget is put back to match them.
    TestWindow refusing(kSizeable, kDesignBounds, 0, {},
                        [](HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_SYSCOMMAND; });
    ShowSettled(refusing.hwnd);
    QWidget* stubborn = WidgetOf(refusing.hwnd);
    stubborn->resize(300, 200);
    EXPECT_EQ(GetWindowBounds(refusing.hwnd), kDesignBounds);
    EXPECT_EQ(stubborn->geometry(), QRect(414, 194, 772, 323));
}

TEST_F(QtHostTest, TrackingLimitsBecomeTheWidgetsSizeLimits) {
    POINT minimum{700, 300};
    POINT maximum{1000, 600};
    bool nested = false;   // a WM_SIZE handler runs the event loop
    int queriesInside = 0; // limits queried while that WM_SIZE was being handled
    bool insideSize = false;
    // The handler captures by reference, so the test can change the limits and the nesting while
    // the window exists.
    TestWindow window(kSizeable, kDesignBounds, 0, {}, [&](HWND, UINT msg, WPARAM, LPARAM l) {
        if (msg == WM_GETMINMAXINFO) {
            auto* limits = reinterpret_cast<MINMAXINFO*>(l);
            limits->ptMinTrackSize = minimum;
            limits->ptMaxTrackSize = maximum;
            queriesInside += insideSize ? 1 : 0;
        }
        if (msg == WM_SIZE && nested) {
            insideSize = true;
            // Running the loop inside WM_SIZE gives the host a chance to ask for the limits at the
            // wrong moment; queriesInside would count it.
            host_->WaitForEvents(0ms);
            insideSize = false;
        }
        return false;
    });
    TestWindow hidden(kSizeable);
    ShowSettled(window.hwnd);
    QWidget* widget = WidgetOf(window.hwnd);
    EXPECT_EQ(widget->minimumSize(), QSize(700 - 16, 300 - 38)); // outer minus the frame
    EXPECT_EQ(widget->maximumSize(), QSize(1000 - 16, 600 - 38));
    EXPECT_TRUE(hidden.Take().empty()); // a hidden window is not asked

    // The limits change; a program's move makes the host ask again, outside any message.
    minimum = {750, 320};
    nested = true;
    MoveWindow(window.hwnd, 300, 100, 800, 400);
    EXPECT_EQ(queriesInside, 0);
    nested = false;
    Process(20ms);
    EXPECT_EQ(widget->minimumSize(), QSize(750 - 16, 320 - 38));

    // Limits that exclude the window system's own size leave that size alone.
    minimum = {900, 500};
    MoveWindow(window.hwnd, 310, 100, 800, 400);
    Process(20ms);
    EXPECT_EQ(widget->size(), QSize(800 - 16, 400 - 38));
    // The minimum of 900 by 500 is larger than the window, so the widget's minimum is lowered to
    // its actual 784 by 362. Otherwise Qt would enlarge the widget against the window system.
    EXPECT_EQ(widget->minimumSize(), widget->size());

    // A larger screen allows a larger window, which the window system gives it at once (as
    // at a display change): the widget takes it, beyond the limits it had.
    minimum = {136, 39};
    maximum = {2400, 1200};
    MoveWindow(window.hwnd, 10, 10, 2200, 1100);
    // Checked before the loop runs, while the widget would still be held to the earlier maximum of
    // 984 by 562. The size must get through at once, and the new limits follow with Process().
    EXPECT_EQ(widget->size(), QSize(2200 - 16, 1100 - 38));
    Process(20ms);
    EXPECT_EQ(widget->size(), QSize(2200 - 16, 1100 - 38));
    EXPECT_EQ(widget->maximumSize(), QSize(2400 - 16, 1200 - 38));
    // And a smaller one a smaller window.
    MoveWindow(window.hwnd, 10, 10, 400, 200);
    EXPECT_EQ(widget->size(), QSize(400 - 16, 200 - 38));
}

TEST_F(QtHostTest, MaximisingIsTheWindowSystemsOwnBounds) {
    TestWindow window(kSizeable);
    ShowSettled(window.hwnd);
    QWidget* widget = WidgetOf(window.hwnd);
    window.Take();

    // The user maximises through the window manager.
    widget->setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(IsZoomed(window.hwnd));
    const std::vector<Received> received = window.Take();
    ASSERT_FALSE(received.empty());
    // Only the first message is fixed: the user's request has to arrive as a system command, so
    // that a program can see it before the bounds change.
    EXPECT_EQ(received.front(), (Received{WM_SYSCOMMAND, SC_MAXIMIZE}));
    const ScreenMetrics& screen = GetScreenMetrics();
    // When maximised, the client area fills the width of the work area and loses only the caption
    // height at the top; the side borders take nothing from it.
    const QRect client(screen.workArea.left, screen.workArea.top + screen.captionHeight,
                       screen.workArea.Width(), screen.workArea.Height() - screen.captionHeight);
    EXPECT_EQ(widget->geometry(), client);
    EXPECT_TRUE(widget->windowState().testFlag(Qt::WindowMaximized));
    Process(80ms); // the platform's echo of the change
    EXPECT_TRUE(IsZoomed(window.hwnd));
    EXPECT_EQ(widget->geometry(), client);

    widget->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(IsZoomed(window.hwnd));
    EXPECT_EQ(GetWindowBounds(window.hwnd), kDesignBounds);
    Process(100ms); // what the platform does of its own after a state change is no drag
    EXPECT_EQ(GetWindowBounds(window.hwnd), kDesignBounds);
    EXPECT_EQ(widget->geometry(), QRect(414, 194, 772, 323));

    ShowWindow(window.hwnd, SW_MINIMIZE); // by program
    EXPECT_TRUE(widget->windowState().testFlag(Qt::WindowMinimized));
    ShowWindow(window.hwnd, SW_RESTORE);
    EXPECT_FALSE(widget->windowState().testFlag(Qt::WindowMinimized));
}

TEST_F(QtHostTest, ClosingTheWidgetAsksTheWindowToClose) {
    auto closing = std::make_unique<TestWindow>(kSizeable);
    const HWND hwnd = closing->hwnd;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    closing->Take();
    // The widget refuses the close event, so close() returns false even though the window is
    // destroyed during the call by the default handling of WM_CLOSE.
    EXPECT_FALSE(WidgetOf(hwnd)->close()); // the window system decides, and destroys it
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(WidgetOf(hwnd), nullptr);
    closing.reset();

    TestWindow staying(kSizeable, kDesignBounds, 0, {},
                       [](HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_CLOSE; });
    ShowWindow(staying.hwnd, SW_SHOWNORMAL);
    staying.Take();
    WidgetOf(staying.hwnd)->close();
    // Both messages are needed: the system command's default handling is what sends WM_CLOSE, and
    // the handler stops there, so the window stays.
    EXPECT_EQ(staying.Take(), (std::vector<Received>{{WM_SYSCOMMAND, SC_CLOSE}, {WM_CLOSE, 0}}));
    EXPECT_TRUE(WidgetOf(staying.hwnd)->isVisible());
    Process(10ms);
}

TEST_F(QtHostTest, TheWidgetShowsWhatTheWindowPainted) {
    TestWindow window(kSizeable, kDesignBounds, 0, {}, [](HWND h, UINT msg, WPARAM w, LPARAM) {
        if (msg == WM_ERASEBKGND) {
            // The fill covers exactly the 772 by 323 client area, so the corner pixels (0, 0) and
            // (771, 322) checked below show that nothing is shifted or cut off.
            FillRect(static_cast<HDC>(w), {0, 0, 772, 323}, RGB(255, 0, 0));
            return true;
        }
        if (msg == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            LogFont font;
            font.height = -19;
            SelectFont(dc, font);
            SetBkMode(dc, TRANSPARENT);
            TextOut(dc, 10, 10, "Ruderlänge");
            EndPaint(h, &ps);
            return true;
        }
        return false;
    });
    ShowWindow(window.hwnd, SW_SHOWNORMAL);
    Process(50ms);
    EXPECT_GT(host_->FramesShown(window.hwnd), 0);
    const QImage shown = WidgetOf(window.hwnd)->grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(771, 322), QColor(255, 0, 0));
    int dark = 0;
    // Counts dark pixels in a box of 120 by 24 around the text. The background has a red value of
    // 255 and the text 0, and the low threshold keeps the result independent of the exact glyph
    // shapes.
    for (int y = 10; y < 34; ++y) {
        for (int x = 10; x < 130; ++x)
            dark += shown.pixelColor(x, y).red() < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, 100); // the text, black on red

    // A later invalidation repaints it.
    const int frames = host_->FramesShown(window.hwnd);
    InvalidateRect(window.hwnd);
    Process(50ms);
    EXPECT_GT(host_->FramesShown(window.hwnd), frames);
}

TEST_F(QtHostTest, APaintMeetsEarlierInvalidationsButNotThoseRaisedWhilePainting) {
    int paints = 0;
    bool invalidateWhilePainting = false;
    TestWindow window(kSizeable, kDesignBounds, 0, {}, [&](HWND h, UINT msg, WPARAM, LPARAM) {
        if (msg != WM_PAINT)
            return false;
        ++paints;
        // The exchange clears the flag while reading it, so just one paint invalidates its own
        // window. If every paint did so, painting would never stop.
        if (std::exchange(invalidateWhilePainting, false))
            InvalidateRect(h);
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        EndPaint(h, &ps);
        return true;
    });
    InvalidateRect(window.hwnd); // met by the paint that showing the window does
    ShowWindow(window.hwnd, SW_SHOWNORMAL);
    Process(50ms);
    EXPECT_EQ(paints, 1);

    invalidateWhilePainting = true;
    InvalidateRect(window.hwnd);
    Process(50ms);
    // One paint from the showing, one for the invalidation above, and one for the invalidation
    // raised during that second paint, which must not be lost.
    EXPECT_EQ(paints, 3);
}

// The pointer moves over a widget, as the platform reports it.
void MovePointer(QWidget* widget, QPointF at) {
    // No button and no modifier is held, which is why the WM_MOUSEMOVE expected by the test has a
    // wParam of 0.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

TEST_F(QtHostTest, MouseMovesOverTheFormAreMouseMessages) {
    TestWindow window(kSizeable);
    ShowWindow(window.hwnd, SW_SHOWNORMAL);
    window.Take();
    MovePointer(WidgetOf(window.hwnd), QPointF(12, 34));
    const auto over = static_cast<WPARAM>(window.hwnd);
    EXPECT_EQ(window.Take(), (std::vector<Received>{{WM_SETCURSOR, over}, {WM_MOUSEMOVE, 0}}));

    // Over a field the form is asked for the cursor too.
    TestWindow edit(WS_CHILD | WS_VISIBLE, {10, 10, 50, 34}, window.hwnd, "EDIT");
    MovePointer(WidgetOf(edit.hwnd), QPointF(3, 4));
    const auto overEdit = static_cast<WPARAM>(edit.hwnd);
    EXPECT_EQ(edit.Take(), (std::vector<Received>{{WM_SETCURSOR, overEdit}, {WM_MOUSEMOVE, 0}}));
    // The form gets the cursor question with the field's handle, but not the move itself, which
    // belongs to the field.
    EXPECT_EQ(window.Take(), (std::vector<Received>{{WM_SETCURSOR, overEdit}}));
}

TEST_F(QtHostTest, TheScreenIsQtsPrimaryScreenAndItsChangesAreDisplayChanges) {
    // Replaces the design machine's metrics, which SetUp installed, by those of Qt's own screen.
    host_->ReadScreen(false);
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen->geometry().width());
    EXPECT_EQ(GetScreenMetrics().workArea.Width(), screen->availableGeometry().width());
    TestWindow window(kSizeable);
    ScreenMetrics stale = GetScreenMetrics();
    // A width that no longer matches Qt's screen makes the next read find a difference, without a
    // real change of mode.
    stale.screenWidth = 1;
    SetScreenMetrics(stale);
    window.Take();
    host_->ReadScreen(true);
    // The window, partly off Qt's small screen, is moved onto it.
    EXPECT_EQ(window.Take(), (std::vector<Received>{{WM_DISPLAYCHANGE, 24},
                                                    {WM_WINDOWPOSCHANGING, 0},
                                                    {WM_WINDOWPOSCHANGED, 0},
                                                    {WM_MOVE, 0}}));
    RECT bounds{};
    GetWindowRect(window.hwnd, &bounds);
    EXPECT_LE(bounds.right, GetScreenMetrics().workArea.right);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen->geometry().width());
    host_->ReadScreen(true); // unchanged: nothing to announce
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(QtHostTest, AScreenChangeInPartsIsOneDisplayChangeOnceThePartsStopped) {
    host_->ReadScreen(false);
    TestWindow window(kSizeable);
    ScreenMetrics stale = GetScreenMetrics();
    stale.screenWidth = 1;
    SetScreenMetrics(stale);
    window.Take();
    // Qt reports a new mode in parts: the output's size, the work area, the size again.
    QScreen* screen = QGuiApplication::primaryScreen();
    // The signals are emitted by hand with the screen's present values; the stale width set above
    // is what makes the later read a change.
    emit screen->geometryChanged(screen->geometry());
    emit screen->availableGeometryChanged(screen->availableGeometry());
    emit screen->geometryChanged(screen->geometry());
    EXPECT_TRUE(window.Take().empty()); // a part may be stale: the screen is read once complete
    // Take() empties the record, so each call counts only the display changes since the previous
    // one.
    const auto displayChanges = [&] {
        const std::vector<Received> received = window.Take();
        return std::count(received.begin(), received.end(), Received{WM_DISPLAYCHANGE, 24});
    };
    long changes = 0;
    // Polls up to a generous deadline instead of sleeping for a fixed time, so a slow machine does
    // not fail the test and a fast one does not wait.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (changes == 0 && std::chrono::steady_clock::now() < end) {
        Process(10ms);
        changes = displayChanges();
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen->geometry().width());
    // Waits longer than one more settle time, so that a second announcement caused by the other
    // signals would be noticed.
    Process(host::QtScreen::kSettleTime + 100ms);
    EXPECT_EQ(displayChanges(), 0);
}

TEST_F(QtHostTest, TheSessionsEndClosesTheWindowsOrQuitsTheLoop) {
    auto closing = std::make_unique<TestWindow>(kSizeable);
    ShowWindow(closing->hwnd, SW_SHOWNORMAL);
    const HWND closed = closing->hwnd;
    host_->EndSession();
    EXPECT_FALSE(IsWindow(closed));
    MSG msg;
    // Other messages may be waiting, and only WM_QUIT is ruled out. The order of the test matters:
    // msg has no value unless PeekMessage filled it.
    EXPECT_FALSE(PeekMessage(&msg) && msg.message == WM_QUIT);
    closing.reset();

    TestWindow staying(kSizeable, kDesignBounds, 0, {},
                       [](HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_CLOSE; });
    ShowWindow(staying.hwnd, SW_SHOWNORMAL);
    // The window keeps itself open by handling WM_CLOSE, so ending the session has to fall back on
    // telling the loop to quit.
    host_->EndSession();
    ASSERT_TRUE(PeekMessage(&msg));
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(QtHostTest, AnExceptionFromTheUsersInputComesOutOfWaitingForEvents) {
    TestWindow form(kSizeable);
    TestWindow button(WS_CHILD | WS_VISIBLE, {10, 10, 35, 35}, form.hwnd, "BUTTON",
                      [](HWND, UINT msg, WPARAM, LPARAM) -> bool {
                          if (msg == BM_CLICK)
                              throw std::runtime_error("handler failed");
                          return false;
                      });
    ShowWindow(form.hwnd, SW_SHOWNORMAL);
    // The click has to return normally although the handler throws: an exception must not travel
    // through Qt's own code, so the host keeps it until the next wait.
    qobject_cast<QToolButton*>(WidgetOf(button.hwnd))->click();
    EXPECT_THROW(host_->WaitForEvents(0ms), std::runtime_error);
    // The exception is handed over once; a second wait must not throw it again.
    EXPECT_NO_THROW(host_->WaitForEvents(0ms));
}

} // namespace
