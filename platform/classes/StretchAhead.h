#pragma once

#include "platform/rtl/SideThread.h"
#include "platform/win/PixelBuffer.h"

#include <atomic>
#include <memory>

// A picture stretched to the size it is shown at, made on a side thread as soon as the size is
// known: the paint at the end of a layout pass, which measures every label first, finds it made.
// The pixels are those that painting the picture stretched would draw.
class StretchAhead {
public:
    StretchAhead() = default;
    ~StretchAhead();
    StretchAhead(const StretchAhead&) = delete;
    StretchAhead& operator=(const StretchAhead&) = delete;

    // Starts stretching `source` to width x height (both above 0), unless that is being made or
    // made already; what was being made for another size is dropped.
    void Start(std::shared_ptr<const win::PixelBuffer> source, int width, int height);
    // The pixels of `source` stretched to width x height, waited for while they are being made;
    // nullptr unless they were started for these very pixels and this size.
    const win::PixelBuffer* Stretched(const win::PixelBuffer& source, int width, int height);

private:
    void Stop();

    std::shared_ptr<const win::PixelBuffer> source_;
    win::PixelBuffer stretched_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> done_ = false;
    std::unique_ptr<SideThread> thread_;
};
