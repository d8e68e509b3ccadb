/*
 * Sends key releases to the calculator's fields and checks which field is recomputed, then whether
 * form and field see the key in the right order. SendMessage returns only after the handlers have
 * run, so the texts can be read at once.
 */
#include "CalculatorFixture.h"

namespace {

struct KeyCase {
    const char* field;
    std::uint16_t key;
    bool shift;
    bool control;
    const char* deflectionAfter;
    const char* angleAfter;
};

TEST_F(CalculatorTest, EnterRunsTheFieldsConversion) {
    const KeyCase cases[] = {
        {"EditLaenge", win::VK_RETURN, false, false, "13", "15,1"},
        {"EditAusschlag", win::VK_RETURN, false, false, "13", "15,1"},
        {"EditGrad", win::VK_RETURN, false, false, " 3,9", "4,5"},
        {"EditLaenge", win::VK_RETURN, true, false, "13", "15,1"},
        {"EditAusschlag", win::VK_RETURN, false, true, "13", "15,1"},
        {"EditGrad", win::VK_RETURN, true, true, " 3,9", "4,5"},
        {"EditLaenge", 'A', false, false, "13", "4.5"},
        {"EditGrad", win::VK_TAB, false, false, "13", "4.5"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " key " + std::to_string(c.key));
        // Every case needs fresh texts, as the one before may have overwritten them. The angle has
        // a point on purpose: a conversion leaves "4,5" or a new result, so "4.5" afterwards shows
        // that none ran.
        Enter("50", "13", "4.5");
        win::SetModifierKeys(c.shift, c.control, false);
        ReleaseKey(static_cast<TEdit*>(Form1->FindComponent(c.field)), c.key);
        EXPECT_EQ(Form1->EditAusschlag->Text(), c.deflectionAfter);
        EXPECT_EQ(Form1->EditGrad->Text(), c.angleAfter);
    }
}

TEST_F(CalculatorTest, FormSeesTheKeyFirstAndFocusStays) {
    std::vector<std::string> order;
    Form1->OnKeyUp = [&](TObject*, std::uint16_t& key, TShiftState) {
        order.push_back("form " + std::to_string(key));
    };
    // Kept and called from the wrapper, so that Enter still computes while the order is recorded.
    auto fieldHandler = Form1->EditLaenge->OnKeyUp;
    Form1->EditLaenge->OnKeyUp = [&](TObject* sender, std::uint16_t& key, TShiftState shift) {
        order.push_back("field " + std::to_string(key));
        fieldHandler(sender, key, shift);
    };
    ReleaseKey(Form1->EditLaenge, win::VK_RETURN);
    EXPECT_EQ(order, (std::vector<std::string>{"form 13", "field 13"}));
    EXPECT_EQ(Form1->EditGrad->Text(), "15,1");
    EXPECT_TRUE(Form1->EditLaenge->Focused());
}

} // namespace
