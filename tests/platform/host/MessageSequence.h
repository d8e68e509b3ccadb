#pragma once

#include "QtHostFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

// One entry of an expected message sequence. An optional entry is a message that the
// platform may or may not send at that point.
struct Expected {
    win::UINT msg;
    win::WPARAM wParam = 0;
    bool optional = false;
};

inline Expected Optional(win::UINT msg, win::WPARAM wParam = 0) {
    return {msg, wParam, true};
}

// Whether the received messages are the expected ones in order, each optional entry present
// or left out (every way of leaving them out is tried).
inline ::testing::AssertionResult MatchesSequence(const std::vector<Received>& received,
                                                  const std::vector<Expected>& expected) {
    // matches[i][j]: received[i..] matches expected[j..].
    const std::size_t n = received.size();
    const std::size_t m = expected.size();
    std::vector<std::vector<char>> matches(n + 1, std::vector<char>(m + 1, 0));
    matches[n][m] = 1;
    for (std::size_t j = m; j-- > 0;)
        matches[n][j] = expected[j].optional && matches[n][j + 1];
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            const Expected& e = expected[j];
            const bool same = received[i] == Received{e.msg, e.wParam};
            matches[i][j] = (same && matches[i + 1][j + 1]) || (e.optional && matches[i][j + 1]);
        }
    }
    if (matches[0][0])
        return ::testing::AssertionSuccess();
    std::ostringstream text;
    text << "received:";
    for (const Received& r : received) {
        text << ' ';
        PrintTo(r, &text);
    }
    text << "\nexpected:";
    for (const Expected& e : expected) {
        text << ' ' << (e.optional ? "[" : "");
        PrintTo(Received{e.msg, e.wParam}, &text);
        text << (e.optional ? "]" : "");
    }
    return ::testing::AssertionFailure() << text.str();
}
