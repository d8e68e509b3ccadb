/*
 * Collects text in a fixed array inside the object, so a signal handler can build lines without
 * the heap. The Add methods append and return the object for chaining, and the number methods
 * write through them. Text beyond the array's end is silently dropped. Data has no terminating
 * null, so it must be read together with Length.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// A line buffer that a signal handler can fill: no allocation, no locale, no stdio.
class TSignalSafeText {
public:
    TSignalSafeText& Add(const char* text) {
        while (*text && length_ < sizeof(buffer_))
            buffer_[length_++] = *text++;
        return *this;
    }
    TSignalSafeText& Add(const char* text, std::size_t count) {
        for (std::size_t i = 0; i < count && length_ < sizeof(buffer_); ++i)
            buffer_[length_++] = text[i];
        return *this;
    }
    TSignalSafeText& AddDecimal(std::int64_t value) {
        char digits[24];
        int count = 0;
        const bool negative = value < 0;
        // Negating in unsigned arithmetic also covers the lowest int64 value, whose magnitude does
        // not fit the signed type.
        std::uint64_t magnitude =
            negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (negative)
            Add("-");
        // Digits were stored lowest first: 305 is held as 5, 0, 3 and written out backwards.
        while (count)
            Add(&digits[--count], 1);
        return *this;
    }
    TSignalSafeText& AddHex(std::uintptr_t value) {
        static const char hexDigits[] = "0123456789abcdef";
        char digits[2 * sizeof(value)];
        int count = 0;
        // Runs at least once, so zero gives "0x0".
        do {
            digits[count++] = hexDigits[value & 0xf];
            value >>= 4;
        } while (value);
        Add("0x");
        while (count)
            Add(&digits[--count], 1);
        return *this;
    }
    const char* Data() const { return buffer_; }
    std::size_t Length() const { return length_; }
    void Clear() { length_ = 0; }

private:
    char buffer_[4096];
    std::size_t length_ = 0;
};
