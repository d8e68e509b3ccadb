/*
 * Builds a run-time form with its TElasticForm for each test and lets Place() add controls, which
 * the form owns and frees.
 */
#pragma once

#include "elastic/ElastFrm.h"
#include "elastic/TefFrame.h"

#include <gtest/gtest.h>

#include <memory>

// A form with its elastic component and one record owned by it.
class ElasticFrameTest : public ::testing::Test {
protected:
    ElasticFrameTest() {
        form->SetName("GridForm");
        elastic = new TElasticForm(form.get());
        frame.FFrameOwner = elastic;
    }

    template <class T> T* Place(int left, int top, int width, int height) {
        auto* control = new T(form.get());
        control->SetParent(form.get());
        control->SetBounds(left, top, width, height);
        return control;
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TElasticForm* elastic = nullptr;
    // Members are destroyed in reverse order, so this goes before the form and the component
    // FFrameOwner points to.
    TefFrame frame;
};
