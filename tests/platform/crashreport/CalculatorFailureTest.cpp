#include "tests/calculator/CalculatorFixture.h"
#include "tests/platform/crashreport/CrashReportFixture.h"

#include "platform/win/MessageQueue.h"

namespace {

class CalculatorFailureTest : public CrashReportTest {
protected:
    void SetUp() override {
        CrashReportTest::SetUp();
        SetDecimalSeparator(',');
        Install();
        Application().CreateForm(Form1);
        Form1->Show();
    }
};

// The calculator's own handlers catch their conversion failures: the user sees nothing, and
// nothing is reported, though the run-time library raised an exception each time.
TEST_F(CalculatorFailureTest, ACaughtConversionFailureIsNeitherReportedNorShown) {
    Form1->EditLaenge->SetText("abc"); // not a number
    win::PostMessage(Form1->EditLaenge->Handle(), win::WM_KEYUP, 13, 0);
    Application().ProcessMessages();
    Form1->EditLaenge->SetText("0"); // a division by zero
    win::PostMessage(Form1->EditAusschlag->Handle(), win::WM_KEYUP, 13, 0);
    Application().ProcessMessages();

    EXPECT_EQ(Form1->EditGrad->Text(), "15");
    EXPECT_TRUE(Files("").empty());
    EXPECT_TRUE(Host().MessageBoxes().empty());
}

} // namespace
