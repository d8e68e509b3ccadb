#pragma once

#include "platform/win/Types.h"

#include <functional>
#include <memory>

namespace win {

// A window procedure bound to one object (the platform's "stub"). Windows hold shared
// references, so a procedure that is replaced while it is still running stays alive until its
// outermost call returns.
class WindowProcedure {
public:
    using Function = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
    explicit WindowProcedure(Function function) : function_(std::move(function)) {}
    LRESULT operator()(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const {
        return function_(hwnd, msg, wParam, lParam);
    }

private:
    Function function_;
};

using WNDPROC = std::shared_ptr<const WindowProcedure>;

inline WNDPROC MakeWindowProc(WindowProcedure::Function function) {
    return std::make_shared<const WindowProcedure>(std::move(function));
}

} // namespace win
