// The calculator window on a virtual X display under a window manager (both started here):
// a border drag held with the pointer button (simulated with xdotool, so the window manager
// holds the grab and resizes the frame as for a user), then the release. The counter
// latency_ms is the time from the release to the first frame that shows the new layout (the
// drag ended, the controls and fonts were rescaled, and the window painted); the target is
// 60 ms. Each iteration drags the window larger and back again, so every drag rescales.

#include "calculator/Unit1.h"
#include "platform/classes/TApplication.h"
#include "platform/host/qt/QtDisplay.h"
#include "platform/rtl/DecimalSeparator.h"
#include "platform/win/UserInput.h"
#include "platform/win/Window.h"

#include "VirtualDisplay.h"

#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char programName[] = "Tamblorin";

// The calculator as the program starts it, shown and settled.
class Calculator {
public:
    Calculator() : display_(programName) {
        if (!display_.IsOpen())
            return;
        ReadLocaleDecimalSeparator();
        Application().Initialize();
        Application().CreateForm(Form1);
        // The frame painted after the drag loop's end is the new layout.
        const win::HWND hwnd = Form1->Handle();
        previous_ = win::SetWindowLongA(
            hwnd, win::GWL_WNDPROC,
            win::MakeWindowProc([this](win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
                const win::LRESULT result = win::CallWindowProc(previous_, h, msg, w, l);
                if (msg == win::WM_EXITSIZEMOVE)
                    framesAtEnd_ = Host().FramesShown(h);
                return result;
            }));
        Form1->Show();
        WaitFor([&] { return Framed(); }, std::chrono::seconds(5));
        Process(std::chrono::milliseconds(600)); // the window manager's placing settles
    }
    ~Calculator() { Application().FreeForms(); }
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    bool Ready() { return display_.IsOpen() && Framed(); }

    // Drags the frame's bottom-right corner by (dx, dy) with the button held, releases it and
    // returns the time from the release to the new layout's frame; nothing when none came.
    std::optional<double> DragAndRelease(int dx, int dy) {
        const QRect frame = Window()->frameGeometry();
        int x = frame.right() - 1;
        int y = frame.bottom() - 1;
        if (!Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1"))
            return std::nullopt;
        for (int step = 1; step <= 4; ++step) {
            Xdotool("mousemove " + std::to_string(x + dx * step / 4) + " " +
                    std::to_string(y + dy * step / 4));
            Process(std::chrono::milliseconds(20));
        }
        // A user stops for a moment before letting go; the window manager's last resize lands.
        Process(std::chrono::milliseconds(100));
        framesAtEnd_.reset();
        // Timed from before the release, so the time xdotool takes to release counts too.
        const auto released = Clock::now();
        if (!Xdotool("mouseup 1"))
            return std::nullopt;
        if (!WaitFor(
                [&] { return framesAtEnd_ && Host().FramesShown(Form1->Handle()) > *framesAtEnd_; },
                std::chrono::seconds(5)))
            return std::nullopt;
        const double latency = std::chrono::duration<double>(Clock::now() - released).count();
        Process(std::chrono::milliseconds(100));
        return latency;
    }

private:
    host::QtHost& Host() { return display_.Host(); }
    QWidget* Window() { return display_.IsOpen() ? Host().Widget(Form1->Handle()) : nullptr; }
    bool Framed() {
        const QWidget* window = Window();
        return window && window->isVisible() &&
               window->frameGeometry().height() > window->geometry().height();
    }

    void Process(std::chrono::milliseconds time) {
        const auto end = Clock::now() + time;
        do {
            Host().WaitForEvents(std::chrono::milliseconds(1));
        } while (Clock::now() < end);
    }
    template <class F> bool WaitFor(F done, std::chrono::milliseconds timeout) {
        const auto end = Clock::now() + timeout;
        while (!done()) {
            if (Clock::now() > end)
                return false;
            Host().WaitForEvents(std::chrono::milliseconds(1));
        }
        return true;
    }
    static bool Xdotool(const std::string& arguments) {
        return std::system(("xdotool " + arguments).c_str()) == 0;
    }

    host::QtDisplay display_;
    win::WNDPROC previous_;
    std::optional<int> framesAtEnd_;
};

void NewLayoutAfterRelease(benchmark::State& state) {
    static const VirtualDisplay server(true);
    if (server.Name().empty()) {
        state.SkipWithError("no virtual X display under a window manager could be started");
        return;
    }
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    static Calculator calculator;
    if (!calculator.Ready()) {
        state.SkipWithError("the calculator's window did not appear");
        return;
    }
    double total = 0;
    double worst = 0;
    int drags = 0;
    for (auto _ : state) {
        const int sign = drags % 2 == 0 ? 1 : -1;
        const std::optional<double> latency = calculator.DragAndRelease(sign * 200, sign * 100);
        if (!latency) {
            state.SkipWithError("a drag's new layout did not appear");
            return;
        }
        state.SetIterationTime(*latency);
        total += *latency;
        worst = std::max(worst, *latency);
        ++drags;
    }
    state.counters["latency_ms"] = total / drags * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
}
BENCHMARK(NewLayoutAfterRelease)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
