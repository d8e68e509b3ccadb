/*
 * Parses the text form of a stored form into a tree of FormObject, by recursive descent in one
 * pass. ParseObject reads a header and then properties and nested objects up to "end"; ParseValue
 * picks the kind of value from its first character and hands over to the method for it. They all
 * share the position and the line number, and skip blanks before a token instead of after it. The
 * first error ends the parse with an EParserError that names the line reached.
 */
#include "platform/classes/FormText.h"

#include "platform/classes/FormReader.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/AsciiText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

bool IsIdentStart(char c) {
    return IsAsciiLetter(c) || c == '_';
}
// The dot of a property path is not included; Identifier accepts it on its own.
bool IsIdentChar(char c) {
    return IsAsciiLetterOrDigit(c) || c == '_';
}

// A code point of the system code page written as #nnn, kept as UTF-8.
void AppendCodePoint(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // For #228 (0xE4) this gives 0xC0 | 3 = 0xC3 and then 0x80 | 0x24 = 0xA4, the two UTF-8
        // bytes of that character.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Three bytes are enough, because ParseString refuses codes above 0xFFFF.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Objects, lists and collections inside one another, far deeper than any real form; deeper text
// is refused before the recursion could exhaust the stack.
constexpr int kMaxNesting = 256;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    FormObject ParseRoot() {
        FormObject root = ParseObject();
        // Only blanks may follow the root's "end"; a second object is an error.
        SkipBlanks();
        if (pos_ != text_.size())
            Fail("text after the end of the root object");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw EParserError("Line " + std::to_string(line_) + ": " + what);
    }

    // Counts one level of nesting for its lifetime.
    class NestingLevel {
    public:
        // The root object is level 1, so level 257 is the first one refused. When Fail throws here
        // the destructor does not run and the count stays raised, which no longer matters as the
        // parse is over.
        explicit NestingLevel(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > kMaxNesting)
                parser_.Fail("nested deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        ~NestingLevel() { --parser_.depth_; }
        // A copy would count the same level down twice.
        NestingLevel(const NestingLevel&) = delete;
        NestingLevel& operator=(const NestingLevel&) = delete;

    private:
        Parser& parser_;
    };

    void SkipBlanks() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            // No token runs across a line break, so each one is passed here and the line number
            // stays right.
            if (c == '\n')
                ++line_;
            if (!IsAsciiSpace(c))
                break;
            ++pos_;
        }
    }

    // Moves to the next character that is not blank without taking it; '\0' stands for the end of
    // the text. No value or bracket starts with '\0', so callers that expect more run into their
    // own error.
    char Peek() {
        SkipBlanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }

    void Expect(char c) {
        if (Peek() != c)
            Fail(std::string("'") + c + "' expected");
        ++pos_;
    }

    std::string Identifier() {
        SkipBlanks();
        if (pos_ >= text_.size() || !IsIdentStart(text_[pos_]))
            Fail("identifier expected");
        std::size_t start = pos_;
        // Dots belong to the word, so "Font.Color" comes back whole.
        while (pos_ < text_.size() && (IsIdentChar(text_[pos_]) || text_[pos_] == '.'))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // A dotted property path or a keyword, without consuming it.
    std::string PeekWord() {
        // The line is saved together with the position: looking ahead may pass line breaks, which
        // would otherwise be counted again when the word is really read.
        std::size_t save = pos_;
        int line = line_;
        // Gives an empty word at the end of the text or before anything that cannot start an
        // identifier. Peek has to run first, as it moves the position to the character tested.
        std::string word = Peek() != '\0' && IsIdentStart(text_[pos_]) ? Identifier() : "";
        pos_ = save;
        line_ = line;
        return word;
    }

    FormObject ParseObject() {
        std::string keyword = Identifier();
        // "inherited" is read exactly like "object".
        if (!SameText(keyword, "object") && !SameText(keyword, "inherited"))
            Fail("'object' expected");
        const NestingLevel level(*this);
        FormObject object;
        // Taken before the name is read, so it is the line of the keyword.
        object.line = line_;
        object.name = Identifier();
        Expect(':');
        object.className = Identifier();
        for (;;) {
            // The word is only looked at, because ParseObject and ParseProperty each read their
            // own first word again.
            std::string word = PeekWord();
            if (word.empty())
                Fail("property, object or 'end' expected");
            if (SameText(word, "end")) {
                // Takes the "end" that was only looked at so far.
                Identifier();
                return object;
            }
            if (SameText(word, "object") || SameText(word, "inherited")) {
                object.children.push_back(ParseObject());
                continue;
            }
            object.properties.push_back(ParseProperty());
        }
    }

    FormProperty ParseProperty() {
        std::string name = Identifier();
        Expect('=');
        return {name, ParseValue()};
    }

    // One character is enough to decide, as no two kinds of value start alike. Lists and
    // collections come back here for their own values, which is where nesting arises.
    FormValue ParseValue() {
        char c = Peek();
        FormValue v;
        if (c == '\'' || c == '#') {
            v.kind = FormValue::Kind::String;
            v.text = ParseString();
        } else if (c == '-' || c == '+' || IsAsciiDigit(c)) {
            ParseNumber(v);
        } else if (c == '[') {
            ParseSet(v);
        } else if (c == '{') {
            ParseBinary(v);
        } else if (c == '(') {
            ParseList(v);
        } else if (c == '<') {
            ParseCollection(v);
        } else if (IsIdentStart(c)) {
            v.kind = FormValue::Kind::Identifier;
            v.text = Identifier();
        } else {
            Fail("value expected");
        }
        return v;
    }

    // 'text'#228'more', possibly continued with + on the next line.
    std::string ParseString() {
        // Quoted pieces and character codes are joined in the order they come until something else
        // follows: 'a'#228'b' is one string of three characters.
        std::string out;
        for (;;) {
            char c = Peek();
            if (c == '\'') {
                ++pos_;
                for (;;) {
                    // A quoted piece has to close on its own line; longer text is continued with
                    // '+'.
                    if (pos_ >= text_.size() || text_[pos_] == '\n')
                        Fail("unterminated string");
                    char ch = text_[pos_++];
                    if (ch == '\'') {
                        // Two quotes in a row stand for one quote inside the text: 'it''s' gives
                        // it's.
                        if (pos_ < text_.size() && text_[pos_] == '\'') {
                            out += '\'';
                            ++pos_;
                            continue;
                        }
                        break;
                    }
                    out += ch;
                }
            } else if (c == '#') {
                ++pos_;
                std::size_t start = pos_;
                while (pos_ < text_.size() && IsAsciiDigit(text_[pos_]))
                    ++pos_;
                if (start == pos_)
                    Fail("character code expected after '#'");
                unsigned code = 0;
                const char* first = text_.data() + start;
                // from_chars reports a code too large for unsigned, and the second test limits it
                // to 65535.
                if (std::from_chars(first, text_.data() + pos_, code).ec != std::errc() ||
                    code > 0xFFFF)
                    Fail("character code out of range");
                AppendCodePoint(out, code);
            } else if (c == '+') {
                ++pos_;
                // Only looked at; the next round of the loop reads the piece. A '+' with nothing
                // to join is an error.
                if (Peek() != '\'' && Peek() != '#')
                    Fail("string expected after '+'");
            } else {
                return out;
            }
        }
    }

    void ParseNumber(FormValue& v) {
        SkipBlanks();
        std::size_t start = pos_;
        // There is a character here for certain, since ParseValue chose this method by looking at
        // it.
        if (text_[pos_] == '-' || text_[pos_] == '+')
            ++pos_;
        bool isFloat = false;
        // Finds where the number ends without judging its form. A sign is taken only right after
        // an exponent letter, so "1.5e-3" is read whole, while "5-3" stops after the 5.
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '.' || c == 'e' || c == 'E') {
                isFloat = true;
            } else if ((c == '-' || c == '+') &&
                       (text_[pos_ - 1] == 'e' || text_[pos_ - 1] == 'E')) {
            } else if (!IsAsciiDigit(c)) {
                break;
            }
            ++pos_;
        }
        std::string_view digits = text_.substr(start, pos_ - start);
        // A point or an exponent makes a float, even for a whole value: 1e3 is a float and 1000 an
        // integer.
        v.kind = isFloat ? FormValue::Kind::Float : FormValue::Kind::Integer;
        // The stored text always has a point: the conversion must not follow the user's locale.
        const std::string_view unsignedDigits = digits.starts_with('+') ? digits.substr(1) : digits;
        // from_chars takes a leading minus but no plus, which is why the plus was cut off.
        const char* first = unsignedDigits.data();
        const char* last = first + unsignedDigits.size();
        const std::from_chars_result read = isFloat ? std::from_chars(first, last, v.number)
                                                    : std::from_chars(first, last, v.integer);
        if (read.ec == std::errc::result_out_of_range)
            Fail("number out of range '" + std::string(digits) + "'");
        // Catches what the loose scan let through: "1.2.3" converts only up to "1.2", so the end
        // of the conversion is not the end of the digits.
        if (read.ec != std::errc() || read.ptr != last)
            Fail("invalid number '" + std::string(digits) + "'");
    }

    void ParseSet(FormValue& v) {
        v.kind = FormValue::Kind::Set;
        Expect('[');
        // An empty set is accepted, and so is a comma before the closing bracket. At the end of
        // the text Identifier raises the error, so the loop cannot run on.
        while (Peek() != ']') {
            v.names.push_back(Identifier());
            if (Peek() == ',')
                ++pos_;
            else if (Peek() != ']')
                Fail("',' or ']' expected");
        }
        ++pos_;
    }

    void ParseBinary(FormValue& v) {
        v.kind = FormValue::Kind::Binary;
        Expect('{');
        // A picture is tens of thousands of digits: room for all of them at once, and each run
        // of them taken two digits a byte.
        const std::size_t close = text_.find('}', pos_);
        // Two digits make a byte, so half the distance to the brace is enough; blanks in between
        // only make it a little more. Without a closing brace nothing is reserved, and the loop
        // below fails at the end of the text.
        if (close != std::string_view::npos)
            v.binary.reserve((close - pos_) / 2);
        int high = -1; // the first digit of a byte that a line break splits
        for (;;) {
            if (Peek() == '}') {
                ++pos_;
                break;
            }
            const std::size_t start = pos_;
            // Completes a byte whose first digit came before a blank or line break: with C kept as
            // 12 and D next, 12 * 16 + 13 = 205, or 0xCD.
            if (high >= 0 && pos_ < text_.size() && HexDigit(text_[pos_]) >= 0) {
                v.binary.push_back(static_cast<std::uint8_t>(high * 16 + HexDigit(text_[pos_])));
                high = -1;
                ++pos_;
            }
            while (pos_ + 1 < text_.size()) {
                const int first = HexDigit(text_[pos_]);
                const int second = HexDigit(text_[pos_ + 1]);
                if (first < 0 || second < 0)
                    break;
                v.binary.push_back(static_cast<std::uint8_t>(first * 16 + second));
                pos_ += 2;
            }
            // A single digit before a blank or the brace is kept for the next round.
            if (pos_ < text_.size() && high < 0 && HexDigit(text_[pos_]) >= 0)
                high = HexDigit(text_[pos_++]);
            // Nothing was taken in this round, so the next character is no digit or the text has
            // ended; without this test the loop would never finish.
            if (pos_ == start)
                Fail("hexadecimal digit expected");
        }
        // The brace came while a first digit was still waiting for its second.
        if (high >= 0)
            Fail("odd number of hexadecimal digits");
    }

    // The value of a hexadecimal digit, -1 for any other character.
    static int HexDigit(char c) {
        // Filled at compile time, so a lookup costs one array access for each digit.
        static constexpr std::array<std::int8_t, 256> kDigits = [] {
            std::array<std::int8_t, 256> digits{};
            digits.fill(-1);
            for (int i = 0; i < 10; ++i)
                digits['0' + i] = static_cast<std::int8_t>(i);
            for (int i = 0; i < 6; ++i) {
                digits['a' + i] = static_cast<std::int8_t>(10 + i);
                digits['A' + i] = static_cast<std::int8_t>(10 + i);
            }
            return digits;
        }();
        // The cast is needed because char may be signed, and a byte above 127 would give a
        // negative index.
        return kDigits[static_cast<unsigned char>(c)];
    }

    void ParseList(FormValue& v) {
        // Lists can hold lists through ParseValue, so each one counts towards the nesting limit.
        const NestingLevel level(*this);
        v.kind = FormValue::Kind::List;
        Expect('(');
        while (Peek() != ')') {
            // An unclosed list is reported as a missing ')' and not as a missing value.
            if (Peek() == '\0')
                Fail("')' expected");
            v.list.push_back(ParseValue());
        }
        ++pos_;
    }

    void ParseCollection(FormValue& v) {
        const NestingLevel level(*this);
        v.kind = FormValue::Kind::Collection;
        Expect('<');
        while (Peek() != '>') {
            if (!SameText(Identifier(), "item"))
                Fail("'item' expected");
            // An item holds properties only, in stored order, and may be empty; a further
            // collection can still appear as the value of one of them.
            std::vector<FormProperty> item;
            while (!SameText(PeekWord(), "end")) {
                if (PeekWord().empty())
                    Fail("property or 'end' expected");
                item.push_back(ParseProperty());
            }
            Identifier();
            v.items.push_back(std::move(item));
        }
        ++pos_;
    }

    // A view, so the caller's text has to stay alive while parsing; the names and values in the
    // result are copies of their own.
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int depth_ = 0;
};

} // namespace

FormObject ParseFormText(std::string_view text) {
    // Each call has a parser of its own, so calls on several threads share no state.
    return Parser(text).ParseRoot();
}
