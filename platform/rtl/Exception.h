#pragma once

#include "platform/rtl/RaiseFrames.h"

#include <stdexcept>
#include <string>

// The run-time library's exception classes: every failure carries a message text, and the
// stack where it was raised when a crash reporter asks for it.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {
        CaptureRaiseFrames(FRaiseFrames);
    }
    std::string Message() const { return what(); }
    const TRaiseFrames& RaiseFrames() const { return FRaiseFrames; }

private:
    TRaiseFrames FRaiseFrames;
};

class EConvertError : public Exception {
    using Exception::Exception;
};

class EMathError : public Exception {
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
    using EMathError::EMathError;
};

class EZeroDivide : public EMathError {
    using EMathError::EMathError;
};

class EOverflow : public EMathError {
    using EMathError::EMathError;
};

class EInvalidOperation : public Exception {
    using Exception::Exception;
};

class EResNotFound : public Exception {
    using Exception::Exception;
};
