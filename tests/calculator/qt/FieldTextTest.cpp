// What the fields of Form1 show and take on the real display: a computed text from its first
// character, and texts of any length.

#include "tests/calculator/qt/CalculatorWindowFixture.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using FieldTextTest = CalculatorWindowFixture;

struct SignedResult {
    const char* length;
    const char* input; // typed into the source field, then Enter there
    bool angle;        // the source is EditGrad (else EditAusschlag)
    const char* shown; // the target field's text
};

TEST_F(FieldTextTest, AComputedResultShowsFromItsFirstCharacterSoTheSignIsInView) {
    Form1->Show();
    Process();
    for (const SignedResult& row :
         {SignedResult{"50", "-13", false, "-15,1"}, SignedResult{"50", "-50", false, "-90,0"},
          SignedResult{"86.4", "-90", true, "-86,4"},
          SignedResult{"123.4", "-90", true, "-123,4"}}) {
        SCOPED_TRACE(row.shown);
        TypeAndEnter(Form1->EditLaenge, row.length);
        TEdit* source = row.angle ? Form1->EditGrad : Form1->EditAusschlag;
        TEdit* target = row.angle ? Form1->EditAusschlag : Form1->EditGrad;
        TypeAndEnter(source, row.input);
        QLineEdit* field = Field(target);
        ASSERT_EQ(field->text(), QString(row.shown));
        // The caret at the start: the line edit scrolls nothing of the text's start away.
        EXPECT_EQ(field->cursorPosition(), 0);
        // The field the user typed into (no "." to rewrite) keeps the caret after the typing.
        EXPECT_EQ(Field(source)->cursorPosition(), Field(source)->text().size());
    }
}

TEST_F(FieldTextTest, TypingKeepsTheCaretAfterWhatWasTyped) {
    Form1->Show();
    Process();
    QLineEdit* field = Field(Form1->EditLaenge);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    for (QChar c : QString("125")) {
        QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
    }
    host_->WaitForEvents(std::chrono::milliseconds(0));
    EXPECT_EQ(Form1->EditLaenge->Text(), "125");
    EXPECT_EQ(field->cursorPosition(), 3);
}

TEST_F(FieldTextTest, AFieldWithoutMaxLengthTakesAnyLengthAndTheComputationReadsIt) {
    Form1->Show();
    Process();
    QLineEdit* field = Field(Form1->EditLaenge);
    EXPECT_EQ(field->maxLength(), std::numeric_limits<int>::max());
    // The user pastes a long length: 40000 zeros, then 50.
    const QString length = QString(40000, '0') + "50";
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    field->insert(length);
    host_->WaitForEvents(std::chrono::milliseconds(0));
    ASSERT_EQ(Form1->EditLaenge->Text().size(), 40002u);
    TypeAndEnter(Form1->EditAusschlag, "13");
    EXPECT_EQ(Field(Form1->EditGrad)->text(), QString("15,1"));
}

TEST_F(FieldTextTest, EditsOfALongTextKeepNoUndoStepsWhileShortTextsKeepThem) {
    Form1->Show();
    Process();
    QLineEdit* field = Field(Form1->EditLaenge);
    field->setFocus(Qt::MouseFocusReason);
    field->setCursorPosition(2);
    field->insert("5");
    host_->WaitForEvents(std::chrono::milliseconds(0));
    EXPECT_TRUE(field->isUndoAvailable()); // a short text: the user may undo the typing
    // Pasting 100 KB over 100 KB: Qt would keep a step for each of the 200 K characters.
    for (const char* last : {"50", "60"}) {
        field->selectAll();
        field->insert(QString(100 * 1024 - 2, '0') + last);
        host_->WaitForEvents(std::chrono::milliseconds(0));
        EXPECT_FALSE(field->isUndoAvailable());
        EXPECT_EQ(field->cursorPosition(), 100 * 1024); // the caret stays after the paste
        EXPECT_EQ(Form1->EditLaenge->Text(), std::string(100 * 1024 - 2, '0') + last);
    }
}

TEST_F(FieldTextTest, AStoredMaxLengthLimitsWhatTheUserTypes) {
    Form1->EditLaenge->SetMaxLength(3);
    Form1->Show();
    Process();
    QLineEdit* field = Field(Form1->EditLaenge);
    EXPECT_EQ(field->maxLength(), 3);
    field->selectAll();
    field->insert("12345");
    host_->WaitForEvents(std::chrono::milliseconds(0));
    EXPECT_EQ(Form1->EditLaenge->Text(), "123");
    Form1->EditLaenge->SetMaxLength(0);
    EXPECT_EQ(field->maxLength(), std::numeric_limits<int>::max());
}

} // namespace
