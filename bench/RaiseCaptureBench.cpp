// What the crash-reporting pack adds to raising an exception: the raw frames captured when a
// run-time library exception is constructed, as the calculator's conversion failures are,
// against the same failure with the pack not installed.

#include "platform/crashreport/TCrashReporter.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StrToFloat.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void ConvertFailures(benchmark::State& state) {
    const bool installed = state.range(0) != 0;
    crashreport::TCrashReportSettings settings;
    settings.ShowDialog = false;
    char folder[] = "/tmp/raise-bench-XXXXXX";
    settings.ReportFolder = std::string(mkdtemp(folder)) + "/reports";
    if (installed)
        crashreport::TCrashReporter::Instance().Install(settings, "none");
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(StrToFloat("not a number"));
        } catch (const EConvertError& error) {
            benchmark::DoNotOptimize(&error);
        }
    }
    crashreport::TCrashReporter::Instance().Uninstall();
    std::filesystem::remove_all(folder);
    state.SetLabel(installed ? "pack installed" : "no pack");
}
BENCHMARK(ConvertFailures)->Arg(0)->Arg(1);

} // namespace
