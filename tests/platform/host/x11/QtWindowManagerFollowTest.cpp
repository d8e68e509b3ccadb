// The window system follows what the window manager did to a window, also where Qt reports
// none of it: Qt folds a window's configure events into the last and reads the window-manager
// state when it handles a change of it, so that a maximise and a restore that come together
// leave Qt's widget where it was, while the host may have read the maximise in between.

#include "X11WindowTest.h"

#include "platform/host/qt/QtWindowManager.h"
#include "platform/host/qt/QtWindowMirror.h"
#include "platform/win/Window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <chrono>
#include <string>
#include <thread>

using namespace win;
using namespace std::chrono_literals;

namespace {

// Holds back from Qt, and from the host, the events that may tell of a new place or state of
// one window, as if they were still on their way.
class HeldEvents : public QAbstractNativeEventFilter {
public:
    explicit HeldEvents(WId window) : window_(window) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~HeldEvents() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        return type == "xcb_generic_event_t" &&
               host::QtWindowManager::PlacementChangedBy(message) == window_;
    }

private:
    WId window_;
};

class WindowManagerFollowTest : public X11WindowTest {
protected:
    WindowManagerFollowTest() : X11WindowTest(100ms) {}

    // Asks the window manager for a maximise or a restore and waits until the X server has it,
    // handling none of the events it causes.
    bool WindowManagerSets(bool maximized) {
        Run("wmctrl -i -r " + WindowId() + " -b " + (maximized ? "add" : "remove") +
            ",maximized_vert,maximized_horz");
        for (const auto end = Clock::now() + 5s; Clock::now() < end;) {
            const auto placement = host::QtWindowManager::Read(*Widget());
            if (placement && placement->maximized == maximized && !placement->halfMaximized &&
                (maximized || placement->client == normal_))
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    QRect normal_;
};

TEST_F(WindowManagerFollowTest, ARestoreThatQtReportsNothingOfIsFollowed) {
    normal_ = Widget()->geometry();
    {
        // The maximise's events are late: Qt tells of an earlier one meanwhile, and the host
        // reads the maximise that the X server has already.
        const HeldEvents late(Widget()->winId());
        ASSERT_TRUE(WindowManagerSets(true));
        host_->UserWindowState(window_->hwnd);
        ASSERT_TRUE(WaitFor([&] { return IsZoomed(window_->hwnd); }, 3s));
        // Then the window manager restores it: of all these events Qt handles the restore's,
        // which end where its widget already is.
        ASSERT_TRUE(WindowManagerSets(false));
    }
    EXPECT_TRUE(WaitFor([&] { return !IsZoomed(window_->hwnd); }, 3s))
        << "the window system stayed maximised";
    Process(2 * settleTime_);
    EXPECT_FALSE(IsZoomed(window_->hwnd));
    EXPECT_EQ(host::ClientOnScreen(window_->hwnd), normal_);
    EXPECT_EQ(Widget()->geometry(), normal_);
}

} // namespace
