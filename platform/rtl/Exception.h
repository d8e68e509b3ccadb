#pragma once

#include <stdexcept>
#include <string>

// The run-time library's exception classes: every failure carries a message text.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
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
