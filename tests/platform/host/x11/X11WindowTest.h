#pragma once

// A sizeable window of the window system shown on a real X display under a window manager
// (run_under_window_manager.sh starts both), and what its tests do to it from outside.

#include "../QtHostFixture.h"

#include "platform/win/UserInput.h"

#include <QGuiApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

class X11WindowTest : public QtHostTest {
protected:
    using Clock = std::chrono::steady_clock;

    explicit X11WindowTest(std::chrono::milliseconds settleTime) : settleTime_(settleTime) {}

    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X display (run under run_under_window_manager.sh)";
        QtHostTest::SetUp();
        host_->SetDragSettleTime(settleTime_);
        window_.emplace(kSizeable, win::RECT{100, 100, 100 + 500, 100 + 300}, 0, std::string{},
                        [this](win::HWND, win::UINT msg, win::WPARAM, win::LPARAM) {
                            if (msg == win::WM_EXITSIZEMOVE)
                                exited_ = Clock::now();
                            return false;
                        });
        win::ShowWindow(window_->hwnd, win::SW_SHOWNORMAL);
        // The window manager frames and places it; its echo settles before the user acts.
        ASSERT_TRUE(WaitFor([&] { return Framed(); }, std::chrono::seconds(5)))
            << "the window was never framed";
        Process(2 * settleTime_);
        // What the window system followed of the placing has ended: a test sees its own drag.
        ASSERT_TRUE(WaitFor([&] { return win::UserDragCommand(window_->hwnd) == 0; },
                            std::chrono::seconds(5)));
        exited_.reset();
    }
    void TearDown() override {
        window_.reset();
        QtHostTest::TearDown();
    }

    QWidget* Widget() const { return WidgetOf(window_->hwnd); }
    std::string WindowId() const { return std::to_string(Widget()->winId()); }
    bool Framed() const {
        const QWidget* widget = Widget();
        return widget && widget->isVisible() &&
               widget->frameGeometry().height() > widget->geometry().height();
    }

    // Processes events until `done` holds or `timeout` passed; whether it holds.
    template <class F> bool WaitFor(F done, std::chrono::milliseconds timeout) {
        const auto end = Clock::now() + timeout;
        while (!done()) {
            if (Clock::now() > end)
                return false;
            host_->WaitForEvents(std::chrono::milliseconds(1));
        }
        return true;
    }

    int ClientWidth() const {
        win::RECT client{};
        win::GetClientRect(window_->hwnd, &client);
        return client.right;
    }

    static void Run(const std::string& command) {
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    const std::chrono::milliseconds settleTime_;
    std::optional<TestWindow> window_;
    std::optional<Clock::time_point> exited_; // when the last drag loop ended
};
