/*
 * Runs the sequence comparison against small recorded lists, covering optional rows, wParam
 * values, order and foreign messages.
 */
#include "MessageSequence.h"

#include <gtest/gtest.h>

using namespace message_sequence;

namespace {

TEST(MessageSequence, OptionalRowsMayBeMissingAndOthersOnlyWhereAllowed) {
    // Rows 1 and 3 are required, 3 with wParam 7; a 2 may come once before the 3 and once after
    // it.
    const std::vector<Expected> expected = {{1}, Optional(2), {3, 7}, Optional(2)};
    struct Case {
        std::vector<Recorded> recorded;
        Others others;
        bool matches;
    };
    // Two 2s in a row fail because the second would have to match the 3, and no foreign message is
    // allowed there.
    const Case cases[] = {
        {{{1}, {2}, {3, 7}, {2}}, Others::Forbidden, true},
        {{{1}, {3, 7}}, Others::Forbidden, true},
        {{{1}, {3, 7}, {2}}, Others::Forbidden, true}, // the later optional row
        {{{1}, {3, 8}}, Others::Forbidden, false},     // wrong wParam
        {{{3, 7}, {1}}, Others::Forbidden, false},     // wrong order
        {{{1}, {9}, {3, 7}}, Others::Forbidden, false},
        {{{1}, {9}, {3, 7}, {9}}, Others::Allowed, true},
        {{{1}, {2}, {2}, {3, 7}}, Others::Forbidden, false},
        {{{1}}, Others::Allowed, false}, // a required row missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(detail::Describe(c.recorded));
        EXPECT_EQ(static_cast<bool>(Matches(c.recorded, expected, c.others)), c.matches);
    }
    // Nothing recorded matches nothing expected, but by default a surplus message is a mismatch.
    EXPECT_TRUE(Matches({}, {}));
    EXPECT_FALSE(Matches({{1}}, {}));
}

} // namespace
