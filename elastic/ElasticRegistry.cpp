/*
 * Keeps the list of controls that the form scales and, at the same index, the record with each
 * one's base sizes. CollectControls walks a container and lists what it finds, AddSubControls
 * gives those entries their records, and AddControl registers a single late control. Below
 * FControlCount a non-null entry of FControlList needs its record in FFrames, so reordering moves
 * both together and a freed control leaves a null entry behind. Adding a control recaptures
 * everything, which makes the form's present size the new reference.
 */
#include "elastic/ElastFrm.h"
#include "elastic/ElasticProps.h"
#include "elastic/TefFrame.h"

#include "platform/classes/TCustomGrid.h"
#include "platform/classes/TStatusBar.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatMath.h"

#include <algorithm>
#include <utility>

using namespace elastic;

namespace {

// A notebook whose pages stay unregistered while their contents are scaled.
constexpr const char* kNotebookClass = "TOvcNotebook";
constexpr const char* kStatusBarClass = "TStatusBar";

bool IsRegistrable(const TControl* control, const TWinControl* parent) {
    const std::string& className = control->ClassName();
    // A page of a paged control moves with its owner; its contents are scaled instead.
    if (HasProp(control, "PageIndex") && className != kNotebookClass && !HasProp(control, "Pages"))
        return false;
    // Status bars are registered at the form's first activation. No other container of this
    // class library keeps its children out.
    return parent->ClassName() != kNotebookClass && className != kStatusBarClass;
}

// Undoes a scaling to get back a base value, so the factor must be the one the control was last
// scaled with: 150 pixels at 1.5 give 100.
int ScaledDown(int value, double factor) {
    return static_cast<int>(Round(Divide(value, factor)));
}

void ResetScreenFactors(TElasticForm& owner) {
    owner.FScreenFactorX = 1.0;
    owner.FScreenFactorY = 1.0;
    owner.FFontScreenFactor = 1.0;
}

// StoreBounds has to run first: Capture multiplies the bounds already in the record, so a repeated
// capture would otherwise scale old values again.
void CaptureFrame(TElasticForm& owner, TefFrame& frame, TControl* control) {
    frame.StoreBounds(control);
    frame.Capture(control, owner.FScreenFactorX, owner.FScreenFactorY, owner.FFontScreenFactor,
                  1.0);
}

std::unique_ptr<TefFrame> MakeFrame(TElasticForm& owner, TControl* control) {
    auto frame = std::make_unique<TefFrame>();
    // Set before the capture, which asks the owner whether to look for extra fonts and registers
    // their holders with it.
    frame->FFrameOwner = &owner;
    CaptureFrame(owner, *frame, control);
    frame->FWasVisible = control->Visible();
    return frame;
}

// Late registrations may outnumber the spare records; the array grows, indices stay aligned.
void ReserveFrames(TElasticForm& owner, int count) {
    if (owner.FFrames.size() < static_cast<std::size_t>(count))
        owner.FFrames.resize(count);
}

// The coordinate and direction that order one alignment. Bottom and right groups start with the
// largest coordinate, because the control nearest that edge is laid out first.
struct AlignGroup {
    TAlign align;
    int (TControl::*key)() const;
    bool largestFirst;
};

// The order in which aligned controls are laid out: edges first, the client area last.
constexpr AlignGroup kAlignGroups[] = {
    {alTop, &TControl::Top, false},     {alBottom, &TControl::Top, true},
    {alLeft, &TControl::Left, false},   {alRight, &TControl::Left, true},
    {alClient, &TControl::Left, false},
};

// Takes the group's controls by their key; of equal keys the later entry comes first.
void AppendSorted(std::vector<TControl*> group, const AlignGroup& order,
                  std::vector<TControl*>& target) {
    // Reversing before a stable sort is what turns ties around: A at 0, B at 0 and C at 20 are
    // sorted as C, B, A and come out as B, A, C.
    std::reverse(group.begin(), group.end());
    std::stable_sort(group.begin(), group.end(), [&order](TControl* a, TControl* b) {
        const int ka = (a->*order.key)();
        const int kb = (b->*order.key)();
        return order.largestFirst ? ka > kb : ka < kb;
    });
    target.insert(target.end(), group.begin(), group.end());
}

} // namespace

// Walks depth first, so a container is listed before its contents. FControlCount and FFrames stay
// untouched; AddSubControls has to follow to count the new entries and make their records.
void TElasticForm::CollectControls(TWinControl* Container) {
    const int count = Container->ControlCount();
    for (int i = 0; i < count; ++i) {
        TControl* child = Container->Controls(i);
        if (child->ClassName() == kStatusBarClass) {
            FStatusBars.push_back(child);
            FStatusBarsPending = true;
            FreeNotification(child);
        }
        // An unnamed or refused control stays out of the list, but the descent below still reaches
        // its children.
        if (!child->Name().empty() && IsRegistrable(child, Container)) {
            FControlList.push_back(child);
            // A control may be freed while the form lives; it must not be scaled after.
            FreeNotification(child);
        }
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
            CollectControls(windowed);
    }
}

// FControlList entries become null instead of being erased, because erasing one would pair the
// later controls with the wrong records. FAlignedControls keeps its length too, as AddControl
// takes its size as an insertion position. FStatusBars and FExcluded have no parallel records and
// can shrink.
void TElasticForm::DropControl(const TComponent* AComponent) {
    const auto freed = [AComponent](const TControl* control) { return control == AComponent; };
    std::replace_if(FControlList.begin(), FControlList.end(), freed, nullptr);
    std::replace_if(FAlignedControls.begin(), FAlignedControls.end(), freed, nullptr);
    std::erase_if(FStatusBars, freed);
    std::erase_if(FExcluded, freed);
    for (const std::unique_ptr<TefFrame>& frame : FFrames) {
        if (frame)
            frame->DropExtraFontsOf(AComponent);
    }
}

// Appends to FAlignedControls, so AddControl clears that list before calling. Controls whose
// alignment is not in the table, such as alNone, follow the groups in their registered order.
void TElasticForm::SortAlignedControls() {
    std::vector<std::vector<TControl*>> groups(std::size(kAlignGroups));
    std::vector<TControl*> unaligned;
    for (TControl* control : FControlList) {
        const TAlign align = AlignOf(control);
        auto group = std::find_if(std::begin(kAlignGroups), std::end(kAlignGroups),
                                  [align](const AlignGroup& g) { return g.align == align; });
        if (group == std::end(kAlignGroups))
            unaligned.push_back(control);
        else
            groups[group - std::begin(kAlignGroups)].push_back(control);
    }
    for (std::size_t g = 0; g < groups.size(); ++g)
        AppendSorted(std::move(groups[g]), kAlignGroups[g], FAlignedControls);
    FAlignedControls.insert(FAlignedControls.end(), unaligned.begin(), unaligned.end());
    MergeControlOrder();
}

// Puts FControlList into the order of FAlignedControls and carries the records along. If A, B, C
// become C, A, B, the record at index 2 moves to index 0.
void TElasticForm::MergeControlOrder() {
    std::vector<TControl*> merged = FAlignedControls;
    int index = 0;
    for (TControl* control : FControlList) {
        if (!FindInList(&FAlignedControls, control, index))
            merged.push_back(control);
    }
    // Each record follows its control to the control's new place.
    const std::size_t recorded = std::min({FControlList.size(), FFrames.size(),
                                           static_cast<std::size_t>(std::max(FControlCount, 0))});
    std::vector<std::pair<TControl*, std::unique_ptr<TefFrame>>> records;
    for (std::size_t i = 0; i < recorded; ++i)
        records.emplace_back(FControlList[i], std::move(FFrames[i]));
    FControlList = std::move(merged);
    for (std::size_t i = 0; i < records.size() && i < FControlList.size(); ++i) {
        // A claimed record is null after its move, so testing entry.second makes repeated entries,
        // such as the nulls of several freed controls, take different records.
        auto match = std::find_if(records.begin(), records.end(), [this, i](const auto& entry) {
            return entry.first == FControlList[i] && entry.second;
        });
        if (match != records.end())
            FFrames[i] = std::move(match->second);
    }
}

// Index is written only on success. A null Item matches the entry of a freed control, which is why
// RecaptureControl rejects null before it searches.
bool TElasticForm::FindInList(const std::vector<TControl*>* List, const TControl* Item,
                              int& Index) {
    if (!List)
        return false;
    auto found = std::find(List->begin(), List->end(), Item);
    if (found == List->end())
        return false;
    Index = static_cast<int>(found - List->begin());
    return true;
}

// Gives 0 when no registered windowed control has this name, which RunPass tests before moving the
// focus. If several match, the last one wins.
win::HWND TElasticForm::HandleOfControl(const std::string& Name) const {
    win::HWND result = 0;
    for (int i = 0; i < FControlCount && i < static_cast<int>(FControlList.size()); ++i) {
        auto* windowed = dynamic_cast<TWinControl*>(FControlList[i]);
        if (windowed && windowed->Name() == Name)
            result = windowed->Handle();
    }
    return result;
}

TWinControl* TElasticForm::ControlOfHandle(win::HWND Handle) const {
    TWinControl* result = nullptr;
    for (int i = 0; i < FControlCount && i < static_cast<int>(FControlList.size()); ++i) {
        auto* windowed = dynamic_cast<TWinControl*>(FControlList[i]);
        if (windowed && windowed->Handle() == Handle)
            result = windowed;
    }
    return result;
}

// Rewrites the base values of one control from its present size by dividing out the factors in its
// record. The form's reference size stays, unlike in RecaptureAll.
void TElasticForm::RecaptureControl(TControl* C) {
    if (dynamic_cast<TForm*>(C))
        FRefFontSize = FFont->Size();
    int index = 0;
    // No control is found at the entries that freed controls left empty.
    if (!C || !FindInList(&FControlList, C, index) || index >= FControlCount)
        return;
    TefFrame& record = *FFrames[index];
    try {
        record.FBaseLeft = ScaledDown(C->Left(), record.FHorzFactor);
        record.FBaseWidth = ScaledDown(C->Width(), record.FHorzFactor);
        record.FBaseTop = ScaledDown(C->Top(), record.FVertFactor);
        record.FBaseHeight = ScaledDown(C->Height(), record.FVertFactor);
        record.FWasVisible = C->Visible();
        if (TFont* font = FontProp(C, "font"))
            record.FFontSize = font->Size();
    } catch (const Exception&) {
        // A record never scaled in one direction keeps its earlier base values there.
    }
    // Columns and panels beyond those captured last have no base entry to rewrite.
    auto* grid = dynamic_cast<TCustomGrid*>(C);
    if (!DBGridSelfResize && grid && (HasProp(grid, "defaultcolwidth") || IsDataAwareGrid(grid)) &&
        record.FDataActive) {
        const int columns = std::min<int>(grid->ColCount(), record.FColWidths.size());
        for (int j = 0; j < columns; ++j)
            record.FColWidths[j] = ScaledDown(grid->ColWidths(j), record.FHorzFactor);
    }
    if (auto* bar = dynamic_cast<TStatusBar*>(C)) {
        TStatusPanels* panels = bar->Panels();
        const int count = std::min<int>(panels->Count(), record.FPanelWidths.size());
        for (int j = 0; j < count; ++j) {
            TStatusPanel* panel = panels->Items(j);
            panel->SetWidth(ScaledDown(panel->Width(), record.FHorzFactor));
            record.FPanelWidths[j] = panel->Width();
        }
    }
}

// Expects FControlList to hold exactly FControlCount entries on entry, since the new record's
// index is computed from the count while the control is placed by the list.
void TElasticForm::AddControl(TControl* C) {
    const int n = ++FControlCount;
    FreeNotification(C);
    ResetScreenFactors(*this);
    ReserveFrames(*this, n);
    const bool onForm = C->Parent() == OwnerForm();
    if (onForm) {
        const int p = std::min(static_cast<int>(FAlignedControls.size()),
                               static_cast<int>(FControlList.size()));
        FControlList.insert(FControlList.begin() + p, C);
        // Opens slot p to match the insertion above: with n = 5 and p = 2, records 2 and 3 move to
        // 3 and 4. Working from the back avoids overwriting a record not yet moved.
        std::move_backward(FFrames.begin() + p, FFrames.begin() + (n - 1), FFrames.begin() + n);
        FFrames[p] = MakeFrame(*this, C);
    } else {
        FControlList.push_back(C);
        FFrames[n - 1] = MakeFrame(*this, C);
    }
    if (onForm) {
        if (C->Align() == alNone) {
            FAlignedControls.push_back(C);
        } else {
            // An aligned newcomer can belong anywhere in the layout order, so the order is rebuilt
            // and MergeControlOrder moves its record with it.
            FAlignedControls.clear();
            SortAlignedControls();
        }
    }
    RecaptureAll();
    if (auto* form = dynamic_cast<TForm*>(C)) {
        CollectControls(form);
        AddSubControls();
    }
}

void TElasticForm::AddSubControls() {
    // Taken once before the loop, because FControlCount grows inside it. With 12 controls listed
    // and 9 counted, three rounds create records 9, 10 and 11.
    const int pending = static_cast<int>(FControlList.size()) - FControlCount;
    for (int k = 0; k < pending; ++k) {
        ++FControlCount;
        ResetScreenFactors(*this);
        ReserveFrames(*this, FControlCount);
        FFrames[FControlCount - 1] = MakeFrame(*this, FControlList[FControlCount - 1]);
        RecaptureAll();
    }
}

void TElasticForm::RecaptureAll() {
    TForm* form = OwnerForm();
    // The first pass computes its reference from these design sizes, so they must change together
    // with the reference values set at the end.
    DesignFormClientHeight = form->ClientHeight();
    DesignFormClientWidth = form->ClientWidth();
    DesignFormHeight = form->Height();
    DesignFormWidth = form->Width();
    for (int i = 0; i < FControlCount; ++i) {
        if (FControlList[i])
            CaptureFrame(*this, *FFrames[i], FControlList[i]);
    }
    FRefClientWidth = form->ClientWidth();
    FRefClientHeight = form->ClientHeight();
    FRefFontSize = form->Font()->Size();
}
