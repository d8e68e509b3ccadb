/*
 * Converts between a rudder's deflection and its angle by deflection = length x sin(angle). Each
 * button handler first adapts the decimal points in the three edit fields, then parses two of them
 * and writes the third, so the fields themselves hold the values between calls. Return in a field
 * clicks the matching button rather than calculating on its own.
 */
#include "calculator/Unit1.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/DecimalSeparator.h"
#include "platform/rtl/FloatMath.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrToFloat.h"
#include "platform/win/Types.h"

#include <string_view>

std::string_view Unit1FormResource();

TForm1* Form1 = nullptr;

// Built once, at the first call. The strings are the names by which the form resource refers to
// components and handlers, so a member renamed here must keep its string in step with the
// resource.
const TClassInfo& TForm1::ClassInfo() {
    static const TClassInfo info = ClassBuilder<TForm1>("TForm1", &TForm::ClassInfo())
                                       .Component("Image1", &TForm1::Image1)
                                       .Component("EditLaenge", &TForm1::EditLaenge)
                                       .Component("EditAusschlag", &TForm1::EditAusschlag)
                                       .Component("EditGrad", &TForm1::EditGrad)
                                       .Component("Label1", &TForm1::Label1)
                                       .Component("Label2", &TForm1::Label2)
                                       .Component("Label3", &TForm1::Label3)
                                       .Component("Label4", &TForm1::Label4)
                                       .Component("Button1", &TForm1::Button1)
                                       .Component("Button2", &TForm1::Button2)
                                       .Component("Label5", &TForm1::Label5)
                                       .Component("XPManifest1", &TForm1::XPManifest1)
                                       .Component("Label6", &TForm1::Label6)
                                       .Component("ElasticForm1", &TForm1::ElasticForm1)
                                       .Method("TesteKomma", &TForm1::TesteKomma)
                                       .Method("Button1Click", &TForm1::Button1Click)
                                       .Method("Button2Click", &TForm1::Button2Click)
                                       .Method("EditAusschlagKeyUp", &TForm1::EditAusschlagKeyUp)
                                       .Method("EditGradKeyUp", &TForm1::EditGradKeyUp)
                                       .Method("FormKeyUp", &TForm1::FormKeyUp)
                                       .Method("EditLaengeKeyUp", &TForm1::EditLaengeKeyUp)
                                       .Build();
    return info;
}

namespace {
// Exists for its side effect: the resource is registered while the program's statics are
// initialised, before main creates the form.
[[maybe_unused]] const bool unitInitialised = [] {
    RegisterFormResource("TFORM1", Unit1FormResource());
    return true;
}();
} // namespace

void TForm1::TesteKomma() {
    // The user may type a point where the locale writes another separator.
    for (TEdit* field : {EditAusschlag, EditGrad, EditLaenge}) {
        std::string text = field->Text();
        // Only the first point is replaced: with a comma as separator "1.5" becomes "1,5", while a
        // second point stays in the text. A field without a point is not written.
        if (auto point = text.find('.'); point != std::string::npos) {
            text[point] = DecimalSeparator();
            field->SetText(text);
        }
    }
}

void TForm1::Button1Click(TObject*) {
    TesteKomma();
    try {
        long double a = StrToFloat(EditAusschlag->Text());
        long double L = StrToFloat(EditLaenge->Text());
        // A deflection of 50 at a length of 100 gives 0.5, whose arc sine is 30 degrees.
        long double g = Multiply(ArcSin(Divide(a, L)), kDegPerRad);
        EditGrad->SetText(FormatFixed(g, 4, 1));
    } catch (const Exception&) {
        // Input that cannot be computed leaves the angle as it was.
    }
}

void TForm1::Button2Click(TObject*) {
    TesteKomma();
    try {
        long double g = StrToFloat(EditGrad->Text());
        // The sine takes radians, so the angle is converted first: 30 degrees gives 0.5, and a
        // length of 100 then a deflection of 50.
        long double s = Sin(Multiply(g, kRadPerDeg));
        long double L = StrToFloat(EditLaenge->Text());
        EditAusschlag->SetText(FormatFixed(Multiply(L, s), 4, 1));
    } catch (const Exception&) {
        // Input that cannot be computed leaves the deflection as it was.
    }
}

void TForm1::EditAusschlagKeyUp(TObject*, std::uint16_t& Key, TShiftState) {
    if (Key == win::VK_RETURN)
        Button1->Click();
}

void TForm1::EditGradKeyUp(TObject*, std::uint16_t& Key, TShiftState) {
    if (Key == win::VK_RETURN)
        Button2->Click();
}

void TForm1::FormKeyUp(TObject*, std::uint16_t&, TShiftState) {}

// A changed length recalculates the angle and keeps the deflection; only Return in the angle field
// goes the other way.
void TForm1::EditLaengeKeyUp(TObject*, std::uint16_t& Key, TShiftState) {
    if (Key == win::VK_RETURN)
        Button1->Click();
}
