/*
 * Checks how MessageDlg turns its dialog type and button set into a message box call, and the
 * closing button into its result. The headless host records each box instead of showing it and can
 * be given a function that picks the pressed button. Both tests walk a table of cases and clear
 * the record before each one.
 */
#include "platform/classes/Dialogs.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/win/MessageBox.h"

#include <gtest/gtest.h>

namespace {

class MessageDlgTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The host is shared, and the answer function refers to a test's local table, so it must
        // not outlive the test.
        host.SetMessageBoxAnswer(nullptr);
        host.ClearMessageBoxes();
    }
    host::HeadlessHost& host = host::HeadlessHost::Instance();
};

TEST_F(MessageDlgTest, ShowsTheTextWithTheCaptionAndIconOfItsType) {
    const struct {
        TMsgDlgType type;
        const char* caption;
        win::UINT icon;
    } cases[] = {{mtWarning, "Warning", win::MB_ICONWARNING},
                 {mtError, "Error", win::MB_ICONERROR},
                 {mtInformation, "Information", win::MB_ICONINFORMATION},
                 {mtConfirmation, "Confirm", win::MB_ICONQUESTION},
                 {mtCustom, "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        host.ClearMessageBoxes();
        EXPECT_EQ(MessageDlg("Text  with two blanks.", c.type, mbOK), mrOk);
        ASSERT_EQ(host.MessageBoxes().size(), 1u);
        const auto& box = host.MessageBoxes().front();
        EXPECT_EQ(box.text, "Text  with two blanks.");
        EXPECT_EQ(box.caption, c.caption);
        // mtCustom adds no icon bits, so its box type is plain MB_OK.
        EXPECT_EQ(box.type, win::MB_OK | c.icon);
    }
}

TEST_F(MessageDlgTest, ReturnsTheResultOfTheButtonThatClosedIt) {
    const struct {
        TMsgDlgButtons buttons;
        int pressed;
        win::UINT boxButtons;
        int result;
    } cases[] = {{mbOK, win::IDOK, win::MB_OK, mrOk},
                 {mbOK | mbCancel, win::IDOK, win::MB_OKCANCEL, mrOk},
                 {mbOK | mbCancel, win::IDCANCEL, win::MB_OKCANCEL, mrCancel},
                 {0, win::IDOK, win::MB_OK, mrOk}}; // no button at all still gets OK
    for (const auto& c : cases) {
        host.ClearMessageBoxes();
        host.SetMessageBoxAnswer(
            [&](const host::HeadlessHost::MessageBoxCall&) { return c.pressed; });
        EXPECT_EQ(MessageDlg("?", mtConfirmation, c.buttons), c.result);
        ASSERT_EQ(host.MessageBoxes().size(), 1u);
        // With mbOK and mbCancel, for example, the type is MB_OKCANCEL combined with the question
        // icon of mtConfirmation.
        EXPECT_EQ(host.MessageBoxes().front().type, c.boxButtons | win::MB_ICONQUESTION);
    }
}

} // namespace
