#pragma once

#include "platform/classes/TBitBtn.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/TForm.h"
#include "platform/classes/TImage.h"
#include "platform/classes/TLabel.h"
#include "platform/classes/TXPManifest.h"

// The rudder calculator window: converts between the rudder's deflection in millimetres and
// its deflection angle in degrees for the rudder length in `EditLaenge`. Its components and
// their event bindings come from the form resource "TFORM1".
class TForm1 : public TForm {
    PUBLISHED_CLASS
public:
    using TForm::TForm;

    TImage* Image1 = nullptr;
    TEdit* EditLaenge = nullptr;
    TEdit* EditAusschlag = nullptr;
    TEdit* EditGrad = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TBitBtn* Button1 = nullptr;
    TBitBtn* Button2 = nullptr;
    TLabel* Label5 = nullptr;
    TXPManifest* XPManifest1 = nullptr;
    TLabel* Label6 = nullptr;
    TComponent* ElasticForm1 = nullptr; // the layout component; the calculator never uses it

    // Turns the first "." of each field into the locale's decimal separator.
    void TesteKomma();
    // Angle from deflection and length, into `EditGrad`.
    void Button1Click(TObject* Sender);
    // Deflection from angle and length, into `EditAusschlag`.
    void Button2Click(TObject* Sender);
    void EditAusschlagKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void EditGradKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void FormKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void EditLaengeKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
};

extern TForm1* Form1;
