#pragma once

#include "platform/classes/TComponent.h"

// A source of records; only whether it is open matters here.
class TDataSet : public TComponent {
    PUBLISHED_CLASS
public:
    using TComponent::TComponent;

    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }

private:
    bool FActive = false;
};
