#pragma once

#include "calculator/Unit1.h"
#include "platform/classes/TApplication.h"
#include "platform/rtl/DecimalSeparator.h"
#include "platform/win/Focus.h"

#include <gtest/gtest.h>

// Form1 as the program creates it, with the comma as the decimal separator.
class CalculatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSeparator_ = DecimalSeparator();
        SetDecimalSeparator(',');
        Application().CreateForm(Form1);
        Form1->Show();
    }
    void TearDown() override {
        Application().FreeForms();
        win::SetModifierKeys(false, false, false);
        SetDecimalSeparator(previousSeparator_);
    }

    // The user releases a key in a field, as the window system delivers it.
    static void ReleaseKey(TEdit* field, std::uint16_t key) {
        field->SetFocus();
        win::SendMessage(field->Handle(), win::WM_KEYUP, key, 0);
    }

    static void Enter(const std::string& length, const std::string& deflection,
                      const std::string& angle) {
        Form1->EditLaenge->SetText(length);
        Form1->EditAusschlag->SetText(deflection);
        Form1->EditGrad->SetText(angle);
    }

private:
    char previousSeparator_ = '.';
};
