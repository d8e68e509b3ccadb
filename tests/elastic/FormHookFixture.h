#pragma once

#include "elastic/ElastFrm.h"
#include "platform/classes/TApplication.h"
#include "platform/classes/TForm.h"
#include "platform/win/ScreenMetrics.h"
#include "platform/win/Window.h"
#include "tests/platform/win/MessageSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

// The calculator window as a form class of its own, read from its stored description.
class THookForm1 : public TForm {
    PUBLISHED_CLASS
public:
    using TForm::TForm;
};

using Bounds = std::array<int, 4>;

// The calculator window created by the application; the messages the hook passes on to the
// form's own procedure are recorded with their wParam, and so are the scaling passes. `Base`
// is the test class it builds on.
template <class Base = ::testing::Test> class FormHookFixture : public Base {
protected:
    void TearDown() override {
        // A test's observer refers to its locals, which are gone by now.
        onPassed = nullptr;
        Application().FreeForms();
        win::SetScreenMetrics(saved);
    }

    static void UseScreen(int width, int height) {
        win::ScreenMetrics metrics;
        metrics.workArea = {0, 0, width - 2 * metrics.frameWidth, height - 2 * metrics.frameWidth};
        win::SetScreenMetrics(metrics);
    }

    void Create(int screenWidth = 1696, int screenHeight = 921) {
        UseScreen(screenWidth, screenHeight);
        Application().CreateForm(form);
        elastic = dynamic_cast<TElasticForm*>(form->FindComponent("ElasticForm1"));
        ASSERT_NE(elastic, nullptr);
        win::WNDPROC original = elastic->FPrevFormProc;
        elastic->FPrevFormProc = win::MakeWindowProc(
            [this, original](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
                passed.push_back({m, w});
                if (onPassed)
                    onPassed(m);
                return win::CallWindowProc(original, h, m, w, l);
            });
        elastic->OnAfterResize = [this](TObject*) {
            ++passes;
            hiddenDuringPass = elastic->FHidden;
        };
    }
    void Open(int screenWidth = 1696, int screenHeight = 921) {
        Create(screenWidth, screenHeight);
        form->Show();
        passed.clear();
        passes = 0;
    }
    // Shown, activated, and sized once since: the form keeps the sizes it is given.
    // The start moves the form on this screen, so its nested WM_SIZE records the last size.
    void OpenUserSized() {
        Open(1032, 748);
        form->SetBounds(form->Left() + 1, form->Top(), form->Width(), form->Height());
        ASSERT_TRUE(elastic->FUserSized);
        passes = 0;
    }

    win::LRESULT Send(win::UINT msg, win::WPARAM wParam = 0, win::LPARAM lParam = 0) {
        return win::SendMessage(form->Handle(), msg, wParam, lParam);
    }
    Bounds FormBounds() const { return {form->Left(), form->Top(), form->Width(), form->Height()}; }
    TControl* Control(const char* name) const {
        return dynamic_cast<TControl*>(form->FindComponent(name));
    }
    // The picture keeps its design share of the client width, to a pixel or two of rounding
    // (a little more on a screen several times the design one).
    void ExpectImageFollowsClientWidth() const {
        const double expected = 753.0 * form->ClientWidth() / 772.0;
        EXPECT_NEAR(Control("Image1")->Width(), expected, std::max(2.0, expected / 1000));
    }
    int Count(win::UINT msg) const {
        return static_cast<int>(std::ranges::count(passed, msg, &message_sequence::Recorded::msg));
    }

    win::ScreenMetrics saved = win::GetScreenMetrics();
    THookForm1* form = nullptr;
    TElasticForm* elastic = nullptr;
    // What reached the form's own procedure; `onPassed` sees each message as it passes.
    std::vector<message_sequence::Recorded> passed;
    std::function<void(win::UINT)> onPassed;
    int passes = 0;
    bool hiddenDuringPass = false;
};
