#include "elastic/TefFrame.h"
#include "elastic/ElasticProps.h"

#include "elastic/ElastFrm.h"
#include "platform/classes/TCustomGrid.h"
#include "platform/classes/TStatusBar.h"
#include "platform/classes/TToolBar.h"
#include "platform/rtl/FloatMath.h"

#include <string>

using namespace elastic;

namespace {

std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Appends the value of every property of `object` declared exactly as TFont.
void AppendFontProps(const TObject* object, std::vector<TFont*>& fonts) {
    for (const TPropInfo* prop : GetPropList(object->ClassType(), {TTypeKind::tkClass})) {
        if (prop->TypeName == "TFont") {
            if (auto* font = dynamic_cast<TFont*>(GetObjectProp(object, *prop)))
                fonts.push_back(font);
        }
    }
}
} // namespace

int ElasticRound(double X) {
    const std::int64_t t = Trunc(X);
    if (X - static_cast<double>(t) > 0.5)
        return static_cast<int>(Round(X));
    return static_cast<int>(t);
}

void TefFrame::StoreBounds(TControl* Control) {
    FBaseLeft = Control->Left();
    FBaseTop = Control->Top();
    FBaseWidth = Control->Width();
    FBaseHeight = Control->Height();
    FExtraFonts.emplace();
}

void TefFrame::Capture(TControl* Control, double HorzFactor, double VertFactor, double FontFactor,
                       double Scale) {
    FHasPanels = false;
    bool takeBaseFont = true;
    FExtraFonts.emplace();
    // No container of this class library singles out its children's ParentFont, and no control
    // class is kept out of the extra-font search.
    if (const TPropInfo* allowHiding = GetPropInfo(Control, "AllowHiding");
        allowHiding && GetOrdProp(Control, *allowHiding) == 0)
        SetOrdProp(Control, *allowHiding, 1);
    CollectExtraFonts(Control);
    if (!FExtraFonts->empty()) {
        FExtraFontSizes.clear();
        for (TFont* font : *FExtraFonts)
            FExtraFontSizes.push_back(font->Size());
    }
    if (HasProp(Control, "Sections"))
        ScanHeaderSections(Control, true);

    auto* grid = dynamic_cast<TCustomGrid*>(Control);
    const long double horz = static_cast<long double>(Scale) * HorzFactor;
    const long double vert = static_cast<long double>(Scale) * VertFactor;
    if (auto* bar = dynamic_cast<TStatusBar*>(Control)) {
        FHasPanels = true;
        TStatusPanels* panels = bar->Panels();
        FPanelCount = panels->Count();
        FPanelWidths.assign(FPanelCount, 0);
        for (int i = 0; i < FPanelCount; ++i) {
            TStatusPanel* panel = panels->Items(i);
            panel->SetWidth(RoundScaled(panel->Width(), horz));
            FPanelWidths[i] = panel->Width();
        }
    } else if (auto* toolBar = dynamic_cast<TToolBar*>(Control)) {
        FButtonHeight = RoundScaled(toolBar->ButtonHeight(), VertFactor);
        FButtonWidth = RoundScaled(toolBar->ButtonWidth(), HorzFactor);
        toolBar->SetParentFont(false);
    } else if (grid && HasProp(grid, "defaultcolwidth")) {
        takeBaseFont = false;
        FTitleRowHeight = grid->RowHeights(0);
        FDefaultRowHeight = grid->DefaultRowHeight();
        FDesignFontSize = grid->Font()->Size();
        FFontSize = TruncScaled(grid->Font()->Size(), FontFactor);
        CaptureGridColumns(grid, HorzFactor);
        FTitleRowHeight = RoundScaled(grid->RowHeights(0), VertFactor);
        FDefaultRowHeight = RoundScaled(grid->DefaultRowHeight(), VertFactor);
    }
    if (grid && HasProp(grid, "defaultrowheight")) {
        FTitleRowHeight = grid->RowHeights(0);
        FDefaultRowHeight = RoundScaled(grid->DefaultRowHeight(), VertFactor);
        if (IsDataAwareGrid(grid)) {
            const int minimum = RoundScaled(grid->CanvasTextHeight("1"), 1.2L);
            if (FDefaultRowHeight <= minimum)
                FDefaultRowHeight = minimum + 1;
        }
    }
    FDataActive = true;
    if (grid && HasProp(grid, "DataSource")) {
        if (TObject* source = GetObjectProp(grid, "DataSource")) {
            if (TObject* dataSet = GetObjectProp(source, "DataSet")) {
                if (const TPropInfo* active = GetPropInfo(dataSet, "Active"))
                    FDataActive = GetOrdProp(dataSet, *active) != 0;
            }
        }
    }
    FBaseLeft = RoundScaled(FBaseLeft, horz);
    FBaseTop = RoundScaled(FBaseTop, vert);
    FBaseWidth = RoundScaled(FBaseWidth, horz);
    FBaseHeight = RoundScaled(FBaseHeight, vert);
    if (grid || HasProp(Control, "defaultRowHeight") || IsDataAwareGrid(Control))
        Control->SetParentFont(false);
    if (takeBaseFont)
        FFontSize = TruncScaled(Control->Font()->Size(), FontFactor);
    for (int& size : FExtraFontSizes)
        size = TruncScaled(size, FontFactor);
    if (TFont* titleFont = FontProp(Control, "titlefont")) {
        FDesignTitleFontSize = titleFont->Size();
        FTitleFontSize = TruncScaled(titleFont->Size(), FontFactor);
        // A base font of size 0 gives no title-row minimum instead of a division by zero.
        FTitleRatio = FFontSize != 0 ? static_cast<double>(FTitleFontSize) / FFontSize : 0.0;
    }
    if (TFont* tabFont = FontProp(Control, "TabFont"))
        FTabFontSize = TruncScaled(tabFont->Size(), FontFactor);
}

void TefFrame::CollectExtraFonts(TControl* Control) {
    if (FFrameOwner && !FFrameOwner->LookForExtraFonts)
        return;
    std::vector<TFont*>& fonts = FExtraFonts.emplace();
    for (const TPropInfo* prop : GetPropList(Control->ClassType(), {TTypeKind::tkClass})) {
        if (prop->TypeName == "TTabSheet")
            continue;
        if (prop->TypeName == "TFont") {
            const std::string name = UpperCase(prop->Name);
            if (name == "FONT" || name == "TITLEFONT" || name == "TABFONT")
                continue;
            if (auto* font = dynamic_cast<TFont*>(GetObjectProp(Control, *prop)))
                fonts.push_back(font);
            continue;
        }
        const TObject* level2 = GetObjectProp(Control, *prop);
        if (!level2)
            continue;
        for (const TPropInfo* sub : GetPropList(level2->ClassType(), {TTypeKind::tkClass})) {
            TObject* value = GetObjectProp(level2, *sub);
            if (!value)
                continue;
            if (sub->TypeName == "TFont") {
                if (auto* font = dynamic_cast<TFont*>(value))
                    fonts.push_back(font);
            } else {
                AppendFontProps(value, fonts);
            }
        }
    }
}
