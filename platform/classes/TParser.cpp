/*
 * Keeps one token ready: the constructor reads the first, and each NextToken() replaces it until
 * AtEnd() turns true. The text is only viewed, so its storage must outlive the parser.
 */
#include "platform/classes/TParser.h"

#include "platform/rtl/AsciiText.h"

namespace {
bool IsWordChar(char c) {
    return IsAsciiLetterOrDigit(c) || c == '_';
}
} // namespace

TParser::TParser(std::string_view text) : FText(text) {
    NextToken();
}

void TParser::NextToken() {
    while (FPos < FText.size() && IsAsciiSpace(FText[FPos]))
        ++FPos;
    FToken.clear();
    if (FPos >= FText.size()) {
        // The flag is needed because an empty token can also come from an empty quoted string.
        FAtEnd = true;
        return;
    }
    char c = FText[FPos];
    if (IsWordChar(c)) {
        while (FPos < FText.size() && IsWordChar(FText[FPos]))
            FToken += FText[FPos++];
    } else if (c == '\'' || c == '#') {
        ReadString();
    } else {
        // Signs and dots stand alone, so -1.5 arrives as four tokens.
        FToken = c;
        ++FPos;
    }
}

void TParser::ReadString() {
    // Adjoining quoted runs and character codes join into one token: 'It''s'#33 gives It's! as its
    // contents.
    while (FPos < FText.size()) {
        if (FText[FPos] == '\'') {
            ++FPos;
            // An unclosed quote runs to the end of the text.
            while (FPos < FText.size()) {
                if (FText[FPos] == '\'') {
                    if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                        FToken += '\'';
                        FPos += 2;
                        continue;
                    }
                    ++FPos;
                    break;
                }
                FToken += FText[FPos++];
            }
        } else if (FText[FPos] == '#') {
            ++FPos;
            unsigned code = 0;
            while (FPos < FText.size() && IsAsciiDigit(FText[FPos]))
                code = code * 10 + static_cast<unsigned>(FText[FPos++] - '0');
            FToken += static_cast<char>(code & 0xFF);
        } else {
            return;
        }
    }
}
