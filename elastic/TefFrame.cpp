/*
 * Turns a control's current bounds, fonts and row, column or panel sizes into the base values that
 * scaling starts from. StoreBounds takes the raw bounds and Capture multiplies them in place, so
 * their order matters. Capture also rebuilds the list of extra fonts, whose sizes sit at the same
 * index in a second list, and DropExtraFontsOf empties entries when a component on the way to a
 * font is freed. Capturing is not read-only: it can change panel widths, ParentFont and
 * AllowHiding on the control.
 */
#include "elastic/TefFrame.h"
#include "elastic/ElasticProps.h"

#include "elastic/ElastFrm.h"
#include "platform/classes/TCustomGrid.h"
#include "platform/classes/TStatusBar.h"
#include "platform/classes/TToolBar.h"
#include "platform/rtl/FloatMath.h"

#include <initializer_list>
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

// The value of every property of `object` declared exactly as TFont.
std::vector<TFont*> FontPropsOf(const TObject* object) {
    std::vector<TFont*> fonts;
    for (const TPropInfo* prop : GetPropList(object->ClassType(), {TTypeKind::tkClass})) {
        if (prop->TypeName == "TFont") {
            if (auto* font = dynamic_cast<TFont*>(GetObjectProp(object, *prop)))
                fonts.push_back(font);
        }
    }
    return fonts;
}

// The components on the way from a control to one of its extra fonts: freeing any of them may
// free the font.
std::vector<TComponent*> HoldersOf(std::initializer_list<TObject*> path) {
    std::vector<TComponent*> holders;
    for (TObject* object : path) {
        if (auto* component = dynamic_cast<TComponent*>(object))
            holders.push_back(component);
    }
    return holders;
}
} // namespace

// Rounds up only above one half and otherwise cuts toward zero: 2.7 gives 3, but 2.5 gives 2. For
// negative input the difference is never positive, so -2.7 gives -2.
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
    ClearExtraFonts();
}

void TefFrame::Capture(TControl* Control, double HorzFactor, double VertFactor, double FontFactor,
                       double Scale) {
    FHasPanels = false;
    bool takeBaseFont = true;
    // Needed although CollectExtraFonts clears as well: that method returns early when the owner
    // has the search switched off, and old pointers would then stay in the list.
    ClearExtraFonts();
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
            // The panel itself is resized, not just its record, so a later capture starts from the
            // width set here.
            panel->SetWidth(RoundScaled(panel->Width(), horz));
            FPanelWidths[i] = panel->Width();
        }
    } else if (auto* toolBar = dynamic_cast<TToolBar*>(Control)) {
        FButtonHeight = RoundScaled(toolBar->ButtonHeight(), VertFactor);
        FButtonWidth = RoundScaled(toolBar->ButtonWidth(), HorzFactor);
        // With ParentFont on, a change of the parent's font would replace the size that scaling
        // gives this control.
        toolBar->SetParentFont(false);
    } else if (grid && HasProp(grid, "defaultcolwidth")) {
        takeBaseFont = false;
        FTitleRowHeight = TitleRowHeight(grid);
        FDefaultRowHeight = grid->DefaultRowHeight();
        FDesignFontSize = grid->Font()->Size();
        FFontSize = TruncScaled(grid->Font()->Size(), FontFactor);
        CaptureGridColumns(grid, HorzFactor);
        FTitleRowHeight = RoundScaled(TitleRowHeight(grid), VertFactor);
        FDefaultRowHeight = RoundScaled(grid->DefaultRowHeight(), VertFactor);
    }
    if (grid && HasProp(grid, "defaultrowheight")) {
        FTitleRowHeight = TitleRowHeight(grid);
        FDefaultRowHeight = RoundScaled(grid->DefaultRowHeight(), VertFactor);
        if (IsDataAwareGrid(grid)) {
            // Keeps a data row taller than its text: a text height of 15 gives a minimum of 18, so
            // a row of 18 or less becomes 19.
            const int minimum = RoundScaled(grid->CanvasTextHeight("1"), 1.2L);
            if (FDefaultRowHeight <= minimum)
                FDefaultRowHeight = minimum + 1;
        }
    }
    // Stays true unless the grid's dataset reports itself closed. RecaptureControl leaves the
    // column widths alone when it is false.
    FDataActive = true;
    if (grid && HasProp(grid, "DataSource")) {
        if (TObject* source = GetObjectProp(grid, "DataSource")) {
            if (TObject* dataSet = GetObjectProp(source, "DataSet")) {
                if (const TPropInfo* active = GetPropInfo(dataSet, "Active"))
                    FDataActive = GetOrdProp(dataSet, *active) != 0;
            }
        }
    }
    // Each call multiplies again: a left of 80 at 1.25 becomes 100, and a second call without
    // StoreBounds would make it 125. The first pass relies on this to put the screen factors onto
    // bounds stored earlier.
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
    // Has to come after FFontSize is set, since the ratio divides by it: a title size of 12 over a
    // base size of 10 gives 1.2.
    if (TFont* titleFont = FontProp(Control, "titlefont")) {
        FDesignTitleFontSize = titleFont->Size();
        FTitleFontSize = TruncScaled(titleFont->Size(), FontFactor);
        // A base font of size 0 gives no title-row minimum instead of a division by zero.
        FTitleRatio = FFontSize != 0 ? static_cast<double>(FTitleFontSize) / FFontSize : 0.0;
    }
    if (TFont* tabFont = FontProp(Control, "TabFont"))
        FTabFontSize = TruncScaled(tabFont->Size(), FontFactor);
}

// Searches three levels: fonts of the control, of its object properties, and of the object
// properties of those. A record without an owner is searched too.
void TefFrame::CollectExtraFonts(TControl* Control) {
    if (FFrameOwner && !FFrameOwner->LookForExtraFonts)
        return;
    ClearExtraFonts();
    for (const TPropInfo* prop : GetPropList(Control->ClassType(), {TTypeKind::tkClass})) {
        if (prop->TypeName == "TTabSheet")
            continue;
        if (prop->TypeName == "TFont") {
            const std::string name = UpperCase(prop->Name);
            // Capture keeps these three in fields of their own, so listing them here would record
            // them twice.
            if (name == "FONT" || name == "TITLEFONT" || name == "TABFONT")
                continue;
            if (auto* font = dynamic_cast<TFont*>(GetObjectProp(Control, *prop)))
                AddExtraFont(font, {});
            continue;
        }
        TObject* level2 = GetObjectProp(Control, *prop);
        if (!level2)
            continue;
        for (const TPropInfo* sub : GetPropList(level2->ClassType(), {TTypeKind::tkClass})) {
            TObject* value = GetObjectProp(level2, *sub);
            if (!value)
                continue;
            if (sub->TypeName == "TFont") {
                if (auto* font = dynamic_cast<TFont*>(value))
                    AddExtraFont(font, HoldersOf({level2}));
            } else {
                for (TFont* font : FontPropsOf(value))
                    AddExtraFont(font, HoldersOf({level2, value}));
            }
        }
    }
}

// Entries are set to null and not erased, because FExtraFontSizes and the remaining holder entries
// refer to fonts by index. A font with two holders is emptied when the first one goes.
void TefFrame::DropExtraFontsOf(const TComponent* Holder) {
    std::erase_if(FExtraFontHolders, [this, Holder](const auto& entry) {
        if (entry.first != Holder)
            return false;
        (*FExtraFonts)[entry.second] = nullptr;
        return true;
    });
}

// Leaves an empty list, not an empty optional, so that it can be dereferenced afterwards. The
// holders go too, as their indices point into the old list.
void TefFrame::ClearExtraFonts() {
    FExtraFonts.emplace();
    FExtraFontHolders.clear();
}

void TefFrame::AddExtraFont(TFont* font, std::vector<TComponent*> holders) {
    for (TComponent* holder : holders) {
        // The current size is the index the font gets from the push_back below, so holders must be
        // recorded first.
        FExtraFontHolders.emplace_back(holder, FExtraFonts->size());
        // The component tells every record when a holder is freed.
        if (FFrameOwner)
            FFrameOwner->FreeNotification(holder);
    }
    FExtraFonts->push_back(font);
}
