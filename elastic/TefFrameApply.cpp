// Sizing one registered control for a scaling pass, always from the record's base values so
// that rounding never accumulates from pass to pass.
#include "elastic/ElastFrm.h"
#include "elastic/ElasticProps.h"
#include "elastic/TefFrame.h"
#include "platform/classes/TCustomGrid.h"
#include "platform/classes/TLabel.h"
#include "platform/classes/TStatusBar.h"
#include "platform/classes/TToolBar.h"

#include <algorithm>

using namespace elastic;

namespace {

void SetFontSize(TFont* font, int size) {
    if (font)
        font->SetSize(size);
}

// The factor of a grid's inner extent: the frame and scroll bars keep their pixel size. Falls
// back to `fallback` when either inner extent is under one pixel.
double InnerFactor(int newExtent, int baseExtent, int border, double fallback) {
    const int newInner = newExtent - border;
    const int baseInner = baseExtent - border;
    if (baseInner >= 1 && newInner >= 1)
        return static_cast<double>(newInner) / baseInner;
    return fallback;
}

void ResetGridFonts(const TefFrame& frame, TCustomGrid* grid) {
    grid->Font()->SetSize(frame.FFontSize);
    SetFontSize(FontProp(grid, "titlefont"), frame.FTitleFontSize);
}

// Columns added or removed since the capture are recorded afresh, at the base font sizes.
void RecaptureChangedColumns(TefFrame& frame, TCustomGrid* grid, double screenFactorX) {
    if (grid->ColCount() == frame.FColumnCount)
        return;
    ResetGridFonts(frame, grid);
    frame.RecaptureGridColumns(grid, screenFactorX);
}

void ApplyFonts(TefFrame& frame, TControl* control, TCustomGrid* grid, double fontFactor) {
    if (control->ClassName() == "TToolBar")
        return;
    if (grid && !frame.FFrameOwner->GridFontResize) {
        ResetGridFonts(frame, grid);
        return;
    }
    const auto scaled = [fontFactor](int base) { return ElasticRound(base * fontFactor); };
    frame.FAppliedFontFactor = fontFactor;
    if (frame.FExtraFonts) {
        const std::vector<TFont*>& fonts = *frame.FExtraFonts;
        const std::size_t count = std::min(fonts.size(), frame.FExtraFontSizes.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (fonts[i])
                fonts[i]->SetSize(scaled(frame.FExtraFontSizes[i]));
        }
    }
    SetFontSize(FontProp(control, "titlefont"), scaled(frame.FTitleFontSize));
    control->Font()->SetSize(scaled(frame.FFontSize));
    if (grid && HasProp(grid, "Columns") && frame.FCustomColumns)
        frame.ScanColumnFonts(grid, false);
    SetFontSize(FontProp(control, "TabFont"), scaled(frame.FTabFontSize));
}

void ApplyPanels(const TefFrame& frame, TControl* control, double fx) {
    auto* bar = dynamic_cast<TStatusBar*>(control);
    if (!frame.FHasPanels || !bar)
        return;
    TStatusPanels* panels = bar->Panels();
    // Panels added since the capture have no base width and keep their own.
    const int count = std::min(panels->Count(), frame.FPanelCount);
    for (int i = 0; i < count; ++i)
        panels->Items(i)->SetWidth(RoundScaled(frame.FPanelWidths[i], fx));
}

void ApplyGridColumns(TefFrame& frame, TCustomGrid* grid, int width, double fx,
                      double screenFactorX) {
    const bool plainGrid = HasProp(grid, "defaultcolwidth");
    if (!(plainGrid || IsDataAwareGrid(grid)) || !frame.FDataActive)
        return;
    const int border = grid->Width() - grid->ClientWidth();
    const double cf = InnerFactor(width, frame.FBaseWidth, border, fx);
    RecaptureChangedColumns(frame, grid, screenFactorX);
    const TElasticForm& owner = *frame.FFrameOwner;
    if ((owner.DBGridSelfResize && !plainGrid) || !frame.FCustomColumns)
        return;
    const int count = grid->ColCount();
    for (int i = 0; i < count; ++i) {
        const int base = frame.FColWidths[i];
        grid->SetColWidths(i, owner.GridColumnWidthResize ? RoundScaled(base, cf) : base);
    }
}

void ApplyGridRows(TefFrame& frame, TCustomGrid* grid, int height, double fy,
                   double screenFactorX) {
    const bool resize = frame.FFrameOwner->GridRowHeightResize;
    const auto rowHeight = [resize](int base, double factor) {
        return resize ? RoundScaled(base, factor) : base;
    };
    if (HasProp(grid, "defaultrowheight"))
        grid->SetDefaultRowHeight(rowHeight(frame.FDefaultRowHeight, fy));
    const bool dataAware = IsDataAwareGrid(grid);
    if (!(HasProp(grid, "defaultrowheight") || dataAware) || !frame.FDataActive)
        return;
    const int border = grid->Height() - grid->ClientHeight();
    const double rf = InnerFactor(height, frame.FBaseHeight, border, fy);
    RecaptureChangedColumns(frame, grid, screenFactorX);
    grid->SetDefaultRowHeight(rowHeight(frame.FDefaultRowHeight, rf));
    if (!dataAware)
        return;
    // Shrunk well below the capture size, a row still shows most of a line of text.
    const int textHeight = grid->CanvasTextHeight("1");
    if (resize && rf < 0.8L && grid->DefaultRowHeight() <= textHeight * 0.7L)
        grid->SetDefaultRowHeight(RoundScaled(textHeight, 0.7L));
    // A grid without rows has no title row to size.
    if (!HasProp(grid, "TitleFont") || grid->RowCount() == 0)
        return;
    grid->SetRowHeights(0, rowHeight(frame.FTitleRowHeight, rf));
    // The title row stays as much taller than a body row as its font is larger; a default row
    // height of 0 gives no ratio to keep.
    const int defaultRow = grid->DefaultRowHeight();
    if (resize && defaultRow != 0 &&
        static_cast<long double>(grid->RowHeights(0)) / defaultRow < frame.FTitleRatio)
        grid->SetRowHeights(0, RoundScaled(defaultRow, frame.FTitleRatio) + 1);
}

// Both button sizes follow the factor across the bar, so the buttons keep their proportions.
void ApplyToolBarButtons(const TefFrame& frame, TControl* control, double fx, double fy) {
    auto* bar = dynamic_cast<TToolBar*>(control);
    if (!bar || control->ClassName() != "TToolBar")
        return;
    const double factor = bar->Width() > bar->Height() ? fy : fx;
    bar->SetButtonHeight(TruncScaled(frame.FButtonHeight, factor));
    bar->SetButtonWidth(TruncScaled(frame.FButtonWidth, factor));
}

// An auto-sized label fits its text in the new font; a fixed one grows to fit it but never ends
// smaller than its scaled bounds.
void RemeasureLabel(TLabel* label) {
    if (label->AutoSize()) {
        label->SetAutoSize(false);
        label->SetAutoSize(true);
        return;
    }
    const int left = label->Left();
    const int top = label->Top();
    const int width = label->Width();
    const int height = label->Height();
    label->SetAutoSize(true);
    label->SetAutoSize(false);
    label->SetLeft(left);
    label->SetTop(top);
    if (label->Width() < width)
        label->SetWidth(width);
    if (label->Height() < height)
        label->SetHeight(height);
}

// Writing AutoSize off and on through the property runs the control's own setter, which refits
// the control to its new font.
void RefitAutoSize(TControl* control) {
    const TPropInfo* autoSize = GetPropInfo(control, "AutoSize");
    if (!autoSize || GetOrdProp(control, *autoSize) == 0)
        return;
    SetOrdProp(control, *autoSize, 0);
    SetOrdProp(control, *autoSize, 1);
}
} // namespace

void TefFrame::Apply(bool Horizontal, bool Vertical, bool Fonts, int ClientWidth, int ClientHeight,
                     int RefClientWidth, int RefClientHeight, double FontFactor,
                     double ScreenFactorX, TControl* Control) {
    FFrameOwner->FHorzResize = 1.0;
    double fx = 1.0;
    double fy = 1.0;
    int left = FBaseLeft;
    int top = FBaseTop;
    int width = FBaseWidth;
    int height = FBaseHeight;
    if (!FScaleEnabled) {
        Control->SetBounds(left, top, width, height);
        return;
    }
    auto* grid = dynamic_cast<TCustomGrid*>(Control);
    if (Fonts)
        ApplyFonts(*this, Control, grid, FontFactor);

    if (Horizontal) {
        fx = static_cast<double>(ClientWidth) / RefClientWidth;
        FFrameOwner->FHorzResize = fx;
        FHorzFactor = fx;
        left = RoundScaled(FBaseLeft, fx);
        width = RoundScaled(FBaseWidth, fx);
    }
    if (Vertical) {
        fy = static_cast<double>(ClientHeight) / RefClientHeight;
        FVertFactor = fy;
        top = RoundScaled(FBaseTop, fy);
        height = RoundScaled(FBaseHeight, fy);
    }
    Control->SetBounds(left, top, width, height);

    if (Horizontal) {
        ApplyPanels(*this, Control, fx);
        if (HasProp(Control, "Sections"))
            ScanHeaderSections(Control, false);
        if (grid)
            ApplyGridColumns(*this, grid, width, fx, ScreenFactorX);
    }
    if (Vertical && grid)
        ApplyGridRows(*this, grid, height, fy, ScreenFactorX);
    // A column re-capture above set the fonts back to their base sizes; scale them again, and
    // lay out the rows once more in the fonts the grid ends with.
    if (Fonts)
        ApplyFonts(*this, Control, grid, FontFactor);
    if (Vertical && grid)
        ApplyGridRows(*this, grid, height, fy, ScreenFactorX);

    ApplyToolBarButtons(*this, Control, fx, fy);
    if (auto* label = dynamic_cast<TLabel*>(Control))
        RemeasureLabel(label);
    RefitAutoSize(Control);
}
