// The record's routines for grid columns and rows and for header sections.
#include "elastic/ElastFrm.h"
#include "elastic/ElasticProps.h"
#include "elastic/TefFrame.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/TCollection.h"
#include "platform/classes/TCustomGrid.h"
#include "platform/classes/TParser.h"
#include "platform/rtl/FloatMath.h"
#include "platform/win/ScreenMetrics.h"

#include <algorithm>

using namespace elastic;

namespace {

// Sets the size of the font held by `object`'s property `name` and writes it back through the
// property, so the owner's setter runs.
void SetFontPropSize(TObject* object, std::string_view name, int size) {
    const TPropInfo* prop = GetPropInfo(object, name);
    auto* font = prop ? dynamic_cast<TFont*>(GetObjectProp(object, *prop)) : nullptr;
    if (!font)
        return;
    font->SetSize(size);
    // A property without a setter still gets the new size, because the line above changed the font
    // object it holds.
    if (prop->SetObj)
        prop->SetObj(object, font);
}

// The collection held by `object`'s property `name`, or nullptr.
TCollection* CollectionProp(const TObject* object, std::string_view name) {
    return dynamic_cast<TCollection*>(GetObjectProp(object, name));
}

// Which entries hold a value.
std::vector<bool> WithValues(const std::vector<std::optional<int>>& entries) {
    std::vector<bool> present;
    for (const std::optional<int>& entry : entries)
        present.push_back(entry.has_value());
    return present;
}
} // namespace

// Works in a fixed order: row heights first, since the font scan may raise FDefaultRowHeight; then
// the design font sizes, because CaptureColumnFonts compares column sizes with them; then the
// widths; and last the base font sizes again. A TDBGrid keeps its own fonts throughout.
void TefFrame::CaptureGridColumns(TCustomGrid* Grid, double HorzFactor) {
    if (!HasProp(Grid, "defaultrowheight")) {
        FTitleRowHeight = TitleRowHeight(Grid);
        FDefaultRowHeight = Grid->DefaultRowHeight();
        // A title row taller than the whole screen is not taken as a height: with 1080 screen
        // lines, a title row of 1200 and a default row of 17, 17 is recorded.
        if (win::GetSystemMetrics(win::SM_CYSCREEN) < FTitleRowHeight)
            FTitleRowHeight = FDefaultRowHeight;
    }
    const bool keepsFonts = Grid->ClassName() == "TDBGrid";
    if (!keepsFonts) {
        Grid->Font()->SetSize(FDesignFontSize);
        SetFontPropSize(Grid, "titlefont", FDesignTitleFontSize);
    }
    // Every per-column array gets this length, and later passes compare it with ColCount() to
    // detect added or removed columns.
    FColumnCount = Grid->ColCount();
    FColWidths.assign(FColumnCount, 0);
    FColHasWidth.assign(FColumnCount, 0);
    FColFontSizes.assign(FColumnCount, std::nullopt);
    FColTitleFontSizes.assign(FColumnCount, std::nullopt);
    // Exactly two columns, both 64 wide, count as not customised, and passes then leave column
    // widths and column fonts alone. Widths 64 and 80 count as customised.
    FCustomColumns = !(FColumnCount == 2 && Grid->ColWidths(0) == 64 && Grid->ColWidths(1) == 64);
    if (FCustomColumns && IsDataAwareGrid(Grid) && FDataActive) {
        try {
            ReadStoredColumnWidths(Grid);
        } catch (...) {
            // Without its stored description the grid has no widths to apply: no count is
            // recorded, so no pass sets a column until a capture succeeds.
            FColumnCount = 0;
            // The arrays are emptied along with the count so their lengths still agree. A grid
            // that has columns now differs from the recorded count, which makes
            // RecaptureChangedColumns try again.
            FColWidths.clear();
            FColHasWidth.clear();
            FColFontSizes.clear();
            FColTitleFontSizes.clear();
            throw;
        }
        ScanColumnFonts(Grid, true);
    }
    // A customised grid with a default column width scales every column; otherwise only columns
    // flagged by ReadStoredColumnWidths are scaled. At a factor of 1.25, a width of 80 is recorded
    // as 100 in the first case, while an unflagged column keeps 80.
    const bool scaleEvery = HasProp(Grid, "DefaultColWidth") && FCustomColumns;
    for (int i = 0; i < FColumnCount; ++i) {
        const int width = Grid->ColWidths(i);
        FColWidths[i] = (scaleEvery || FColHasWidth[i]) ? RoundScaled(width, HorzFactor) : width;
    }
    if (!keepsFonts) {
        Grid->Font()->SetSize(FFontSize);
        SetFontPropSize(Grid, "titlefont", FTitleFontSize);
    }
}

// The lists of present entries have to be copied before the capture, which empties both font
// arrays.
void TefFrame::RecaptureGridColumns(TCustomGrid* Grid, double HorzFactor) {
    // A factor of 0 left every font at 0: their sizes are all there is to take.
    FScaledColumnFonts =
        ScaledColumnFonts{FAppliedFontFactor > 0 ? FAppliedFontFactor : 1.0,
                          WithValues(FColFontSizes), WithValues(FColTitleFontSizes)};
    try {
        CaptureGridColumns(Grid, HorzFactor);
    } catch (...) {
        // Left in place, this state would make a later ordinary capture divide font sizes by an
        // outdated factor.
        FScaledColumnFonts.reset();
        throw;
    }
    FScaledColumnFonts.reset();
}

// With a scaled factor of 1.5, a column font of 12 that had a base size goes back to 8. A column
// added since has no such entry, so at a capture factor of 1.25 its 12 becomes 15.
int TefFrame::ColumnFontBase(int size, double captureFactor, int index, bool title) const {
    if (FScaledColumnFonts) {
        const std::vector<bool>& scaled =
            title ? FScaledColumnFonts->titles : FScaledColumnFonts->fonts;
        if (index < static_cast<int>(scaled.size()) && scaled[index])
            return ElasticRound(size / FScaledColumnFonts->factor);
    }
    return ElasticRound(size * captureFactor);
}

// Records only whether a column's description mentions a width; the width itself is read from the
// grid in CaptureGridColumns. If the grid's name or its column list is not found, the flags stay
// 0.
void TefFrame::ReadStoredColumnWidths(TCustomGrid* Grid) {
    const std::string name = Grid->Name();
    const std::string& text = FindFormResource(FFrameOwner->Owner()->ClassName());
    TParser parser(text);
    while (!parser.AtEnd() && parser.TokenString() != name)
        parser.NextToken();
    if (parser.AtEnd())
        return;
    // Stopping at the next "object" keeps the column list of another component from being taken
    // for this grid's.
    while (!parser.AtEnd() && parser.TokenString() != "object" && parser.TokenString() != "Columns")
        parser.NextToken();
    if (parser.TokenString() != "Columns")
        return;
    int index = -1;
    // The bound on index keeps the writes below inside FColHasWidth, even if the text lists more
    // items than the grid has columns.
    while (!parser.AtEnd() && parser.TokenString() != ">" && index < FColumnCount - 1) {
        parser.NextToken();
        if (parser.TokenString() == "item") {
            ++index;
            FColHasWidth[index] = 0;
        } else if (parser.TokenString() == "Width" && index >= 0) {
            FColHasWidth[index] = 1;
        }
    }
}

void TefFrame::ScanColumnFonts(TCustomGrid* Grid, bool CaptureMode) {
    // A grid whose data source is unassigned is passed over; during a capture its column entries
    // therefore stay empty.
    if (HasProp(Grid, "DataSource") && !GetObjectProp(Grid, "DataSource"))
        return;
    TCollection* columns = CollectionProp(Grid, "Columns");
    if (!columns || columns->ClassName() == "TColumns")
        return;
    // Only the captured columns have entries.
    const int count = std::min(columns->Count(), FColumnCount);
    for (int i = 0; i < count; ++i) {
        if (CaptureMode)
            CaptureColumnFonts(Grid, columns->Items(i), i);
        else
            ApplyColumnFonts(columns->Items(i), i);
    }
}

void TefFrame::CaptureColumnFonts(TCustomGrid* Grid, TObject* Column, int Index) {
    TFont* font = FontProp(Column, "Font");
    if (!font)
        return;
    // Column fonts are captured with the factor the record's own font was captured with.
    const double factor = FFrameOwner->FFontScreenFactor;
    int size = font->Size();
    FColFontSizes[Index] = size;
    // A size equal to the design size is kept as it is, and any other is converted. With a design
    // size of 8 and a factor of 1.25, 8 stays 8 and 12 becomes 15.
    if (size != FDesignFontSize) {
        FColFontSizes[Index] = ColumnFontBase(size, factor, Index, false);
        if (FFontSize != 0)
            RaiseRowHeightFloor(Grid, static_cast<double>(*FColFontSizes[Index]) / FFontSize);
    }
    if (HasProp(Column, "Title")) {
        TFont* titleFont = FontProp(GetObjectProp(Column, "Title"), "Font");
        if (!titleFont)
            return;
        size = titleFont->Size();
        FColTitleFontSizes[Index] = size;
        if (size != FDesignTitleFontSize)
            FColTitleFontSizes[Index] = ColumnFontBase(size, factor, Index, true);
    } else if (TFont* headerFont = FontProp(Column, "HeaderFont")) {
        size = headerFont->Size();
        FColTitleFontSizes[Index] = size;
        if (size != FDesignFontSize) {
            FColTitleFontSizes[Index] = ColumnFontBase(size, FAppliedFontFactor, Index, true);
            if (FFontSize != 0)
                RaiseRowHeightFloor(Grid,
                                    static_cast<double>(*FColTitleFontSizes[Index]) / FFontSize);
        }
    }
}

// Only ever raises the height, so after several columns the largest need wins. A text height of 16
// at ratio 1.5 gives 24, plus one pixel: a default row of 17 becomes 25, one of 30 stays.
void TefFrame::RaiseRowHeightFloor(TCustomGrid* Grid, double ratio) {
    const int textHeight = RoundScaled(Grid->CanvasTextHeight("1"), ratio);
    FDefaultRowHeight = std::max(FDefaultRowHeight, textHeight + 1);
}

// Index must lie within the captured columns, which ScanColumnFonts ensures. An empty entry leaves
// that font untouched.
void TefFrame::ApplyColumnFonts(TObject* Column, int Index) {
    if (!HasProp(Column, "Font"))
        return;
    const double factor = FFrameOwner->FFontFactor;
    if (FColFontSizes[Index])
        SetFontPropSize(Column, "Font", ElasticRound(*FColFontSizes[Index] * factor));
    const std::optional<int> titleSize = FColTitleFontSizes[Index];
    if (HasProp(Column, "Title")) {
        TObject* title = GetObjectProp(Column, "Title");
        if (titleSize && HasProp(title, "Font"))
            SetFontPropSize(title, "Font", ElasticRound(*titleSize * factor));
    } else if (titleSize && HasProp(Column, "HeaderFont")) {
        SetFontPropSize(Column, "HeaderFont", ElasticRound(*titleSize * factor));
    }
}

void TefFrame::ScanHeaderSections(TControl* Control, bool CaptureMode) {
    if (Control->ClassName() == "THeader")
        return;
    TCollection* sections = CollectionProp(Control, "Sections");
    if (!sections)
        return;
    // The count follows the control even on a rescale, while FPanelWidths keeps its captured
    // length. With three captured sections and five present, a rescale sets the first three.
    FPanelCount = sections->Count();
    // A capture gives a changed number of sections an array of its own size. Sections added
    // since have no base width, so a rescale leaves them as they are.
    if (CaptureMode && static_cast<int>(FPanelWidths.size()) != FPanelCount)
        FPanelWidths.resize(FPanelCount, 0);
    const int count = std::min(FPanelCount, static_cast<int>(FPanelWidths.size()));
    for (int i = 0; i < count; ++i) {
        if (CaptureMode)
            CaptureSectionWidth(sections->Items(i), i);
        else
            ApplySectionWidth(sections->Items(i), i);
    }
}

void TefFrame::CaptureSectionWidth(TObject* Section, int Index) {
    const TPropInfo* width = GetPropInfo(Section, "Width");
    if (!width)
        return;
    // The base width includes both screen factors: 80 at 1.25 and 1.5 is recorded as 150.
    const long double factor =
        static_cast<long double>(FFrameOwner->FFontScreenFactor) * FFrameOwner->FScreenFactorX;
    FPanelWidths[Index] = RoundScaled(GetOrdProp(Section, *width), factor);
}

void TefFrame::ApplySectionWidth(TObject* Section, int Index) {
    const TPropInfo* width = GetPropInfo(Section, "Width");
    if (!width)
        return;
    // FHorzResize must already hold this pass's factor, which Apply sets before it scans the
    // sections. A base of 75 at 0.5 gives 37, as an exact half goes down.
    SetOrdProp(Section, *width, ElasticRound(FPanelWidths[Index] * FFrameOwner->FHorzResize));
}
