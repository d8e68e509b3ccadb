#pragma once

#include "platform/host/qt/QtHost.h"
#include "platform/win/Geometry.h"
#include "platform/win/ScreenMetrics.h"
#include "platform/win/Window.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// One message as a window procedure received it.
struct Received {
    win::UINT msg;
    win::WPARAM wParam;
    bool operator==(const Received&) const = default;
};

inline void PrintTo(const Received& r, std::ostream* os) {
    *os << "{0x" << std::hex << r.msg << ", 0x" << r.wParam << std::dec << "}";
}

// A window whose procedure records every message with its wParam, runs an optional handler
// (which returns true when it handled the message), then does the default.
class TestWindow {
public:
    using Handler = std::function<bool(win::HWND, win::UINT, win::WPARAM, win::LPARAM)>;

    explicit TestWindow(win::DWORD style, win::RECT bounds = {406, 164, 406 + 788, 164 + 361},
                        win::HWND parent = 0, std::string realClass = {}, Handler handler = {})
        : handler_(std::move(handler)) {
        win::CreateParams params;
        params.className = "TestWindow";
        params.realClass = std::move(realClass);
        params.style = style;
        params.parent = parent;
        params.bounds = bounds;
        params.proc = win::MakeWindowProc(
            [this](win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                received.push_back({msg, w});
                if (handler_ && handler_(h, msg, w, l))
                    return 0;
                return win::DefWindowProc(h, msg, w, l);
            });
        hwnd = win::CreateWindowEx(params);
        received.clear();
    }
    ~TestWindow() { win::DestroyWindow(hwnd); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // The messages since the last call, without those of painting (the host paints when it
    // chooses to).
    std::vector<Received> Take() {
        std::vector<Received> taken;
        for (const Received& r : received) {
            if (r.msg != win::WM_ERASEBKGND && r.msg != win::WM_PAINT)
                taken.push_back(r);
        }
        received.clear();
        return taken;
    }

    std::vector<Received> received;
    win::HWND hwnd = 0;

private:
    Handler handler_;
};

inline constexpr win::DWORD kSizeable = win::WS_CAPTION | win::WS_THICKFRAME;

// The Qt host installed for one test, on Qt's offscreen platform. The window system's screen
// is the design machine's (the host took the offscreen one, which is smaller), and is
// restored after the test.
class QtHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedScreen_ = win::GetScreenMetrics();
        host_ = std::make_unique<host::QtHost>();
        previous_ = win::SetHost(host_.get());
        win::SetScreenMetrics(win::ScreenMetrics{});
        host_->SetDragSettleTime(std::chrono::milliseconds(30));
    }
    void TearDown() override {
        win::SetHost(previous_);
        host_.reset();
        win::SetScreenMetrics(savedScreen_);
    }

    // Lets Qt deliver what is waiting, for about `time`.
    void Process(std::chrono::milliseconds time = std::chrono::milliseconds(50)) {
        const auto end = std::chrono::steady_clock::now() + time;
        do {
            host_->WaitForEvents(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
    }

    QWidget* WidgetOf(win::HWND hwnd) const { return host_->Widget(hwnd); }

    // Shows a top-level window and waits until what the platform makes of the showing has
    // settled (the settle time is 30 ms in these tests).
    void ShowSettled(win::HWND hwnd) {
        win::ShowWindow(hwnd, win::SW_SHOWNORMAL);
        Process(std::chrono::milliseconds(80));
    }

    std::unique_ptr<host::QtHost> host_;

private:
    win::ScreenMetrics savedScreen_;
    win::Host* previous_ = nullptr;
};
