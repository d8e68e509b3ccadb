#pragma once

#include "platform/win/Types.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

// Recorded message sequences compared with tables of expected messages.
namespace message_sequence {

// One message as a window procedure received it.
struct Recorded {
    win::UINT msg;
    win::WPARAM wParam = 0;
    bool operator==(const Recorded&) const = default;
};

// One row of an expected sequence: the message, its wParam when it matters, and whether the
// message may be missing there.
struct Expected {
    win::UINT msg;
    std::optional<win::WPARAM> wParam = std::nullopt;
    bool optional = false;

    bool Matches(const Recorded& r) const {
        return r.msg == msg && (!wParam || *wParam == r.wParam);
    }
};

inline Expected Optional(win::UINT msg, std::optional<win::WPARAM> wParam = std::nullopt) {
    return {msg, wParam, true};
}

// Whether other messages may come between the expected ones.
enum class Others { Forbidden, Allowed };

namespace detail {

inline bool Match(const std::vector<Recorded>& recorded, std::size_t r,
                  const std::vector<Expected>& expected, std::size_t e, Others others) {
    if (e == expected.size())
        return others == Others::Allowed || r == recorded.size();
    if (r < recorded.size() && expected[e].Matches(recorded[r]) &&
        Match(recorded, r + 1, expected, e + 1, others))
        return true;
    if (expected[e].optional && Match(recorded, r, expected, e + 1, others))
        return true;
    return others == Others::Allowed && r < recorded.size() &&
           Match(recorded, r + 1, expected, e, others);
}

inline std::string Describe(const std::vector<Recorded>& recorded) {
    std::ostringstream out;
    for (const Recorded& m : recorded)
        out << " 0x" << std::hex << m.msg << '(' << m.wParam << ')';
    return out.str();
}

inline std::string Describe(const std::vector<Expected>& expected) {
    std::ostringstream out;
    for (const Expected& m : expected) {
        out << ' ' << (m.optional ? "[" : "") << "0x" << std::hex << m.msg;
        if (m.wParam)
            out << '(' << *m.wParam << ')';
        out << (m.optional ? "]" : "");
    }
    return out.str();
}

} // namespace detail

// The recorded sequence is the expected one, optional rows left out where they did not come
// and, with Others::Allowed, other messages in between.
inline testing::AssertionResult Matches(const std::vector<Recorded>& recorded,
                                        const std::vector<Expected>& expected,
                                        Others others = Others::Forbidden) {
    if (detail::Match(recorded, 0, expected, 0, others))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "recorded:" << detail::Describe(recorded)
                                       << "\nexpected:" << detail::Describe(expected)
                                       << (others == Others::Allowed ? " (among others)" : "");
}

} // namespace message_sequence
