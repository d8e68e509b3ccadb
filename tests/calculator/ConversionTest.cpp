#include "CalculatorFixture.h"

namespace {

struct Row {
    const char* length;
    const char* deflection;
    const char* angle;
    int button; // 1: angle from deflection, 2: deflection from angle
    const char* lengthAfter;
    const char* deflectionAfter;
    const char* angleAfter;
};

void Click(int button) {
    (button == 1 ? Form1->Button1 : Form1->Button2)->Click();
}

void Check(const Row& row) {
    Form1->EditLaenge->SetText(row.length);
    Form1->EditAusschlag->SetText(row.deflection);
    Form1->EditGrad->SetText(row.angle);
    Click(row.button);
    EXPECT_EQ(Form1->EditLaenge->Text(), row.lengthAfter);
    EXPECT_EQ(Form1->EditAusschlag->Text(), row.deflectionAfter);
    EXPECT_EQ(Form1->EditGrad->Text(), row.angleAfter);
}

template <std::size_t N> void CheckAll(const Row (&rows)[N]) {
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.length) + " / " + row.deflection + " / " + row.angle);
        Check(row);
    }
}

TEST_F(CalculatorTest, WorkedValues) {
    const Row rows[] = {
        {"50", "13", "0", 1, "50", "13", "15,1"},
        {"50", "1", "0", 1, "50", "1", " 1,1"},
        {"50", "-13", "0", 1, "50", "-13", "-15,1"},
        {"50", "50", "0", 1, "50", "50", "90,0"},
        {"50", "12.5", "15.5", 1, "50", "12,5", "14,5"},
        {"50", "50,1", "15.5", 1, "50", "50,1", "15,5"},
        {"0", "13", "15", 1, "0", "13", "15"},
        {"50", "7", "15", 2, "50", "12,9", "15"},
        {"50", "7", "90", 2, "50", "50,0", "90"},
        {"50", "7", "180", 2, "50", " 0,0", "180"},
        {"0", "7", "15", 2, "0", " 0,0", "15"},
        {"1.25", "7", "90", 2, "1,25", " 1,3", "90"},
        {"1e20", "7", "90", 2, "1e20", "1E20", "90"},
    };
    CheckAll(rows);
}

TEST_F(CalculatorTest, EdgeCases) {
    const Row rows[] = {
        {"50", "-50", "0", 1, "50", "-50", "-90,0"},
        {"50", "50,0001", "7", 1, "50", "50,0001", "7"}, // a hair beyond the length
        {"50", "-0,01", "7", 1, "50", "-0,01", " 0,0"},  // never "-0,0"
        {"-50", "13", "7", 1, "-50", "13", "-15,1"},     // a negative length flips the sign
        {"1.2.3", "13", "7", 1, "1,2.3", "13", "7"},     // only the first point is rewritten
        {" 50 ", "13", "7", 1, " 50 ", "13", "15,1"},    // blanks around a number
        {"\t50", "13", "7", 1, "\t50", "13", "7"},       // a tab fails
        {"5 0", "13", "7", 1, "5 0", "13", "7"},         // a blank inside fails
        {"50", ",", "7", 1, "50", ",", " 0,0"},          // a lone separator reads as 0
        {"e5", "13", "7", 1, "e5", "13", "7"},
        {"5e", "1", "7", 1, "5e", "1", "11,5"},
        {"1e+4999", "7", "90", 2, "1e+4999", "7", "90"}, // beyond the extended range
        {"1e-4999", "7", "90", 2, "1e-4999", " 0,0", "90"},
        {"1e-5000", "7", "90", 2, "1e-5000", "7", "90"},
        {"50", "7", "1e21", 2, "50", " 0,0", "1e21"}, // sine of a huge angle taken as 0
        {"", "13", "7", 1, "", "13", "7"},
        {"50", "13", "abc", 2, "50", "13", "abc"},
    };
    CheckAll(rows);
}

TEST_F(CalculatorTest, FailureKeepsTargetButNotTheRewrite) {
    Check({"0", "1.5", "2.5", 1, "0", "1,5", "2,5"});
    // The floating-point state is clean again: the next computation works.
    Check({"50", "13", "2,5", 1, "50", "13", "15,1"});
}

TEST_F(CalculatorTest, PointLocaleReadsAndWritesPoints) {
    SetDecimalSeparator('.');
    Check({"50", "12.5", "0", 1, "50", "12.5", "14.5"});
    Check({"1.25", "0", "90", 2, "1.25", " 1.3", "90"});
    // A result feeds the next computation.
    Check({"50", "12.9", "15", 1, "50", "12.9", "15.0"});
}

TEST_F(CalculatorTest, SettingsChangeRereadsTheSeparator) {
    // The fixture starts with the comma; the C locale writes a point.
    setenv("LC_ALL", "C", 1);
    win::SendMessage(Form1->Handle(), win::WM_WININICHANGE);
    unsetenv("LC_ALL");
    EXPECT_EQ(DecimalSeparator(), '.');
    Check({"50", "12.5", "0", 1, "50", "12.5", "14.5"});
}

} // namespace
