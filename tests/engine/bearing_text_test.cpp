/*
 * Checks how a bearing in decimal degrees becomes label text and back, and how a distance is
 * written in its unit. One step splits the bearing into degree, minute and second strings, a
 * second joins them with the drawing's degree code and marks, and a third turns the strings back
 * into degrees. Results go into buffers owned by the caller, whose size is passed along: a bearing
 * text is cut to fit, while a distance is written whole or refused. The tests share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/bearing_text.h"

namespace {

struct DmsCase {
    double bearing;
    int round_tens;
    const char *degrees;
    const char *minutes;
    const char *seconds;
};

// Joins the three parts with blanks so that one comparison covers them all and a failure prints
// the whole reading.
std::string dms(double bearing, int round_tens) {
    char d[25];
    char m[5];
    char s[5];
    format_dms(bearing, round_tens, d, sizeof d, m, sizeof m, s, sizeof s);
    return std::string(d) + " " + m + " " + s;
}

TEST(FormatDms, TruncatesRoundsAndCarries) {
    // Seconds are rounded to whole ones first and only then to tens: 54.5 becomes 55, then 60, and
    // carries into the minutes, although 54.5 itself lies nearer to 50. Minutes and seconds are
    // padded to two digits, degrees are not. A carry that reaches 360 starts again at 0, as for
    // 359.9999, which is 359 59' 59.64".
    const DmsCase cases[] = {
        {45.5125, 0, "45", "30", "45"},
        {45.5125, 1, "45", "30", "50"},
        {123.456789, 0, "123", "27", "24"},
        {123.456789, 1, "123", "27", "20"},
        {5.1175, 0, "5", "07", "03"},
        {5.1175, 1, "5", "07", "00"},
        {7.0025, 0, "7", "00", "09"},
        {7.0025, 1, "7", "00", "10"},
        // 59.964 seconds round to 60 and carry through minutes into degrees.
        {10.99999, 0, "11", "00", "00"},
        {10.99999, 1, "11", "00", "00"},
        {359.9999, 0, "0", "00", "00"},
        {359.9999, 1, "0", "00", "00"},
        {359.99999999996, 0, "0", "00", "00"},
        {0, 0, "0", "00", "00"},
        {90, 1, "90", "00", "00"},
        {180, 0, "180", "00", "00"},
        {270, 1, "270", "00", "00"},
        {271.25, 0, "271", "15", "00"},
        {271.25, 1, "271", "15", "00"},
        // Just below each quarter: 0.72 seconds short stays, rounding to tens carries.
        {89.9998, 0, "89", "59", "59"},
        {89.9998, 1, "90", "00", "00"},
        {179.9998, 0, "179", "59", "59"},
        {179.9998, 1, "180", "00", "00"},
        {269.9999, 0, "270", "00", "00"},
        {359.9998, 0, "359", "59", "59"},
        {359.9998, 1, "0", "00", "00"},
        // Rounding to tens at the band edges: 4 -> 00, 5 -> 10, 54 -> 50, 55 carries.
        {10 + 4.0 / 3600, 1, "10", "00", "00"},
        {10 + 5.0 / 3600, 1, "10", "00", "10"},
        {10 + 54.0 / 3600, 0, "10", "00", "54"},
        {10 + 54.0 / 3600, 1, "10", "00", "50"},
        {10 + 54.5 / 3600, 0, "10", "00", "55"},
        {10 + 54.5 / 3600, 1, "10", "01", "00"},
        {10 + 55.0 / 3600, 0, "10", "00", "55"},
        {10 + 55.0 / 3600, 1, "10", "01", "00"},
        {10 + 59.5 / 3600, 0, "10", "01", "00"},
    };
    for (const DmsCase &c : cases) {
        EXPECT_EQ(dms(c.bearing, c.round_tens), std::string(c.degrees) + " " + c.minutes + " " + c.seconds)
            << "bearing " << c.bearing << " rounding " << c.round_tens;
    }
}

TEST(FormatDms, NeverWritesPastSmallBuffers) {
    // The buffers hold exactly the digits and a terminator. 359.9998 is 359 59' 59.28", which does
    // not carry, so all three parts come out at full width.
    char d[4];
    char m[3];
    char s[3];
    format_dms(359.9998, 0, d, sizeof d, m, sizeof m, s, sizeof s);
    EXPECT_STREQ(d, "359");
    EXPECT_STREQ(m, "59");
    EXPECT_STREQ(s, "59");
}

TEST(BearingText, JoinsThePartsWithTheDegreeCode) {
    char text[25];
    bearing_text("45", "30", "50", text, sizeof text);
    EXPECT_STREQ(text, "45%%d30'50\"");
    // Cut to fit at every size, as the pieces come.
    const char* const whole = "45%%d30'50\"";
    // Runs from size 1, room for the terminator alone, to 12, the 11 characters and their
    // terminator.
    for (std::size_t size = 1; size <= std::strlen(whole) + 1; ++size) {
        char cut[25];
        // The fill exposes a missing terminator as trailing x's and a write beyond the room as a
        // changed cut[size].
        std::memset(cut, 'x', sizeof cut);
        bearing_text("45", "30", "50", cut, size);
        EXPECT_EQ(std::string(cut), std::string(whole, std::min(size - 1, std::strlen(whole)))) << size;
        EXPECT_EQ(cut[size], 'x') << "written past the room given, at size " << size;
    }
    // A null part adds nothing, but the mark that follows it is still written.
    bearing_text("45", nullptr, "50", text, sizeof text);
    EXPECT_STREQ(text, "45%%d'50\"");
}

TEST(DmsDegrees, GivesTheBearingTheLabelShows) {
    // The result belongs to the rounded strings, about 45.51389, and not to a bearing such as
    // 45.5125 that they were made from.
    EXPECT_DOUBLE_EQ(dms_degrees("45", "30", "50"), 45 + 30.0 / 60 + 50.0 / 3600);
    EXPECT_EQ(dms_degrees("0", "00", "00"), 0.0);
    EXPECT_EQ(dms_degrees("271", "15", "00"), 271.25);
}

TEST(DistanceText, WritesTheUnitWithItsDecimals) {
    struct Case {
        double length;
        double factor;
        int decimals;
        const char *suffix;
        const char *text;
    };
    // The length is divided by the factor: 100 / 0.3048 = 328.08. A double holds 7.25 exactly, so
    // one decimal is a true tie; it must go up to 7.3, where rounding ties to even would give 7.2.
    const Case cases[] = {
        {123.4567, 1.0, 3, "", "123.457"},
        {12.9996, 1.0, 3, "", "13.000"},      // rounds up to the next metre
        {100, 0.201168, 3, "", "497.097"},     // links
        {100, 0.3048, 2, "", "328.08"},        // feet
        {20, 1.0, 0, "", "20"},
        {7.25, 1.0, 1, "m", "7.3m"},
        {0, 1.0, 3, "", "0.000"},
    };
    for (const Case &c : cases) {
        char text[50];
        EXPECT_TRUE(distance_text(c.length, c.factor, c.decimals, c.suffix, text, sizeof text));
        EXPECT_STREQ(text, c.text) << c.length << " / " << c.factor;
    }
}

// A distance that cannot be written whole is no distance: never a cut
// number (1e55 in 49 characters) or an empty text.
TEST(DistanceText, RefusesWhatCannotBeWrittenWhole) {
    struct Case {
        double length;
        int decimals;
        const char *suffix;
    };
    // The decimals 17 and -2 are refused for an ordinary length. The last case differs from the
    // accepted call at the end only by its suffix, the one character too many for 49 and a
    // terminator.
    const Case cases[] = {
        {100, 17, ""}, {100, -2, ""}, {1e55, 3, ""}, {1e46, 3, ""}, {1e45, 3, "m"},
    };
    for (const Case &c : cases) {
        // Starts filled, so the check below proves that a refusal clears the text instead of
        // leaving it as it was.
        char text[50] = "x";
        EXPECT_FALSE(distance_text(c.length, 1.0, c.decimals, c.suffix, text, sizeof text)) << c.length;
        EXPECT_STREQ(text, "") << c.length;
    }
    char text[50];
    EXPECT_TRUE(distance_text(1e45, 1.0, 3, "", text, sizeof text));  // 46 digits and 3 places: 49
}

}  // namespace
