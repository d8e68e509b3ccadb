#pragma once

#include "platform/classes/TForm.h"

#include <functional>
#include <string>

// A form whose window handles three messages of the tests' own: one throws from a named
// function (wParam 0: the run-time library's EConvertError, 1: a standard library exception),
// one runs what the test gives, one counts that the loop went on. Its timer ends the loop.
class TTestForm : public TForm {
    PUBLISHED_CLASS
public:
    using TForm::TForm;

    static constexpr win::UINT WM_THROW = 0x8001;
    static constexpr win::UINT WM_RUN = 0x8002;
    static constexpr win::UINT WM_COUNT = 0x8003;

    // The message of what WM_THROW raises; with `Numbered` the count of throws follows it.
    std::string Message = "failure";
    bool Numbered = false;
    int Thrown = 0;
    std::function<void()> Run;
    int Counted = 0;

protected:
    win::LRESULT WndProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) override;
};

extern TTestForm* TestForm;
