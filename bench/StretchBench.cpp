// One paint of the calculator's drawing (1235 x 397, the committed JPEG decoded) stretched onto
// a memory context: at the first frame's size and at the sizes of smaller and larger windows,
// shrunk (the darkest of the merged pixels) and enlarged (the nearest pixel). The times of many
// paints, and the instructions that callgrind counts for one (a fresh process of this program,
// started with --paint-once WIDTHxHEIGHT, counting inside the paint alone).

#include "platform/classes/TJPEGImage.h"
#include "platform/win/DeviceContext.h"

#include "CallgrindCount.h"
#include "main/RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

const win::PixelBuffer& Drawing() {
    static const TJPEGImage* picture = [] {
        std::ifstream in(RUDDER_SOURCE_DIR "/calculator/assets/rudder.jpg", std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read the drawing");
        const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
        auto* image = new TJPEGImage;
        image->LoadFromStream(file);
        return image;
    }();
    return picture->Pixels();
}

// Paints the drawing onto the whole of `target`.
void Paint(win::HDC dc, const win::PixelBuffer& target) {
    const win::PixelBuffer& drawing = Drawing();
    win::StretchDIBits(dc, 0, 0, target.width, target.height, 0, 0, drawing.width, drawing.height,
                       drawing, win::SRCCOPY);
}

void PaintDrawing(benchmark::State& state) {
    win::PixelBuffer target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                            win::OpaquePixel(255, 255, 255));
    win::HDC dc = win::CreateMemoryDC(&target);
    for (auto _ : state) {
        Paint(dc, target);
        benchmark::DoNotOptimize(target.pixels.data());
        benchmark::ClobberMemory();
    }
    win::DeleteDC(dc);
}

void PaintInstructions(benchmark::State& state) {
    const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    std::optional<double> instructions;
    for (auto _ : state)
        instructions =
            CountInstructions({"--toggle-collect=win::StretchDIBits*"}, {"--paint-once", size});
    if (!instructions) {
        state.SkipWithError("callgrind (valgrind) could not count a paint");
        return;
    }
    state.counters["Minstr"] = *instructions / 1e6;
}

void PaintSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"width", "height"})
        ->Args({354, 259}) // the first frame
        ->Args({340, 142})
        ->Args({508, 212})
        ->Args({617, 198})
        ->Args({1236, 398})
        ->Args({2470, 794});
}
BENCHMARK(PaintDrawing)->Apply(PaintSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintInstructions)->Apply(PaintSizes)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // One paint in this process, as the instruction count runs it under callgrind.
    if (argc == 3 && std::string_view(argv[1]) == "--paint-once") {
        int width = 0;
        int height = 0;
        if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
            return 2;
        win::PixelBuffer target(width, height, win::OpaquePixel(255, 255, 255));
        win::HDC dc = win::CreateMemoryDC(&target);
        Paint(dc, target);
        win::DeleteDC(dc);
        return 0;
    }
    return RunBenchmarks(argc, argv);
}
