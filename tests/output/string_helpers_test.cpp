/*
 * Pins down the small text helpers at their edges: cutting out fields and ranges, searching,
 * repeating, comparing and reading numbers. The helpers that write take the size of the output
 * buffer, terminator included, and shorten what does not fit. The number readers are measured
 * against atof and atoi, so that what those accept or ignore defines the right answer, also for
 * malformed text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "output/string_helpers.h"

namespace {

// Fields are counted from 1, and neighbouring separators enclose an empty field: in "a,,b" field 2
// is empty and field 3 is "b". A number outside the range, zero and negatives included, gives the
// last field and no error.
TEST(StrField, FieldsOfCommaSeparatedTexts) {
    struct Case {
        const char *text;
        int n;
        const char *separator;
        const char *field;
    };
    const Case cases[] = {
        {"1.5,2.5,3.5", 1, ",", "1.5"},
        {"1.5,2.5,3.5", 2, ",", "2.5"},
        {"1.5,2.5,3.5", 3, ",", "3.5"},
        // Out of range: the last field.
        {"1.5,2.5,3.5", 4, ",", "3.5"},
        {"1.5,2.5,3.5", 0, ",", "3.5"},
        {"1.5,2.5,3.5", -1, ",", "3.5"},
        // Empty fields count.
        {"a,,b", 2, ",", ""},
        {"a,,b", 3, ",", "b"},
        {"a,b,", 3, ",", ""},
        {",a,b", 1, ",", ""},
        {",a,b", 2, ",", "a"},
        {"whole", 1, ",", "whole"},
        {"whole", 5, ",", "whole"},
        {"", 1, ",", ""},
        // A separator of two characters never matches.
        {"a,b", 2, ",,", "a,b"},
        {"a;b", 2, ";", "b"},
    };
    for (const Case &c : cases) {
        char out[255];
        str_field(c.text, out, sizeof out, c.n, c.separator);
        EXPECT_STREQ(out, c.field) << '"' << c.text << "\" field " << c.n;
    }
}

TEST(StrField, CutsAFieldToTheBuffer) {
    char out[4];
    str_field("abcdefgh,x", out, sizeof out, 1, ",");
    EXPECT_STREQ(out, "abc");
}

// Positions count from 0. An empty search text gives -1, unlike strstr, which would find it at the
// start. In the last case the match breaks off at the end of the text and must not count.
TEST(StrFind, FirstPositionOrMinusOne) {
    EXPECT_EQ(str_find("abcabc", "ca"), 2);
    EXPECT_EQ(str_find("abcabc", "abc"), 0);
    EXPECT_EQ(str_find("12.5", "."), 2);
    EXPECT_EQ(str_find("abc", ""), -1);
    EXPECT_EQ(str_find("", "a"), -1);
    EXPECT_EQ(str_find("ab", "abc"), -1);
    EXPECT_EQ(str_find("abcab", "abx"), -1);
}

// str_tail takes the number of characters to skip, str_head the number to keep. str_range takes a
// start and an end that is itself left out: 1 to 2 of "-1.5" is "1", and 2 to 2 is empty. Counts
// below zero and reversed ranges give an empty text.
TEST(StrHeadTailRange, CutTexts) {
    char out[16];
    str_tail("12.5", out, sizeof out, 2);
    EXPECT_STREQ(out, ".5");
    str_tail("12.5", out, sizeof out, 4);
    EXPECT_STREQ(out, "");
    str_tail("12.5", out, sizeof out, 9);
    EXPECT_STREQ(out, "");
    str_head("12.4", out, sizeof out, 2);
    EXPECT_STREQ(out, "12");
    str_head("12.4", out, sizeof out, 0);
    EXPECT_STREQ(out, "");
    str_head("12.4", out, sizeof out, -3);
    EXPECT_STREQ(out, "");
    str_range("-1.5", out, sizeof out, 1, 2);
    EXPECT_STREQ(out, "1");
    str_range("-1.5", out, sizeof out, 2, 2);
    EXPECT_STREQ(out, "");
    str_range("-1.5", out, sizeof out, 3, 1);
    EXPECT_STREQ(out, "");
}

TEST(StrHeadTailRange, StayInsideTextAndBuffer) {
    char text[16] = "abcdef";
    // Source and target are the same buffer, so the characters must move down without being
    // overwritten before they are read.
    str_tail(text, text, sizeof text, 2);  // into its own buffer
    EXPECT_STREQ(text, "cdef");
    char out[4];
    str_head("abcdef", out, sizeof out, 6);
    EXPECT_STREQ(out, "abc");
    char wide[16];
    str_head("ab", wide, sizeof wide, 10);  // a count past the end stops there
    EXPECT_STREQ(wide, "ab");
    str_range("abc", wide, sizeof wide, 1, 10);
    EXPECT_STREQ(wide, "bc");
}

// The count is one more than the number of copies: 3 gives "abab", and both 1 and 0 give nothing.
// The old text is put in first to show that the buffer is emptied even when there is nothing to
// copy.
TEST(StrRepeat, CountMinusOneCopies) {
    char out[255];
    str_repeat(out, sizeof out, "ab", 3);
    EXPECT_STREQ(out, "abab");
    std::strcpy(out, "old");
    str_repeat(out, sizeof out, "ab", 1);
    EXPECT_STREQ(out, "");
    std::strcpy(out, "old");
    str_repeat(out, sizeof out, "ab", 0);
    EXPECT_STREQ(out, "");
    str_repeat(out, sizeof out, " ", 254);
    EXPECT_EQ(std::strlen(out), 253u);
    EXPECT_EQ(std::strspn(out, " "), 253u);
    char small[5];
    // Nine copies would make 18 characters; the 5 bytes keep 4 of them and the terminator.
    str_repeat(small, sizeof small, "xy", 10);
    EXPECT_STREQ(small, "xyxy");
}

// Texts of different length are never equal, even when one begins with the other, as "BD" and
// "BD/" do.
TEST(StrEqualNocase, IgnoresOnlyLetterCase) {
    EXPECT_TRUE(str_equal_nocase("bd/", "BD/"));
    EXPECT_TRUE(str_equal_nocase("Auto", "AUTO"));
    EXPECT_FALSE(str_equal_nocase("BD", "BD/"));
    EXPECT_FALSE(str_equal_nocase("", "A"));
    EXPECT_TRUE(str_equal_nocase("", ""));
}

// The quick reader must give what atof gives, for the plain decimals it
// reads itself and for everything it hands on.
TEST(TextNumber, ReadsAsAtofDoes) {
    // The list mixes plain decimals with exponents, signs, leading blanks, trailing letters and
    // overflow. 9007199254740992 is 2 to the power 53; the next integer has no exact double, so
    // reading it needs the same rounding as atof.
    const char* texts[] = {"0.0000000000", "359.9999999999", "-12.5", "45", "0.1", "123456789.0123456789",
                           "", " 7.5", "+3", "1e3", "2.5abc", "abc", "-0", "1e999", "4.9e-324", "nan",
                           "1.", ".5", ".", "-.25", "1.2.3", "9007199254740992", "9007199254740993",
                           "1234567890123456789", "12345678901234567890", "0.0000000000000000000001",
                           "0.00000000000000000000001"};
    for (const char* text : texts) {
        const double expected = std::atof(text);
        const double got = text_number(text);
        // NaN is not equal to itself, so it needs its own check.
        if (std::isnan(expected)) EXPECT_TRUE(std::isnan(got)) << text;
        else EXPECT_EQ(got, expected) << '"' << text << '"';
    }
}

TEST(TextInteger, ReadsAsAtoiDoes) {
    // The largest entry is the top of a 32-bit int; beyond the range of int, atoi has no defined
    // result to compare with.
    const char* texts[] = {"0",  "7",   "07",  "359",       "123456789", "1234567890", "",   " 5",
                           "-5", "+5",  "5.9", "12abc",     "abc",       "00000000042", "-0", "2147483647"};
    for (const char* text : texts) EXPECT_EQ(text_integer(text), std::atoi(text)) << '"' << text << '"';
}

TEST(TextNumber, ReadsBackEveryRoundedValueAsAtofDoes) {
    // Values as the module writes them (to ten places and fewer), over many
    // magnitudes: a quick reader that rounds once too often shows here.
    std::uint64_t state = 88172645463325252u;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The divisor is a power of two from 1 to 2^22, which spreads the values over many
        // magnitudes, and the subtraction makes some of them negative. The text then gets 0 to 10
        // decimal places.
        const double value = double(state % 1000000007u) / double(1u << (state % 23)) - 1000.0;
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", int(state % 11), value);
        ASSERT_EQ(text_number(text), std::atof(text)) << text;
    }
}

}  // namespace
