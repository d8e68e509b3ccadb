// What a user's gestures on the Qt host cause, message by message.

#include "MessageSequence.h"
#include "QtHostFixture.h"

#include "platform/win/Focus.h"
#include "platform/win/UserInput.h"

#include <QApplication>
#include <QWidget>

#include <functional>

using namespace win;
using namespace std::chrono_literals;

namespace {

// The host may ask a window for its tracking limits after any message it processed.
const Expected kLimitsQuery = Optional(WM_GETMINMAXINFO);

// A resize, as the host turns it into messages: a step of the size loop.
std::vector<Expected> SizeStep(WPARAM edge) {
    return {{WM_SIZING, edge}, {WM_WINDOWPOSCHANGING},   {WM_GETMINMAXINFO}, {WM_WINDOWPOSCHANGED},
            Optional(WM_MOVE), {WM_SIZE, SIZE_RESTORED}, kLimitsQuery};
}

std::vector<Expected> Joined(std::initializer_list<std::vector<Expected>> parts) {
    std::vector<Expected> all;
    for (const std::vector<Expected>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Gesture {
    const char* name;
    std::function<void(QWidget&)> prepare; // brings the window into the state the gesture needs
    std::function<void(QWidget&)> act;
    std::vector<Expected> expected;
};

void Maximise(QWidget& widget) {
    widget.setWindowState(Qt::WindowMaximized);
}

void Grow(QWidget& widget) {
    widget.resize(widget.width() + 50, widget.height() + 20);
}

class QtMessageSequenceTest : public QtHostTest {};

TEST_F(QtMessageSequenceTest, EachGestureCausesItsSequence) {
    const std::vector<Gesture> gestures{
        {"maximise",
         {},
         Maximise,
         {{WM_SYSCOMMAND, SC_MAXIMIZE},
          {WM_GETMINMAXINFO},
          {WM_WINDOWPOSCHANGING},
          {WM_WINDOWPOSCHANGED},
          {WM_MOVE},
          {WM_SIZE, SIZE_MAXIMIZED},
          kLimitsQuery}},
        {"restore",
         Maximise,
         [](QWidget& widget) { widget.setWindowState(Qt::WindowNoState); },
         {{WM_SYSCOMMAND, SC_RESTORE},
          {WM_WINDOWPOSCHANGING},
          {WM_GETMINMAXINFO},
          {WM_WINDOWPOSCHANGED},
          {WM_MOVE},
          {WM_SIZE, SIZE_RESTORED},
          kLimitsQuery}},
        {"minimise",
         {},
         [](QWidget& widget) { widget.setWindowState(Qt::WindowMinimized); },
         {{WM_SYSCOMMAND, SC_MINIMIZE},
          Optional(WM_KILLFOCUS),
          {WM_ACTIVATE, WA_INACTIVE},
          {WM_WINDOWPOSCHANGING},
          Optional(WM_GETMINMAXINFO),
          {WM_WINDOWPOSCHANGED},
          {WM_MOVE},
          {WM_SIZE, SIZE_MINIMIZED},
          kLimitsQuery}},
        {"close",
         {},
         [](QWidget& widget) { widget.close(); },
         {{WM_SYSCOMMAND, SC_CLOSE},
          {WM_CLOSE},
          {WM_SHOWWINDOW, 0},
          Optional(WM_KILLFOCUS),
          {WM_ACTIVATE, WA_INACTIVE},
          {WM_WINDOWPOSCHANGING},
          {WM_WINDOWPOSCHANGED},
          {WM_DESTROY},
          {WM_NCDESTROY}}},
        {"border drag",
         {},
         [this](QWidget& widget) {
             Grow(widget);
             Process(10ms); // within the settle time: the same drag
             Grow(widget);
         },
         Joined({{{WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT}, {WM_ENTERSIZEMOVE}},
                 SizeStep(WMSZ_BOTTOMRIGHT),
                 SizeStep(WMSZ_BOTTOMRIGHT),
                 {{WM_EXITSIZEMOVE}, kLimitsQuery}})},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        TestWindow window(kSizeable);
        ShowSettled(window.hwnd);
        Process(100ms); // and longer, for slow (sanitizer) builds under load
        QWidget& widget = *WidgetOf(window.hwnd);
        if (gesture.prepare) {
            gesture.prepare(widget);
            Process(180ms); // the platform's echo of the change settles first
        }
        window.Take();
        gesture.act(widget);
        Process(100ms); // a drag ends when it settled
        EXPECT_TRUE(MatchesSequence(window.Take(), gesture.expected));
    }
}

TEST_F(QtMessageSequenceTest, ActivationFollowsTheQtWindowsFocus) {
    TestWindow window(kSizeable);
    ShowWindow(window.hwnd, SW_SHOWNORMAL); // activated once, before ShowWindow returns
    EXPECT_TRUE(MatchesSequence(window.Take(), {{WM_SHOWWINDOW, 1},
                                                {WM_WINDOWPOSCHANGING},
                                                {WM_WINDOWPOSCHANGED},
                                                {WM_ACTIVATE, WA_ACTIVE},
                                                {WM_SETFOCUS, 0}}));
    Process(80ms); // Qt's own activation of the shown window is no second one
    EXPECT_TRUE(MatchesSequence(window.Take(), {kLimitsQuery}));
    QWidget* widget = WidgetOf(window.hwnd);
    ASSERT_TRUE(widget->isActiveWindow());

    QWidget other; // the user switches to another window
    other.show();
    other.activateWindow();
    Process(30ms);
    ASSERT_FALSE(widget->isActiveWindow());
    EXPECT_EQ(GetActiveWindow(), HWND{0});
    EXPECT_TRUE(MatchesSequence(window.Take(),
                                {{WM_ACTIVATE, WA_INACTIVE}, {WM_KILLFOCUS, 0}, kLimitsQuery}));

    widget->activateWindow(); // and back
    Process(30ms);
    EXPECT_EQ(GetActiveWindow(), window.hwnd);
    EXPECT_TRUE(
        MatchesSequence(window.Take(), {{WM_ACTIVATE, WA_ACTIVE}, {WM_SETFOCUS, 0}, kLimitsQuery}));
}

} // namespace
