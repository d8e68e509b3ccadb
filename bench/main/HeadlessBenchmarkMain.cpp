// The main of the benchmarks that run on the headless display.

#include "platform/host/headless/HeadlessHost.h"

#include "RunBenchmarks.h"

int main(int argc, char** argv) {
    win::SetHost(&host::HeadlessHost::Instance());
    return RunBenchmarks(argc, argv);
}
