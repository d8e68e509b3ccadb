/*
 * Ties a control to a window that is created when first needed and may be absent before that.
 * Handle creates missing windows from the parent down, and CreateWnd routes their messages to
 * WndProc, which handles focus, keys, painting and destruction. While FHandle is set, the window
 * holds the bounds and caption and the getters ask it; otherwise the stored fields answer.
 * Children are kept in two lists, windowed and graphic, and the graphic ones are drawn by their
 * parent in PaintControls.
 */
#include "platform/classes/TWinControl.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TForm.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"

#include <algorithm>

const TClassInfo& TWinControl::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TWinControl>("TWinControl", &TControl::ClassInfo())
            .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
            .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
            .Event("OnKeyDown", "TKeyEvent", &TWinControl::OnKeyDown)
            .Event("OnKeyUp", "TKeyEvent", &TWinControl::OnKeyUp)
            .Build();
    return info;
}

TShiftState KeyboardShiftState() {
    TShiftState shift = 0;
    // GetKeyState sets the high bit while a key is down, which makes its result negative.
    if (win::GetKeyState(win::VK_SHIFT) < 0)
        shift |= ssShift;
    if (win::GetKeyState(win::VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (win::GetKeyState(win::VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // The window goes first, while the object and its children still exist to receive the messages
    // that its destruction sends.
    DestroyHandle();
    if (Parent())
        Parent()->RemoveControl(this);
    // Children are freed with their parent; each leaves this list in its own destructor.
    while (!FWinControls.empty())
        delete FWinControls.back();
    // The loops end only because each child's destructor calls RemoveControl on this parent, which
    // shortens the list.
    while (!FGraphicControls.empty())
        delete FGraphicControls.back();
}

win::HWND TWinControl::Handle() {
    if (FHandle == 0)
        CreateHandleTree();
    return FHandle;
}

// The parent's window has to exist first because CreateParams passes its handle on to the child
// window.
void TWinControl::CreateHandleTree() {
    if (Parent())
        Parent()->HandleNeeded();
    if (FHandle != 0) // the parent's creation made this one too
        return;
    CreateWnd();
    // In tab order: the window system's order of child windows is the keyboard's order.
    for (TWinControl* child : TabList())
        child->HandleNeeded();
}

void TWinControl::CreateWnd() {
    win::CreateParams params = CreateParams();
    params.proc =
        win::MakeWindowProc([this](win::HWND, win::UINT msg, win::WPARAM wParam,
                                   win::LPARAM lParam) { return WndProc(msg, wParam, lParam); });
    FHandle = win::CreateWindowEx(params);
    if (FHandle != 0)
        win::SetWindowFont(FHandle, Font()->ToLogFont());
}

void TWinControl::DestroyHandle() {
    if (FHandle == 0)
        return;
    // Once the window is gone, Left, Top, Width and Height answer from the fields, so its last
    // bounds are saved first.
    SyncBoundsFromWindow();
    win::DestroyWindow(FHandle);
    FHandle = 0;
}

win::CreateParams TWinControl::CreateParams() {
    win::CreateParams params;
    params.className = ClassName();
    params.text = Caption();
    params.style =
        win::WS_CHILD | (Visible() ? win::WS_VISIBLE : 0) | (Enabled() ? 0 : win::WS_DISABLED);
    params.parent = Parent() ? Parent()->FHandle : 0;
    // The rectangle holds edges, not sizes: a left of 10 and a width of 75 give a right edge of
    // 85.
    params.bounds = {FLeft, FTop, FLeft + FWidth, FTop + FHeight};
    return params;
}

void TWinControl::SyncBoundsFromWindow() {
    win::RECT r = win::GetWindowBounds(FHandle);
    FLeft = r.left;
    FTop = r.top;
    FWidth = r.Width();
    FHeight = r.Height();
}

win::LRESULT TWinControl::WndProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    // Whatever moved or sized the window, the stored bounds follow it here; SetBounds relies on
    // this when a window exists.
    case win::WM_WINDOWPOSCHANGED:
        SyncBoundsFromWindow();
        break;
    case win::WM_SETFOCUS:
        if (TForm* form = ParentForm(); form && form != this)
            form->FocusChanged(this);
        break;
    case win::WM_KEYDOWN:
    case win::WM_KEYUP: {
        // A local copy that the handlers receive by reference, so that they can change the key or
        // set it to 0.
        auto key = static_cast<std::uint16_t>(wParam);
        TShiftState shift = KeyboardShiftState();
        if (msg == win::WM_KEYUP)
            KeyUp(key, shift);
        else
            KeyDown(key, shift);
        return 0;
    }
    case win::WM_ERASEBKGND: {
        // The background in the control's colour.
        auto dc = static_cast<win::HDC>(wParam);
        win::RECT client;
        win::GetClientRect(FHandle, &client);
        win::FillRect(dc, client, static_cast<win::COLORREF>(ColorToRGB(Color())));
        // A result other than 0 tells the window system that the background has been erased.
        return 1;
    }
    case win::WM_PAINT: {
        win::PAINTSTRUCT ps;
        win::HDC dc = win::BeginPaint(FHandle, &ps);
        try {
            PaintControls(dc);
        } catch (...) {
            // BeginPaint must be matched by EndPaint even when a paint handler throws.
            win::EndPaint(FHandle, &ps);
            throw;
        }
        win::EndPaint(FHandle, &ps);
        return 0;
    }
    // The last message a window receives. The default handling still needs the handle, so it is
    // cleared afterwards. This also covers a child whose window is destroyed along with its
    // parent's, without a call to DestroyHandle.
    case win::WM_NCDESTROY: {
        win::LRESULT result = win::DefWindowProc(FHandle, msg, wParam, lParam);
        FHandle = 0;
        return result;
    }
    default:
        break;
    }
    return win::DefWindowProc(FHandle, msg, wParam, lParam);
}

namespace {
// The form's key handler runs before the focused control's when the form previews keys.
template <class Handler>
void RunKeyHandlers(TWinControl* control, Handler TWinControl::*event, std::uint16_t& key,
                    TShiftState shift) {
    // When the control is the form itself the preview is skipped, so that its handler does not run
    // twice.
    TForm* form = control->ParentForm();
    if (form && form != control && form->KeyPreview() && form->*event)
        (form->*event)(form, key, shift);
    // A previewing form that sets the key to 0 keeps it from the control.
    if (key != 0 && control->*event)
        (control->*event)(control, key, shift);
}
} // namespace

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
    RunKeyHandlers(this, &TWinControl::OnKeyUp, key, shift);
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    RunKeyHandlers(this, &TWinControl::OnKeyDown, key, shift);
}

void TWinControl::PaintControls(win::HDC dc) {
    // Walks a copy, so a paint handler that adds or removes controls does not upset the loop.
    for (TControl* control : std::vector<TControl*>(FGraphicControls)) {
        auto* graphic = dynamic_cast<TGraphicControl*>(control);
        if (!graphic || !graphic->Visible())
            continue;
        const int saved = win::SaveDC(dc);
        win::POINT origin;
        win::GetViewportOrgEx(dc, &origin);
        // Moves the origin so that the control draws from (0, 0). It adds to the origin already
        // set: with (5, 5), a control at left 20 and top 10 starts at (25, 15).
        win::SetViewportOrgEx(dc, origin.x + graphic->Left(), origin.y + graphic->Top(), nullptr);
        try {
            // Keeps the drawing within the control's own size and skips a control with no visible
            // part.
            if (win::IntersectClipRect(dc, 0, 0, graphic->Width(), graphic->Height()) !=
                win::NULLREGION)
                graphic->PaintWith(dc);
        } catch (...) {
            win::RestoreDC(dc, saved);
            throw;
        }
        // Undoes both the origin and the clipping; otherwise each control would be clipped to the
        // areas of those before it.
        win::RestoreDC(dc, saved);
    }
}

win::LRESULT TWinControl::Perform(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    return win::SendMessage(Handle(), msg, wParam, lParam);
}

int TWinControl::ControlCount() const {
    return static_cast<int>(FGraphicControls.size() + FWinControls.size());
}

TControl* TWinControl::Controls(int index) const {
    auto graphic = static_cast<int>(FGraphicControls.size());
    // Graphic controls come first: with 2 graphic and 3 windowed children, index 3 is
    // FWinControls.at(1). An index out of range, negative ones included, makes at() throw.
    return index < graphic ? FGraphicControls.at(index) : FWinControls.at(index - graphic);
}

void TWinControl::InsertControl(TControl* control) {
    // Set before HandleNeeded below, because creating the child's window reads its parent.
    control->FParent = this;
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        FWinControls.push_back(w);
        // A negative order means none was chosen, so the child goes last by count: the third
        // windowed child gets 2.
        if (w->FTabOrder < 0)
            w->FTabOrder = static_cast<int>(FWinControls.size()) - 1;
        if (FHandle != 0)
            w->HandleNeeded();
    } else {
        FGraphicControls.push_back(control);
    }
    control->Invalidate();
}

// Only unlinks the control; it is neither deleted nor is its window destroyed here.
void TWinControl::RemoveControl(TControl* control) {
    control->Invalidate();
    // Also called from a child's destructor, when its class can no longer be asked.
    std::erase(FWinControls, control);
    std::erase(FGraphicControls, control);
    control->FParent = nullptr;
}

int TWinControl::TabOrder() const {
    return FTabOrder;
}

void TWinControl::SetTabOrder(int value) {
    FTabOrder = value;
}

// Sorts a copy, so the indexes of Controls stay as they are; children with equal orders keep the
// order they were inserted in.
std::vector<TWinControl*> TWinControl::TabList() const {
    std::vector<TWinControl*> list(FWinControls);
    std::stable_sort(list.begin(), list.end(), [](const TWinControl* a, const TWinControl* b) {
        return a->FTabOrder < b->FTabOrder;
    });
    return list;
}

// One hidden or disabled ancestor is enough to refuse the focus.
bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled())
            return false;
    }
    return true;
}

bool TWinControl::Focused() const {
    return FHandle != 0 && win::GetFocus() == FHandle;
}

void TWinControl::SetFocus() {
    // Does nothing when the focus is refused; otherwise Handle creates the window if there is none
    // yet.
    if (CanFocus())
        win::SetFocus(Handle());
}

int TWinControl::Left() const {
    return FHandle ? win::GetWindowBounds(FHandle).left : FLeft;
}
int TWinControl::Top() const {
    return FHandle ? win::GetWindowBounds(FHandle).top : FTop;
}
int TWinControl::Width() const {
    return FHandle ? win::GetWindowBounds(FHandle).Width() : FWidth;
}
int TWinControl::Height() const {
    return FHandle ? win::GetWindowBounds(FHandle).Height() : FHeight;
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (FHandle == 0) {
        TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
        return;
    }
    // The fields are not set here: the move sends WM_WINDOWPOSCHANGED, and WndProc copies the
    // bounds from the window.
    win::SetWindowPos(FHandle, 0, ALeft, ATop, AWidth, AHeight,
                      win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

int TWinControl::ClientWidth() const {
    if (FHandle == 0)
        return Width();
    win::RECT r;
    win::GetClientRect(FHandle, &r);
    // A client rectangle starts at (0, 0), so its right edge is the width.
    return r.right;
}

int TWinControl::ClientHeight() const {
    if (FHandle == 0)
        return Height();
    win::RECT r;
    win::GetClientRect(FHandle, &r);
    return r.bottom;
}

void TWinControl::SetVisible(bool value) {
    if (!value) {
        // The form is told before the control is hidden, while it still counts as visible.
        if (TForm* form = ParentForm(); form && form != this)
            form->DefocusControl(this);
    }
    TControl::SetVisible(value);
    if (FHandle != 0)
        win::ShowWindow(FHandle, value ? win::SW_SHOWNA : win::SW_HIDE);
}

void TWinControl::SetEnabled(bool value) {
    TControl::SetEnabled(value);
    if (FHandle != 0)
        win::EnableWindow(FHandle, value);
}

void TWinControl::Invalidate() {
    if (FHandle != 0)
        win::InvalidateRect(FHandle);
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    if (FHandle != 0)
        win::SetWindowFont(FHandle, Font()->ToLogFont());
    // Children are told even when there is no window, so that those following the parent's font
    // can keep up.
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ParentFontChanged();
}

void TWinControl::TextChanged() {
    // Takes the stored text from TControl, because this class's Caption would read the old text
    // back from the window.
    if (FHandle != 0)
        win::SetWindowText(FHandle, TControl::Caption());
}

std::string TWinControl::Caption() const {
    return FHandle != 0 ? win::GetWindowText(FHandle) : TControl::Caption();
}
