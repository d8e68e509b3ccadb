#pragma once

#include "Form1Text.h"

#include "elastic/ElastFrm.h"
#include "elastic/TefFrame.h"
#include "platform/classes/FormReader.h"
#include "platform/win/ScreenMetrics.h"

#include <gtest/gtest.h>

#include <memory>

// The calculator window read from its stored description, on a screen the test chooses; the
// screen in use before the test comes back afterwards.
class Form1Fixture : public ::testing::Test {
protected:
    Form1Fixture() { Reload(); }
    ~Form1Fixture() override { win::SetScreenMetrics(saved); }

    // A maximised window of `width` x `height` on a display of `displayWidth` x `displayHeight`.
    static void UseScreen(int width, int height, int displayWidth = 1680, int displayHeight = 945) {
        win::ScreenMetrics metrics;
        metrics.workArea = {0, 0, width - 2 * metrics.frameWidth, height - 2 * metrics.frameWidth};
        metrics.screenWidth = displayWidth;
        metrics.screenHeight = displayHeight;
        win::SetScreenMetrics(metrics);
    }

    // A new run of the program: the form read afresh.
    void Reload() {
        form = std::make_unique<TForm>(nullptr);
        ReadComponentText(form.get(), kForm1Text);
        elastic = dynamic_cast<TElasticForm*>(form->FindComponent("ElasticForm1"));
    }

    TControl* Control(const char* name) const {
        return dynamic_cast<TControl*>(form->FindComponent(name));
    }

    win::ScreenMetrics saved = win::GetScreenMetrics();
    std::unique_ptr<TForm> form;
    TElasticForm* elastic = nullptr;
};
