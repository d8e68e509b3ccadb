#pragma once

#include "platform/classes/TObject.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class TComponent;
class TElasticForm;
class TControl;
class TCustomGrid;
class TFont;

// Rounds to the nearest integer with an exact half going down; negative values go toward
// zero. Raises EInvalidOp for a value that is not a finite number in the integer range.
int ElasticRound(double X);

// The elastic component's record of one registered control: its base bounds and sizes at the
// reference size, from which every pass computes the control's sizes afresh.
class TefFrame : public TObject {
public:
    // Copies the control's raw bounds and starts an empty extra-font list.
    void StoreBounds(TControl* Control);
    // Turns the stored raw bounds into base values at the given factors and records the base
    // sizes of the control's fonts, panels, sections, buttons, rows and columns.
    void Capture(TControl* Control, double HorzFactor, double VertFactor, double FontFactor,
                 double Scale);
    void CollectExtraFonts(TControl* Control);
    // Forgets the extra fonts reached through `Holder`, which is being freed: their entries
    // stay empty, so every size keeps its index.
    void DropExtraFontsOf(const TComponent* Holder);
    // Sizes the control for one pass from the base values: fonts at `FontFactor`, bounds at the
    // client size over the reference client size, then its panels, sections, grid columns and
    // rows and tool-bar buttons; labels and self-sizing controls re-measure in their new fonts.
    void Apply(bool Horizontal, bool Vertical, bool Fonts, int ClientWidth, int ClientHeight,
               int RefClientWidth, int RefClientHeight, double FontFactor, double ScreenFactorX,
               TControl* Control);

    void CaptureGridColumns(TCustomGrid* Grid, double HorzFactor);
    // The same inside a pass, whose font step has already scaled the fonts of the columns
    // captured before: their base sizes are their sizes over the font factor they were scaled
    // by, so that the pass leaves them at the sizes they have.
    void RecaptureGridColumns(TCustomGrid* Grid, double HorzFactor);
    void ReadStoredColumnWidths(TCustomGrid* Grid);
    void ScanColumnFonts(TCustomGrid* Grid, bool CaptureMode);
    void CaptureColumnFonts(TCustomGrid* Grid, TObject* Column, int Index);
    void ApplyColumnFonts(TObject* Column, int Index);
    void ScanHeaderSections(TControl* Control, bool CaptureMode);
    void CaptureSectionWidth(TObject* Section, int Index);
    void ApplySectionWidth(TObject* Section, int Index);

    TElasticForm* FFrameOwner = nullptr; // not owned
    int FBaseLeft = 0;
    int FBaseWidth = 0;
    int FBaseTop = 0;
    int FBaseHeight = 0;
    const bool FScaleFonts = true;
    double FHorzFactor = 1.0;
    double FVertFactor = 1.0;
    double FAppliedFontFactor = 1.0;
    bool FHasPanels = false;
    int FTitleRowHeight = 0;
    std::vector<int> FColWidths;
    std::vector<std::uint8_t> FColHasWidth;
    int FColumnCount = 0;
    // A column's entry is empty until a capture reached that column object.
    std::vector<std::optional<int>> FColFontSizes;
    std::vector<std::optional<int>> FColTitleFontSizes;
    bool FCustomColumns = false;
    bool FDataActive = true;
    const bool FKeepColCount = false;
    std::vector<int> FPanelWidths;
    int FPanelCount = 0;
    int FFontSize = 0;
    int FTitleFontSize = 0;
    int FDesignFontSize = 0;
    int FDesignTitleFontSize = 0;
    int FTabFontSize = 0;
    double FTitleRatio = 0.0;
    int FDefaultRowHeight = 0;
    int FButtonHeight = 0;
    int FButtonWidth = 0;
    bool FWasVisible = false;
    // The fonts belong to the controls; absent until the first StoreBounds. An entry whose
    // holder was freed is null.
    std::optional<std::vector<TFont*>> FExtraFonts;
    std::vector<int> FExtraFontSizes;
    bool FScaleEnabled = true;

private:
    // Starts an empty extra-font list.
    void ClearExtraFonts();
    void AddExtraFont(TFont* font, std::vector<TComponent*> holders);

    // For each extra font reached through another component than the control (a label's
    // FocusControl, say), that component and the font's index.
    std::vector<std::pair<const TComponent*, std::size_t>> FExtraFontHolders;
    // While RecaptureGridColumns runs: the factor the column fonts were scaled by, and which
    // column fonts and title fonts had a base size to be scaled from.
    struct ScaledColumnFonts {
        double factor;
        std::vector<bool> fonts;
        std::vector<bool> titles;
    };
    std::optional<ScaledColumnFonts> FScaledColumnFonts;
    // The base size of column `index`'s font (or title font) of `size`, which differs from the
    // grid's design size: a scaled one over its factor, any other times `captureFactor`.
    int ColumnFontBase(int size, double captureFactor, int index, bool title) const;

    // Raises FDefaultRowHeight above the grid's text height times `ratio`.
    void RaiseRowHeightFloor(TCustomGrid* Grid, double ratio);
};
