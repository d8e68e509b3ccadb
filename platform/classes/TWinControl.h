#pragma once

#include "platform/classes/TControl.h"
#include "platform/win/Window.h"

#include <vector>

// A control with a window of its own. Its window is created on request; while it exists,
// the window system holds the control's bounds and visibility.
class TWinControl : public TControl {
    PUBLISHED_CLASS
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // The window handle, creating the window (and those of windowed children) first.
    win::HWND Handle();
    bool HandleAllocated() const { return FHandle != 0; }
    void HandleNeeded() { Handle(); }
    void DestroyHandle();

    // Children in the platform's order: graphic controls first, then windowed ones, each in
    // the order they were given this parent.
    int ControlCount() const;
    TControl* Controls(int index) const;

    int TabOrder() const;
    void SetTabOrder(int value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();

    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetVisible(bool value) override;
    void SetEnabled(bool value) override;
    // The window's text while the window exists (the user may have edited it).
    std::string Caption() const override;
    void Invalidate() override;

    // Sends a message to this control's window, as the window system would deliver it.
    win::LRESULT Perform(win::UINT msg, win::WPARAM wParam = 0, win::LPARAM lParam = 0);

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;

protected:
    virtual win::CreateParams CreateParams();
    // Creates the control's window from CreateParams and hands it the control's font.
    virtual void CreateWnd();
    // The control's own handling of its window's messages; the default is the window system's.
    virtual win::LRESULT WndProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
    virtual void KeyUp(std::uint16_t& key, TShiftState shift);
    virtual void KeyDown(std::uint16_t& key, TShiftState shift);
    // Paints the graphic children in the order they were given this parent, each with the
    // context's origin at its top-left corner and clipped to its bounds.
    void PaintControls(win::HDC dc);
    void FontChanged() override;
    void TextChanged() override;
    // The windowed children sorted by tab order.
    std::vector<TWinControl*> TabList() const;

    win::HWND FHandle = 0;

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void CreateHandleTree();
    void SyncBoundsFromWindow();

    std::vector<TControl*> FGraphicControls;
    std::vector<TWinControl*> FWinControls;
    bool FTabStop = false;
    int FTabOrder = -1;
};

TShiftState KeyboardShiftState();
