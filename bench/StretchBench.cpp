// One paint of the calculator's drawing (1235 x 397, the committed JPEG decoded) stretched onto
// a memory context: at the first frame's size and at the sizes of smaller and larger windows,
// shrunk (the darkest of the merged pixels) and enlarged (the nearest pixel).

#include "platform/classes/TJPEGImage.h"
#include "platform/win/DeviceContext.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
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

void BM_PaintDrawing(benchmark::State& state) {
    const win::PixelBuffer& drawing = Drawing();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    win::PixelBuffer target(width, height, win::OpaquePixel(255, 255, 255));
    win::HDC dc = win::CreateMemoryDC(&target);
    for (auto _ : state) {
        win::StretchDIBits(dc, 0, 0, width, height, 0, 0, drawing.width, drawing.height, drawing,
                           win::SRCCOPY);
        benchmark::DoNotOptimize(target.pixels.data());
        benchmark::ClobberMemory();
    }
    win::DeleteDC(dc);
    state.counters["dest_pixels"] = static_cast<double>(width) * height;
}
BENCHMARK(BM_PaintDrawing)
    ->ArgNames({"width", "height"})
    ->Args({354, 259}) // the first frame
    ->Args({340, 142})
    ->Args({508, 212})
    ->Args({617, 198})
    ->Args({1236, 398})
    ->Args({2470, 794})
    ->Unit(benchmark::kMicrosecond);

} // namespace
