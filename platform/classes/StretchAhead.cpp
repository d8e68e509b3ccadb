/*
 * Stretches a picture on a side thread, so that a later paint can pick up finished pixels. Start
 * sets source_ and stretched_ before the thread begins; the thread fills stretched_ and raises
 * done_, which Stretched waits for before handing the pixels out. A null source_ marks that
 * nothing is on offer.
 */
#include "platform/classes/StretchAhead.h"

#include "platform/rtl/SpinWait.h"
#include "platform/win/PixelStretch.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

// Rows stretched between two looks at whether the work is still wanted.
constexpr int kBandRows = 32;

} // namespace

StretchAhead::~StretchAhead() {
    Stop();
}

void StretchAhead::Start(std::shared_ptr<const win::PixelBuffer> source, int width, int height) {
    if (source == source_ && width == stretched_.width && height == stretched_.height)
        return;
    Stop();
    source_ = std::move(source);
    stretched_ = win::PixelBuffer(width, height, 0);
    stop_ = false;
    done_ = false;
    try {
        thread_ = std::make_unique<SideThread>([this] {
            const win::PixelBuffer& from = *source_;
            const win::RECT whole{0, 0, from.width, from.height};
            const win::RECT dest{0, 0, stretched_.width, stretched_.height};
            // A height of 100 is done in bands 0-32, 32-64, 64-96 and 96-100; stop_ is looked at
            // before each.
            for (int top = 0; top < dest.bottom && !stop_; top += kBandRows) {
                const win::RECT band{0, top, dest.right, std::min(top + kBandRows, dest.bottom)};
                win::StretchPixels(from, whole, stretched_, dest, band, 0);
            }
            SetAndWake(done_);
        });
    } catch (const std::system_error&) {
        source_.reset(); // no thread to spare: the paint stretches the picture itself
    }
}

const win::PixelBuffer* StretchAhead::Stretched(const win::PixelBuffer& source, int width,
                                                int height) {
    if (source_.get() != &source || width != stretched_.width || height != stretched_.height)
        return nullptr;
    if (thread_) {
        SpinWait(done_); // a short wait, which the paint would otherwise spend stretching
        thread_.reset();
    }
    return &stretched_;
}

void StretchAhead::Stop() {
    // Raised before the thread is let go, so that it quits at its next band instead of finishing
    // the picture.
    stop_ = true;
    thread_.reset();
    source_.reset();
}
