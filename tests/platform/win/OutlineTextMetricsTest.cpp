#include "platform/win/OutlineTextMetrics.h"

#include <gtest/gtest.h>

namespace {

TEST(GetOutlineTextMetrics, OnlyOutlineFontsHaveOutlineMetrics) {
    const struct {
        const char* face;
        int weight;
        bool italic;
        bool outline;
    } cases[] = {
        // Raster on the platform, although the display substitutes an outline family.
        {"MS Sans Serif", win::FW_NORMAL, false, false},
        {"ms sans serif", win::FW_BOLD, true, false},
        {"System", win::FW_NORMAL, false, false},
        {"Courier", win::FW_NORMAL, false, false},
        // Outline families, and families that fontconfig resolves to one.
        {"DejaVu Sans", win::FW_NORMAL, false, true},
        {"DejaVu Sans", win::FW_BOLD, true, true},
        {"MS Sans Serif Extra", win::FW_NORMAL, false, true},
        {"", win::FW_NORMAL, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        win::LogFont font;
        font.faceName = c.face;
        font.weight = c.weight;
        font.italic = c.italic;
        EXPECT_EQ(win::GetOutlineTextMetrics(font) != 0, c.outline);
    }
}

} // namespace
