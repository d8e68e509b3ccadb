// The calculator under long use, on the Qt host (Qt's offscreen platform): 10,000 computations
// from Enter in a field whose length holds a text of 100 KB, a new 100 KB text pasted into it
// every 100 computations, and the window repainted as often. The counters are the resident
// memory before the soak (after a warm-up of 100 computations) and after it, and the growth
// between them, in MB; the target is a growth under 5 MB.

#include "calculator/Unit1.h"
#include "platform/classes/TApplication.h"
#include "platform/host/qt/QtDisplay.h"
#include "platform/rtl/DecimalSeparator.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int kComputations = 10000;
constexpr int kPasteEvery = 100;
constexpr int kTextSize = 100 * 1024;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

class Soak {
public:
    Soak() : display_("Tamblorin") {
        if (!display_.IsOpen())
            return;
        SetDecimalSeparator(',');
        Application().CreateForm(Form1);
        Form1->Show();
        Process();
    }
    ~Soak() { Application().FreeForms(); }
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    bool Ready() const { return display_.IsOpen(); }

    // A length of 100 KB: zeros, then the digits that make it `length`.
    void PasteLength(int length) {
        QLineEdit* field = Field(Form1->EditLaenge);
        const QString digits = QString::number(length);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        field->insert(QString(kTextSize - digits.size(), QChar(0x30)) + digits);
        Process();
    }
    // Enter in the deflection's field or the angle's: one computation into the other.
    void Enter(bool angle) {
        QLineEdit* field = Field(angle ? Form1->EditGrad : Form1->EditAusschlag);
        field->setFocus(Qt::MouseFocusReason);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
        QCoreApplication::sendEvent(field, &release);
        Process();
    }
    void Repaint() {
        display_.Host().Widget(Form1->Handle())->repaint();
        Process();
    }
    void Run(int computations) {
        for (int i = 0; i < computations; ++i) {
            if (i % kPasteEvery == 0) {
                PasteLength(i / kPasteEvery % 2 == 0 ? 50 : 60);
                Repaint();
            }
            Enter(i % 2 == 1);
        }
    }

private:
    QLineEdit* Field(TEdit* edit) {
        return qobject_cast<QLineEdit*>(display_.Host().Widget(edit->Handle()));
    }
    void Process() { display_.Host().WaitForEvents(std::chrono::milliseconds(0)); }

    host::QtDisplay display_;
};

void BM_MemorySoak(benchmark::State& state) {
    Soak soak;
    if (!soak.Ready()) {
        state.SkipWithError("no display");
        return;
    }
    double before = 0;
    double after = 0;
    for (auto _ : state) {
        soak.Run(kPasteEvery); // warm-up: every cache and buffer in use once
        before = ResidentMegabytes();
        soak.Run(kComputations);
        after = ResidentMegabytes();
    }
    state.counters["rss_before_mb"] = before;
    state.counters["rss_after_mb"] = after;
    state.counters["growth_mb"] = after - before;
}
BENCHMARK(BM_MemorySoak)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
