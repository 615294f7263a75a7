/*
 * Checks the bounded copy and the appending builder that write text into fixed buffers. Sizes
 * count the terminating zero, and a text that does not fit is reported to the caller. The two
 * differ in what they leave behind: copy_text keeps the part that fits, while the builder example
 * keeps its text as it was before the piece.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "output/bounded_text.h"

namespace {

TEST(CopyText, CutsToFitAndSaysWhetherAllFitted) {
    const std::string long_text(100, 'x');  // past the short pieces' own buffer
    const std::string long_cut(59, 'x');
    struct Case {
        const char* src;
        std::size_t size;
        const char* expected;
        bool whole;
    };
    // "abc" needs 4 bytes with its terminator, so 3 bytes give "ab" and false. A null source
    // counts as an empty text that fitted.
    const Case cases[] = {
        {"abc", 4, "abc", true},   {"abc", 3, "ab", false},  {"abc", 1, "", false},
        {"", 1, "", true},         {nullptr, 5, "", true},   {"%%d", 16, "%%d", true},
        {long_text.c_str(), 101, long_text.c_str(), true},
        {long_text.c_str(), 60, long_cut.c_str(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.src == nullptr ? "(null)" : c.src) + " in " + std::to_string(c.size));
        char out[128];
        std::memset(out, '#', sizeof out);
        EXPECT_EQ(copy_text(out, c.size, c.src), c.whole);
        EXPECT_STREQ(out, c.expected);
        EXPECT_EQ(out[c.size], '#');  // nothing written past the room given
    }
}

// Source and target overlap: a text of 5 moved by 3 places shares bytes with its old position, so
// a plain forward or backward copy would spoil one of the two directions.
TEST(CopyText, MovesWithinOneBuffer) {
    // Short and long pieces, to the left and to the right.
    for (const std::size_t length : {5u, 60u}) {
        SCOPED_TRACE(length);
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += char('a' + i % 26);
        char left[128] = {};
        std::memcpy(left + 3, text.c_str(), length + 1);
        EXPECT_TRUE(copy_text(left, sizeof left, left + 3));
        EXPECT_EQ(std::string(left), text);

        char right[128] = {};
        std::memcpy(right, text.c_str(), length + 1);
        EXPECT_TRUE(copy_text(right + 3, sizeof right - 3, right));
        EXPECT_EQ(std::string(right + 3), text);
    }
}

// The buffer holds 7 characters and the terminator, which "12%%d34" fills exactly. The "5" then
// fails, and the empty piece after it, which would fit, must not clear the overflow mark.
TEST(TextBuilder, StaysOverflowedOnceAPieceDoesNotFit) {
    char out[8];
    TextBuilder builder(out, sizeof out);
    builder.append("12").append("%%d").append("34");
    EXPECT_FALSE(builder.overflowed());
    EXPECT_STREQ(out, "12%%d34");
    builder.append("5").append("");
    EXPECT_TRUE(builder.overflowed());
    EXPECT_STREQ(out, "12%%d34");
}

}  // namespace
