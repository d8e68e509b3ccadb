/*
 * Tests reading a form's text description into live components. A form class publishes two
 * component fields and two methods, the reader fills them from the text by name, and the tests
 * look at the resulting objects. The failure test damages one spot of the same good text at a time
 * and expects an error that names the culprit.
 */
#include "platform/classes/FormReader.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/TForm.h"
#include "platform/classes/TLabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

class TReaderForm : public TForm {
    PUBLISHED_CLASS
public:
    using TForm::TForm;
    // Both fields start out null; the reader sets them when it creates the component of the same
    // name.
    TEdit* Edit1 = nullptr;
    TLabel* Label1 = nullptr;
    int clicks = 0;
    void Edit1Change(TObject*) { ++clicks; }
    // Its parameters differ from those OnChange needs, so the "method type" case can name a method
    // that exists but does not fit.
    void Edit1KeyUp(TObject*, std::uint16_t&, TShiftState) {}
};

const TClassInfo& TReaderForm::ClassInfo() {
    static const TClassInfo info = ClassBuilder<TReaderForm>("TReaderForm", &TForm::ClassInfo())
                                       .Component("Edit1", &TReaderForm::Edit1)
                                       .Component("Label1", &TReaderForm::Label1)
                                       .Method("Edit1Change", &TReaderForm::Edit1Change)
                                       .Method("Edit1KeyUp", &TReaderForm::Edit1KeyUp)
                                       .Build();
    return info;
}

// Label1 refers to Edit1 before Edit1 is described, so the reference can only be resolved later.
// The caption mixes quoted text with character codes: #246 is ö, #223 is ß, and a doubled quote
// stands for one.
const char* const kForm = R"(object ReaderForm: TReaderForm
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  Caption = 'Gr'#246#223'e ''x'''
  Font.Height = -13
  Font.Style = [fsBold, fsItalic]
  BorderStyle = bsSingle
  object Label1: TLabel
    Left = 5
    Top = 6
    Width = 50
    Height = 13
    Caption = 'Name'
    FocusControl = Edit1
  end
  object Edit1: TEdit
    Left = 60
    Top = 6
    Width = 100
    Height = 24
    TabOrder = 0
    Text = 'abc'
    OnChange = Edit1Change
  end
end
)";

std::unique_ptr<TReaderForm> Read(std::string_view text) {
    // The form has no owner, so the smart pointer frees it, also when reading throws.
    auto form = std::make_unique<TReaderForm>(nullptr);
    ReadComponentText(form.get(), text);
    return form;
}

TEST(FormReader, CreatesComponentsInStoredOrderWithStoredValues) {
    auto form = Read(kForm);
    EXPECT_EQ(form->Name(), "ReaderForm");
    EXPECT_EQ(form->Caption(), "Größe 'x'");
    EXPECT_EQ(form->Left(), 10);
    EXPECT_EQ(form->Height(), 200);
    EXPECT_EQ(form->Font()->Height(), -13);
    // Each style is one bit at the position of its enumeration value.
    EXPECT_EQ(form->Font()->Style(), (1 << fsBold) | (1 << fsItalic));
    EXPECT_EQ(form->BorderStyle(), bsSingle);

    ASSERT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(form->Components(0), form->Label1);
    EXPECT_EQ(form->Components(1), form->Edit1);
    ASSERT_NE(form->Edit1, nullptr);
    EXPECT_EQ(form->Edit1->Parent(), form.get());
    EXPECT_EQ(form->Edit1->Text(), "abc");
    EXPECT_EQ(form->Edit1->Width(), 100);
    // Stored bounds are kept although the label measures its text by itself.
    EXPECT_EQ(form->Label1->Width(), 50);
    EXPECT_EQ(form->Label1->FocusControl(), form->Edit1);
    // The label follows the form's font; the loaded state is over.
    EXPECT_EQ(form->Label1->Font()->Height(), -13);
    EXPECT_FALSE(form->Edit1->IsLoading());

    form->Edit1->SetText("changed");
    // A count of exactly one also shows that storing 'abc' during reading did not call the
    // handler.
    EXPECT_EQ(form->clicks, 1);
}

struct BadCase {
    const char* what;
    std::string text;
    const char* message;
};

TEST(FormReader, RejectsWhatItDoesNotKnowNamingIt) {
    auto replace = [](std::string from, std::string to) {
        std::string text = kForm;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const BadCase cases[] = {
        {"class", replace("Edit1: TEdit", "Edit1: TFancyEdit"), "TFancyEdit"},
        {"property", replace("Text = 'abc'", "Texture = 'abc'"), "Texture"},
        {"sub-property", replace("Font.Height", "Font.Hight"), "Font.Hight"},
        {"method", replace("OnChange = Edit1Change", "OnChange = Edit1Changed"), "Edit1Changed"},
        {"method type", replace("OnChange = Edit1Change", "OnChange = Edit1KeyUp"), "Edit1KeyUp"},
        {"enumeration", replace("bsSingle", "bsRound"), "BorderStyle"},
        {"reference", replace("FocusControl = Edit1", "FocusControl = Edit9"), "Edit9"},
        {"syntax", replace("Left = 10", "Left 10"), "Line 2"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Read(c.text);
            // Reached only when reading succeeds; the failure is recorded and the remaining cases
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_THAT(e.Message(), ::testing::HasSubstr(c.message));
        }
    }
}

} // namespace
