// The main of the benchmarks that run on the headless display.

#include "platform/host/headless/HeadlessHost.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    win::SetHost(&host::HeadlessHost::Instance());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
