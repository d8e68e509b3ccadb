// The program's start-up to its first shown frame against a minimal Qt Widgets program that
// shows a window of the same size with a line of text and a line edit, until its first frame:
// on Qt's offscreen platform and on a virtual X display (Xvfb, started here).
// Every timed run is a fresh process forked from this one (which never starts Qt itself), so
// both sides pay for Qt's whole start-up: the application object, the platform plugin, fonts.
// The counters give both times and their ratio (the calculator's over the minimal one's); a time
// ends when the child sees its first frame (it reports the moment through a pipe), so what the
// processes do on their way out is not counted.
// The instruction counts run each side once under callgrind (a fresh process of this program,
// started with --startup-once=calculator|minimal|form-fonts) and give the ratio of the
// instructions counted: on a shared machine it stays where times wander.
// A third side, the minimal program showing the texts of the calculator's first frame in the
// fonts that frame draws them in, tells what Qt alone takes for those fonts (ratio_to_form_fonts).

#include "calculator/Unit1.h"
#include "platform/classes/TApplication.h"
#include "platform/crashreport/TCrashReporter.h"
#include "platform/host/qt/QtDisplay.h"
#include "platform/host/qt/QtFonts.h"
#include "platform/rtl/DecimalSeparator.h"

#include "CallgrindCount.h"
#include "VirtualDisplay.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace {

char programName[] = "startup";
char* programArgv[] = {programName, nullptr};

// Where a timed child reports the moment of its first frame; none when started to be counted.
int firstFrameReport = -1;

[[noreturn]] void FirstFrameShown() {
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (firstFrameReport >= 0 && write(firstFrameReport, &now, sizeof now) != sizeof now)
        std::_Exit(4);
    std::_Exit(0);
}

class FirstFrameWidget : public QWidget {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        painted = true;
    }
};

// Shows the window and runs the loop until its first frame.
[[noreturn]] void ShowUntilFirstFrame(FirstFrameWidget& window) {
    window.show();
    while (!window.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    FirstFrameShown();
}

void PlaceLikeTheCalculator(QWidget& window) {
    window.setWindowTitle("Quintemar-Rechner V.1.0");
    window.setGeometry(414, 194, 772, 323);
}

// A minimal Qt Widgets program, until its window's first frame: a window with a line of text
// and a line edit, since a real Widgets program always shows text.
[[noreturn]] void MinimalProgram() {
    int argc = 1;
    QApplication application(argc, programArgv);
    FirstFrameWidget window;
    PlaceLikeTheCalculator(window);
    QLabel text("Ruderlänge und den Quintemar in Grad oder mm eintragen", &window);
    text.move(10, 10);
    QLineEdit field("50", &window);
    field.setGeometry(407, 88, 40, 24);
    ShowUntilFirstFrame(window);
}

// The minimal program with the texts of the calculator's first frame on the offscreen screen,
// each in the font that frame draws it in (the window system's fonts turned into Qt's as the
// calculator turns them): what Qt alone takes to show them, a font engine for each font.
[[noreturn]] void FormFontsProgram() {
    int argc = 1;
    QApplication application(argc, programArgv);
    host::QtFonts fonts;
    const auto font = [&fonts](int height, int weight) {
        win::LogFont logFont;
        logFont.height = height;
        logFont.weight = weight;
        return fonts.Font(logFont);
    };
    QApplication::setFont(fonts.Font(win::LogFont{})); // the calculator's default font
    FirstFrameWidget window;
    PlaceLikeTheCalculator(window);
    struct Text {
        const char* text;
        int height;
        int weight;
    };
    static constexpr Text kLabels[] = {
        {"Ruderlänge und den Quintemar in Grad oder mm eintragen :", -16, win::FW_BOLD},
        {"°", -13, win::FW_BOLD},
        {"mm", -11, win::FW_BOLD},
        {"mm", -11, win::FW_BOLD},
        {"Programm: das Rudertool", -9, win::FW_NORMAL},
        {"Entwurf: Werkstatt", -9, win::FW_NORMAL}};
    int top = 10;
    for (const Text& text : kLabels) {
        auto* label = new QLabel(QString::fromUtf8(text.text), &window);
        label->setFont(font(text.height, text.weight));
        label->move(10, top);
        top += 30;
    }
    for (const char* text : {"50", "13"}) {
        auto* field = new QLineEdit(text, &window);
        field->setFont(font(-11, win::FW_NORMAL));
        field->setGeometry(407, top, 40, 24);
        top += 30;
    }
    // The narrowest field condenses its text to fit it, as the calculator's does.
    auto* narrow = new QLineEdit("15", &window);
    QFont condensed = font(-11, win::FW_NORMAL);
    condensed.setStretch(88);
    narrow->setFont(condensed);
    narrow->setGeometry(407, top, 16, 24);
    ShowUntilFirstFrame(window);
}

// Calls FirstFrameShown once the loop is back from a paint after which `shown` holds.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<bool()> shown) : shown_(std::move(shown)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] {
                if (shown_())
                    FirstFrameShown();
            });
        return false;
    }

private:
    std::function<bool()> shown_;
};

// The calculator's main block, until the main window's first frame.
[[noreturn]] void CalculatorProgram() {
    host::QtDisplay display(programName);
    if (!display.IsOpen())
        std::_Exit(2);
    ReadLocaleDecimalSeparator();
    Application().SetExeName(programName);
    host::QtDisplay::SetProgramName(Application().Title());
    crashreport::TCrashReporter::Instance().Install({}, host::QtDisplay::Version());
    Application().Initialize();
    Application().CreateForm(Form1);
    // The first frame ends the loop, seen as the minimal program sees its own: once the loop
    // is back from the paint.
    PaintWatch watch([&] { return display.Host().FramesShown(Form1->Handle()) > 0; });
    QCoreApplication::instance()->installEventFilter(&watch);
    Application().Run();
    std::_Exit(5); // the loop ended before a frame was shown
}

using Program = void (*)();

// Where a start-up shows its window: a Qt platform, and for X the display's name.
struct Display {
    const char* platform;
    std::string name;

    void Choose() const {
        setenv("QT_QPA_PLATFORM", platform, 1);
        if (!name.empty())
            setenv("DISPLAY", name.c_str(), 1);
    }
};

const Display& Offscreen() {
    static const Display display{"offscreen", {}};
    return display;
}

const Display& Xvfb() {
    static const VirtualDisplay server(false);
    static const Display display{"xcb", server.Name()};
    return display;
}

// Wall time from forking a child that runs the program to its first frame; negative when it
// failed.
double RunOnce(Program program, const Display& display) {
    int report[2];
    if (pipe(report) != 0)
        return -1;
    const double start =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const pid_t child = fork();
    if (child == 0) {
        alarm(20); // a hung start-up fails instead of hanging the benchmark
        close(report[0]);
        firstFrameReport = report[1];
        if (!std::freopen("/dev/null", "w", stderr))
            std::_Exit(3);
        display.Choose();
        program();
    }
    close(report[1]);
    double frame = 0;
    const bool reported = read(report[0], &frame, sizeof frame) == sizeof frame;
    close(report[0]);
    if (!Succeeded(child) || !reported)
        return -1;
    return frame - start;
}

void StartupToFirstFrame(benchmark::State& state, const Display& (*where)()) {
    const Display& display = where();
    if (display.platform == std::string_view("xcb") && display.name.empty()) {
        state.SkipWithError("no virtual X display (Xvfb) could be started");
        return;
    }
    double calculator = 0;
    double minimal = 0;
    double formFonts = 0;
    for (auto _ : state) {
        const double ours = RunOnce(CalculatorProgram, display);
        const double theirs = RunOnce(MinimalProgram, display);
        const double inOurFonts = RunOnce(FormFontsProgram, display);
        if (ours < 0 || theirs < 0 || inOurFonts < 0) {
            state.SkipWithError("a start-up failed");
            return;
        }
        calculator += ours;
        minimal += theirs;
        formFonts += inOurFonts;
        state.SetIterationTime(ours);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["calculator_ms"] = calculator / runs * 1e3;
    state.counters["minimal_qt_ms"] = minimal / runs * 1e3;
    state.counters["form_fonts_qt_ms"] = formFonts / runs * 1e3;
    state.counters["ratio"] = calculator / minimal;
    state.counters["ratio_to_form_fonts"] = calculator / formFonts;
}
BENCHMARK_CAPTURE(StartupToFirstFrame, offscreen, Offscreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(StartupToFirstFrame, xvfb, Xvfb)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The instructions that one start-up of `side` runs under callgrind (the whole process, from
// its first instruction); nothing when valgrind is missing or the run failed.
std::optional<double> CountStartup(const char* side, const Display& display) {
    return CountInstructions({}, {std::string("--startup-once=") + side},
                             [&display] { display.Choose(); });
}

void StartupInstructions(benchmark::State& state, const Display& (*where)()) {
    const Display& display = where();
    if (display.platform == std::string_view("xcb") && display.name.empty()) {
        state.SkipWithError("no virtual X display (Xvfb) could be started");
        return;
    }
    std::optional<double> calculator;
    std::optional<double> minimal;
    std::optional<double> formFonts;
    for (auto _ : state) {
        calculator = CountStartup("calculator", display);
        minimal = CountStartup("minimal", display);
        formFonts = CountStartup("form-fonts", display);
    }
    if (!calculator || !minimal || !formFonts || *minimal <= 0 || *formFonts <= 0) {
        state.SkipWithError("callgrind (valgrind) could not count a start-up");
        return;
    }
    state.counters["calculator_Minstr"] = *calculator / 1e6;
    state.counters["minimal_qt_Minstr"] = *minimal / 1e6;
    state.counters["form_fonts_qt_Minstr"] = *formFonts / 1e6;
    state.counters["ratio"] = *calculator / *minimal;
    state.counters["ratio_to_form_fonts"] = *calculator / *formFonts;
}
BENCHMARK_CAPTURE(StartupInstructions, offscreen, Offscreen)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(StartupInstructions, xvfb, Xvfb)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // One start-up in this process, as the instruction count runs it under callgrind.
    if (argc == 2) {
        const std::string_view once = argv[1];
        if (once == "--startup-once=calculator")
            CalculatorProgram();
        if (once == "--startup-once=minimal")
            MinimalProgram();
        if (once == "--startup-once=form-fonts")
            FormFontsProgram();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
