/*
 * Checks what the stored description of the calculator's window puts into a form: its components
 * in order with their bounds, fonts and captions, the form's own properties, and the metrics kept
 * by the layout component. The first test reads a second form that it never shows, while the
 * others look at the Form1 that the fixture has created and shown. The layout component's values
 * are fetched by property name through the type information.
 */
#include "CalculatorFixture.h"

#include "platform/classes/TypInfo.h"

#include <array>
#include <memory>

namespace {

// One control as the description stores it, with its bounds in the form's client area.
struct Stored {
    const char* name;
    const char* className;
    int left, top, width, height;
    int fontHeight; // 0: the form's font
    // Null skips the caption check, whereas "" demands an empty caption.
    const char* text;
};

TEST_F(CalculatorTest, ComponentsComeInStoredOrderWithStoredValues) {
    const Stored stored[] = {
        {"Image1", "TImage", 0, 8, 753, 297, 0, ""},
        {"Label1", "TLabel", 734, 112, 7, 20, -16, "°"},
        {"Label2", "TLabel", 638, 147, 25, 16, -13, "mm"},
        {"Label3", "TLabel", 456, 92, 25, 16, -13, "mm"},
        {"Label4", "TLabel", 16, 8, 610, 24, -19,
         "Ruderlänge und den Quintemar in Grad oder mm eintragen :"},
        {"Label5", "TLabel", 168, 296, 117, 13, 0, nullptr},
        {"Label6", "TLabel", 312, 296, 88, 13, 0, nullptr},
        {"EditLaenge", "TEdit", 407, 88, 40, 24, -13, "50"},
        {"EditAusschlag", "TEdit", 592, 144, 42, 24, -13, "13"},
        {"EditGrad", "TEdit", 696, 112, 33, 24, -13, "15"},
        {"Button1", "TBitBtn", 637, 172, 25, 25, 0, ""},
        {"Button2", "TBitBtn", 731, 140, 25, 24, 0, ""},
    };
    // A second form read from the same description: the shown main form is already scaled
    // to its screen, and its labels fit the host's text widths.
    const std::unique_ptr<TForm1> read(TForm::Create<TForm1>(nullptr));
    // The twelve rows above plus the two components checked after the loop; another count ends the
    // test before any index is used.
    ASSERT_EQ(read->ComponentCount(), 14);
    for (int i = 0; i < 12; ++i) {
        const Stored& s = stored[i];
        SCOPED_TRACE(s.name);
        auto* c = dynamic_cast<TControl*>(read->Components(i));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Name(), s.name);
        EXPECT_EQ(c->ClassName(), s.className);
        EXPECT_EQ(c->Parent(), read.get());
        EXPECT_EQ(c->Left(), s.left);
        EXPECT_EQ(c->Top(), s.top);
        EXPECT_EQ(c->Width(), s.width);
        EXPECT_EQ(c->Height(), s.height);
        // -11 is the height of the form's font. Label5, stored with 0, must therefore report -11
        // and ParentFont true, while Label1 must report its own -16 and ParentFont false.
        EXPECT_EQ(c->Font()->Height(), s.fontHeight ? s.fontHeight : -11);
        EXPECT_EQ(c->ParentFont(), s.fontHeight == 0);
        if (s.text) {
            EXPECT_EQ(c->Caption(), s.text);
        }
    }
    EXPECT_EQ(read->Components(12)->Name(), "XPManifest1");
    EXPECT_EQ(read->Components(13)->Name(), "ElasticForm1");
    EXPECT_EQ(read->Components(13)->ClassName(), "TElasticForm");
}

TEST_F(CalculatorTest, FormAndFieldsHaveTheirDesign) {
    EXPECT_EQ(Form1->Caption(), "Quintemar-Rechner V.1.0");
    EXPECT_EQ((std::array{Form1->Left(), Form1->Top(), Form1->Width(), Form1->Height()}),
              (std::array{406, 164, 788, 361}));
    // The frame takes the difference to the outer size: 788 - 772 = 16 across and 361 - 323 = 38
    // down.
    EXPECT_EQ(Form1->ClientWidth(), 772);
    EXPECT_EQ(Form1->ClientHeight(), 323);
    EXPECT_EQ(Form1->Color(), clWhite);
    EXPECT_TRUE(Form1->KeyPreview());
    EXPECT_FALSE(Form1->Scaled());
    EXPECT_FALSE(Form1->HorzScrollBar()->Visible());
    EXPECT_EQ(Form1->BorderStyle(), bsSizeable);
    EXPECT_EQ(Form1->Position(), poDesigned);
    // The 36 pixel wide bitmap holds two glyphs side by side, 18 pixels each.
    EXPECT_EQ(Form1->Button1->NumGlyphs(), 2);
    EXPECT_EQ(Form1->Button1->Glyph()->Width(), 36);
    EXPECT_EQ(Form1->Image1->Picture()->Width(), 1235);
    EXPECT_TRUE(Form1->Image1->Stretch());
    // The first control in tab order has the focus once the window is shown.
    EXPECT_TRUE(Form1->EditLaenge->Focused());
    EXPECT_EQ((std::array{Form1->EditLaenge->TabOrder(), Form1->EditAusschlag->TabOrder(),
                          Form1->EditGrad->TabOrder(), Form1->Button1->TabOrder(),
                          Form1->Button2->TabOrder()}),
              (std::array{0, 1, 2, 3, 4}));
}

TEST_F(CalculatorTest, ElasticComponentCarriesItsStoredDesignMetrics) {
    TComponent* elastic = Form1->ElasticForm1;
    ASSERT_NE(elastic, nullptr);
    const std::pair<const char*, int> metrics[] = {
        {"DesignScreenWidth", 1696},     {"DesignScreenHeight", 921},
        {"DesignPixelsPerInch", 96},     {"DesignFormWidth", 788},
        {"DesignFormHeight", 361},       {"DesignFormClientWidth", 772},
        {"DesignFormClientHeight", 323}, {"DesignFormLeft", 406},
        {"DesignFormTop", 164},          {"MaximizedPosX", 0},
    };
    for (auto [name, value] : metrics) {
        SCOPED_TRACE(name);
        const TPropInfo* prop = GetPropInfo(elastic, name);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(GetOrdProp(elastic, *prop), value);
    }
    auto* font = dynamic_cast<TFont*>(GetObjectProp(elastic, "Font"));
    ASSERT_NE(font, nullptr);
    // Compared by attributes, so the test does not ask whether both share one font object.
    EXPECT_TRUE(font->SameAttributes(*Form1->Font()));
}

} // namespace
