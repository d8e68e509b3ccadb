#pragma once

#include "platform/classes/TWinControl.h"

// A single-line edit field. Its text lives in its window once that exists, so what the user
// typed is what Text reads. With AutoSize its height fits its font.
class TEdit : public TWinControl {
    PUBLISHED_CLASS
public:
    explicit TEdit(TComponent* AOwner);

    std::string Text() const { return Caption(); }
    // Writing the current text does nothing.
    void SetText(const std::string& value) { SetCaption(value); }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    int MaxLength() const { return FMaxLength; }
    // How many characters the user may type; 0 for any number.
    void SetMaxLength(int value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }

    TNotifyEvent OnChange;

protected:
    // An edit field's window: the display shows it as a native edit control.
    win::CreateParams CreateParams() override;
    void CreateWnd() override;
    void FontChanged() override;
    void TextChanged() override;

private:
    void AdjustHeight();

    bool FAutoSize = true;
    int FMaxLength = 0;
    bool FReadOnly = false;
};
