#pragma once

#include <string>
#include <string_view>

// Splits a form description in text form into tokens: identifiers and numbers with their
// characters, a quoted string (with #nnn characters) as its contents, and every other
// character as a token of its own.
class TParser {
public:
    explicit TParser(std::string_view text);

    bool AtEnd() const { return FAtEnd; }
    const std::string& TokenString() const { return FToken; }
    void NextToken();

private:
    void ReadString();

    std::string_view FText;
    std::size_t FPos = 0;
    std::string FToken;
    bool FAtEnd = false;
};
