#include "platform/win/PixelStretch.h"

#include <algorithm>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace win {

namespace {

// A run of source pixels along one axis.
struct Span {
    int first;
    int end; // one past the last
    bool operator==(const Span&) const = default;
};

// The source pixels that destination pixel j of a block stands for, along one axis, for a
// source extent `source` drawn onto `dest` pixels. Enlarging (or keeping the size) takes the
// nearest source pixel, (2j + 1) * source / (2 * dest); shrinking merges the whole run of source
// pixels that falls on the destination pixel.
Span SourceSpan(long long j, int source, int dest) {
    if (source <= dest) {
        const int nearest = static_cast<int>((2 * j + 1) * source / (2LL * dest));
        return {nearest, nearest + 1};
    }
    const int first = static_cast<int>(j * source / dest);
    const int end = static_cast<int>((j + 1) * source / dest);
    return {first, std::max(end, first + 1)};
}

// The runs of source pixels of consecutive destination pixels along one axis, cut to the
// source. Runs only move forward, so the destination pixels whose run lies wholly outside the
// source are at either end: they are left out.
struct AxisSpans {
    int first = 0; // the destination pixel of spans[0]
    std::vector<Span> spans;
};

// Destination pixels [areaFirst, areaEnd) of a block starting at `destStart`, `destExtent`
// long, that shows `sourceExtent` source pixels from `sourceStart` of a source `sourceSize`
// long.
AxisSpans MapAxis(int areaFirst, int areaEnd, int destStart, int destExtent, int sourceStart,
                  int sourceExtent, int sourceSize) {
    AxisSpans axis;
    axis.spans.reserve(static_cast<std::size_t>(std::max(0, areaEnd - areaFirst)));
    for (int d = areaFirst; d < areaEnd; ++d) {
        const Span span = SourceSpan(d - destStart, sourceExtent, destExtent);
        const Span cut{std::clamp(span.first + sourceStart, 0, sourceSize),
                       std::clamp(span.end + sourceStart, 0, sourceSize)};
        if (cut.first < cut.end) {
            if (axis.spans.empty())
                axis.first = d;
            axis.spans.push_back(cut);
        } else if (!axis.spans.empty()) {
            break;
        }
    }
    return axis;
}

// How dark a pixel looks: its luminance, in thousandths of a grey level.
int Brightness(std::uint32_t pixel) {
    return 299 * static_cast<int>((pixel >> 16) & 0xFF) +
           587 * static_cast<int>((pixel >> 8) & 0xFF) + 114 * static_cast<int>(pixel & 0xFF);
}

#if defined(__SSE2__)
// The brightness of four pixels: their bytes (blue, green, red, alpha) widened to 16 bits,
// multiplied by their weights and added in pairs.
__m128i Brightness(__m128i pixels) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights = _mm_setr_epi16(114, 587, 299, 0, 114, 587, 299, 0);
    // Blue + green, then red, of pixels 0 and 1, then of pixels 2 and 3.
    const __m128 low = _mm_castsi128_ps(_mm_madd_epi16(_mm_unpacklo_epi8(pixels, zero), weights));
    const __m128 high = _mm_castsi128_ps(_mm_madd_epi16(_mm_unpackhi_epi8(pixels, zero), weights));
    const __m128i blueGreen = _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i red = _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm_add_epi32(blueGreen, red);
}

// `yes` where `mask` is set, `no` elsewhere.
__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

__m128i Load(const void* at) {
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

void Store(void* at, __m128i value) {
    _mm_storeu_si128(static_cast<__m128i*>(at), value);
}
#endif

// The darkest pixel of each source column over the source rows of one destination row, and
// the row it is in (counted from the first), found a row at a time, four columns at a time
// where the processor can; then the darkest of each destination column's run of them.
class DarkestOfColumns {
public:
    explicit DarkestOfColumns(const AxisSpans& columns)
        : runs_(columns.spans), firstColumn_(columns.spans.front().first) {
        for (Span& run : runs_)
            run = {run.first - firstColumn_, run.end - firstColumn_};
        const auto count = static_cast<std::size_t>(runs_.back().end);
        brightness_.resize(count);
        pixels_.resize(count);
        rows_.resize(count);
        rank_.resize(count);
    }

    // Takes the first source row.
    void Start(const std::uint32_t* row) {
        const std::uint32_t* in = row + firstColumn_;
        const std::size_t count = pixels_.size();
        std::size_t x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= count; x += 4) {
            const __m128i pixels = Load(in + x);
            Store(&brightness_[x], Brightness(pixels));
            Store(&pixels_[x], pixels);
            Store(&rows_[x], _mm_setzero_si128());
        }
#endif
        for (; x < count; ++x) {
            brightness_[x] = Brightness(in[x]);
            pixels_[x] = in[x];
            rows_[x] = 0;
        }
    }

    // Merges a lower source row, `rowNumber` rows below the first: its pixel takes the place
    // where it is darker.
    void Merge(const std::uint32_t* row, int rowNumber) {
        const std::uint32_t* in = row + firstColumn_;
        const std::size_t count = pixels_.size();
        std::size_t x = 0;
#if defined(__SSE2__)
        const __m128i rows = _mm_set1_epi32(rowNumber);
        for (; x + 4 <= count; x += 4) {
            const __m128i pixels = Load(in + x);
            const __m128i brightness = Brightness(pixels);
            const __m128i darkest = Load(&brightness_[x]);
            const __m128i darker = _mm_cmplt_epi32(brightness, darkest);
            Store(&brightness_[x], Select(darker, brightness, darkest));
            Store(&pixels_[x], Select(darker, pixels, Load(&pixels_[x])));
            Store(&rows_[x], Select(darker, rows, Load(&rows_[x])));
        }
#endif
        for (; x < count; ++x) {
            const int brightness = Brightness(in[x]);
            const bool darker = brightness < brightness_[x];
            brightness_[x] = darker ? brightness : brightness_[x];
            pixels_[x] = darker ? in[x] : pixels_[x];
            rows_[x] = darker ? rowNumber : rows_[x];
        }
    }

    // Writes the darkest pixel of each destination column's run, ORed with `alpha`: the upper
    // of equally dark pixels, then the left.
    void Write(std::uint32_t* out, std::uint32_t alpha) {
        Rank();
        const std::uint64_t* rank = rank_.data();
        for (std::size_t c = 0; c < runs_.size(); ++c) {
            const std::uint64_t* best = rank + runs_[c].first;
            const std::uint64_t* end = rank + runs_[c].end;
            for (const std::uint64_t* x = best + 1; x < end; ++x)
                best = *x < *best ? x : best;
            out[c] = pixels_[static_cast<std::size_t>(best - rank)] | alpha;
        }
    }

private:
    // Each column's darkest pixel ranked by brightness, then by row.
    void Rank() {
        const std::size_t count = pixels_.size();
        std::size_t x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= count; x += 4) {
            const __m128i brightness = Load(&brightness_[x]);
            const __m128i rows = Load(&rows_[x]);
            Store(&rank_[x], _mm_unpacklo_epi32(rows, brightness));
            Store(&rank_[x + 2], _mm_unpackhi_epi32(rows, brightness));
        }
#endif
        for (; x < count; ++x)
            rank_[x] = std::uint64_t{static_cast<std::uint32_t>(brightness_[x])} << 32 |
                       static_cast<std::uint32_t>(rows_[x]);
    }

    std::vector<Span> runs_; // of each destination column, from firstColumn_
    int firstColumn_;        // the first source column read
    std::vector<int> brightness_;
    std::vector<std::uint32_t> pixels_;
    std::vector<int> rows_;
    std::vector<std::uint64_t> rank_;
};

const std::uint32_t* SourceRow(const PixelBuffer& from, int y) {
    return from.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(from.width);
}

} // namespace

void StretchPixels(const PixelBuffer& from, const RECT& source, PixelBuffer& to, const RECT& dest,
                   const RECT& area, std::uint32_t alpha) {
    const AxisSpans columns = MapAxis(area.left, area.right, dest.left, dest.Width(), source.left,
                                      source.Width(), from.width);
    const AxisSpans rows = MapAxis(area.top, area.bottom, dest.top, dest.Height(), source.top,
                                   source.Height(), from.height);
    if (columns.spans.empty() || rows.spans.empty())
        return;
    const bool shrinks = source.Width() > dest.Width() || source.Height() > dest.Height();
    std::optional<DarkestOfColumns> darkest;
    if (shrinks)
        darkest.emplace(columns);
    const std::size_t width = columns.spans.size();
    for (std::size_t r = 0; r < rows.spans.size(); ++r) {
        const Span span = rows.spans[r];
        std::uint32_t* out = to.pixels.data() +
                             static_cast<std::size_t>(rows.first + static_cast<int>(r)) *
                                 static_cast<std::size_t>(to.width) +
                             static_cast<std::size_t>(columns.first);
        if (r > 0 && span == rows.spans[r - 1]) { // an enlarged row: as the one above
            std::copy(out - to.width, out - to.width + width, out);
        } else if (!shrinks) { // one source pixel for each
            const std::uint32_t* in = SourceRow(from, span.first);
            for (std::size_t c = 0; c < width; ++c)
                out[c] = in[columns.spans[c].first] | alpha;
        } else {
            darkest->Start(SourceRow(from, span.first));
            for (int y = span.first + 1; y < span.end; ++y)
                darkest->Merge(SourceRow(from, y), y - span.first);
            darkest->Write(out, alpha);
        }
    }
}

} // namespace win
