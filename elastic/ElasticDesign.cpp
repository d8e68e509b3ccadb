/*
 * Captures, at design time, the form bounds and screen size that ComputeStartGeometry later scales
 * from. A timer repeats the form capture so that later edits are picked up, and the same tick
 * copies the form's font and may raise the font warning. The screen size is taken by a separate
 * call, not by the timer.
 */
#include "elastic/ElastFrm.h"

#include "platform/classes/Dialogs.h"
#include "platform/classes/TTimer.h"
#include "platform/win/OutlineTextMetrics.h"
#include "platform/win/ScreenMetrics.h"

namespace {
constexpr int kDesignTimerInterval = 500;
constexpr const char* kFontWarning =
    "Form's Font is not True Type.  Only True Type font are guaranteed to resize well at all "
    "form sizes.  Consider Changing the form's font to one that is True Type.";
} // namespace

void TElasticForm::BeginDesignCapture() {
    FFormHookStub = nullptr;
    FPrevFormProc = nullptr;
    // Captured at once, since the first tick comes only after a full interval.
    RecordFormGeometry();
    FDesignTimer = new TTimer(this);
    FDesignTimer->SetInterval(kDesignTimerInterval);
    FDesignTimer->OnTimer = [this](TObject* sender) { DesignTimerTick(sender); };
    FDesignTimer->SetEnabled(true);
}

void TElasticForm::RecordDesignScreen() {
    TForm* form = OwnerForm();
    form->HorzScrollBar()->SetVisible(false);
    form->VertScrollBar()->SetVisible(false);
    form->SetScaled(false);
    // ComputeStartGeometry divides the running screen's same metrics by these: with
    // ResolutionIndependence on, a form 400 wide designed at 1000 opens 500 wide at 1250.
    DesignScreenWidth = win::GetSystemMetrics(win::SM_CXMAXIMIZED);
    DesignScreenHeight = win::GetSystemMetrics(win::SM_CYMAXIMIZED);
    DesignPixelsPerInch = win::GetScreenMetrics().pixelsPerInch;
}

void TElasticForm::RecordFormGeometry() {
    const TForm* form = OwnerForm();
    DesignFormWidth = form->Width();
    DesignFormHeight = form->Height();
    // A form with bsNone starts from its client size, others from the outer size, so both are
    // kept.
    DesignFormClientWidth = form->ClientWidth();
    DesignFormClientHeight = form->ClientHeight();
    DesignFormTop = form->Top();
    DesignFormLeft = form->Left();
}

void TElasticForm::DesignTimerTick(TObject*) {
    TForm* form = OwnerForm();
    RecordFormGeometry();
    const TWinControl* active = form->ActiveControl();
    EFActiveControl = active ? active->Name() : std::string();
    if (form->BorderStyle() != bsSizeable && form->BorderStyle() != bsSizeToolWin)
        form->SetAutoScroll(false);
    FFont->Assign(*form->Font());
    if (FontWarning && FFontWarningPending) {
        // Cleared first: ticks that come while the dialog is open must not warn again.
        FFontWarningPending = false;
        CheckTrueTypeFont();
    }
}

void TElasticForm::CheckTrueTypeFont() {
    if (!IsDesigning())
        return;
    // Zero means the font has no outline metrics, as with a bitmap font.
    if (win::GetOutlineTextMetrics(OwnerForm()->Font()->ToLogFont()) == 0)
        MessageDlg(kFontWarning, mtWarning, mbOK);
}
