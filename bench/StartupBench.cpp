// The program's start-up to its first shown frame, on Qt's offscreen platform, against a
// minimal Qt Widgets program that shows a window of the same size with a line of text and a
// line edit, until its first frame.
// Every run is a fresh process forked from this one (which never starts Qt itself), so both
// sides pay for Qt's whole start-up: the application object, the platform plugin, fonts.
// The counters give both times and their ratio (the calculator's over the minimal one's).

#include "calculator/Unit1.h"
#include "platform/classes/TApplication.h"
#include "platform/host/qt/QtDisplay.h"
#include "platform/rtl/DecimalSeparator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

char programName[] = "startup";
char* programArgv[] = {programName, nullptr};

class FirstFrameWidget : public QWidget {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        painted = true;
    }
};

// A minimal Qt Widgets program, until its window's first frame: a window with a line of text
// and a line edit, since a real Widgets program always shows text.
[[noreturn]] void MinimalProgram() {
    int argc = 1;
    QApplication application(argc, programArgv);
    FirstFrameWidget window;
    window.setWindowTitle("Quintemar-Rechner V.1.0");
    window.setGeometry(414, 194, 772, 323);
    QLabel text("Ruderlänge und den Quintemar in Grad oder mm eintragen", &window);
    text.move(10, 10);
    QLineEdit field("50", &window);
    field.setGeometry(407, 88, 40, 24);
    window.show();
    while (!window.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    std::_Exit(0);
}

// The calculator's main block, until the main window's first frame.
[[noreturn]] void CalculatorProgram() {
    int argc = 1;
    host::QtDisplay display(argc, programArgv);
    if (!display.IsOpen())
        std::_Exit(2);
    ReadLocaleDecimalSeparator();
    Application().Initialize();
    Application().CreateForm(Form1);
    QTimer watch; // the first frame ends the loop
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (display.Host().FramesShown(Form1->Handle()) > 0)
            Application().Terminate();
    });
    watch.start(1);
    Application().Run();
    std::_Exit(0);
}

// Wall time of one run of the program in a child process; negative when it failed.
double RunOnce(void (*program)()) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        alarm(20); // a hung start-up fails instead of hanging the benchmark
        if (!std::freopen("/dev/null", "w", stderr))
            std::_Exit(3);
        program();
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void StartupToFirstFrame(benchmark::State& state) {
    double calculator = 0;
    double minimal = 0;
    for (auto _ : state) {
        const double ours = RunOnce(CalculatorProgram);
        const double theirs = RunOnce(MinimalProgram);
        if (ours < 0 || theirs < 0) {
            state.SkipWithError("a start-up failed");
            return;
        }
        calculator += ours;
        minimal += theirs;
        state.SetIterationTime(ours);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["calculator_ms"] = calculator / runs * 1e3;
    state.counters["minimal_qt_ms"] = minimal / runs * 1e3;
    state.counters["ratio"] = calculator / minimal;
}
BENCHMARK(StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
