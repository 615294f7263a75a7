// Reading numbers out of groups and writing them into the picture.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>

#include "render/groups.h"
#include "render/xml.h"

namespace qrv::render {
namespace {

// The whole text must be a number, apart from blanks around it: "12abc" gives no value rather than
// 12. Words for non-finite values and numbers too big for a double are refused as well.
TEST(ParseNumber, ReadsWhatDxfWritersWrite) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5},     {"  -0.25", -0.25},    {"7 ", 7.0},        {"+3", 3.0},
        {"1e3", 1000.0},    {"1.5E-2", 0.015},     {".5", 0.5},        {"5.", 5.0},
        {"0.1", 0.1},       {"1234567890.12345", 1234567890.12345},  // 15 digits
        {"0.30000000000000004", 0.30000000000000004},                // beyond the quick path
        {"", std::nullopt}, {"-", std::nullopt},   {".", std::nullopt}, {"1.2.3", std::nullopt},
        {"12abc", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_number(c.text), c.value) << '"' << c.text << '"';
}

// Up to 15 digits form an integer that a double holds exactly. std::from_chars serves as the
// reference, and the results must be equal, not just near.
TEST(ParseNumber, QuickPathGivesTheSameDoubleAsTheGeneralReader) {
    // The fixed seed makes a failure repeat with the same texts.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Decimals of every length up to 15 digits with the point anywhere.
        std::string digits = std::to_string(random() % 1000000000000000ull);
        // Runs from 0 to the full length, so texts like ".123" and "123." turn up too.
        const std::size_t point = random() % (digits.size() + 1);
        std::string text = (i % 2 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
        // Some texts lose the point altogether, to cover plain integers.
        if (point == 0 && i % 3 == 0) text = (i % 2 ? "-" : "") + digits;
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(parse_number(text), expected) << text;
    }
}

// A value that rounds to zero loses its sign, so -0.000001 to 5 places is "0" and not "-0". A half
// goes up: 0.5 to 0 places is "1", where rounding to even would give "0".
TEST(AppendNumber, RoundsToThePlacesWithoutTrailingZeros) {
    const struct {
        double value;
        int places;
        const char* text;
    } cases[] = {
        {110.5, 5, "110.5"},     {10.0, 5, "10"},         {0.05, 5, "0.05"},
        {-0.05, 5, "-0.05"},     {-0.000001, 5, "0"},     {-0.0, 3, "0"},
        {2.0 / 3.0, 4, "0.6667"}, {123.456, 0, "123"},    {0.5, 0, "1"},
        {512345.75, 2, "512345.75"}, {6.123233995736766e-16, 7, "0"},
        {1e17, 3, "100000000000000000.000"},  // too big for the quick digits
        // Too long for the fixed form: the shortest form, which SVG reads.
        {1e49, 0, "1e+49"},      {-1.5e60, 7, "-1.5e+60"}, {1e47, 3, "1e+47"},
        {1.7976931348623157e308, 15, "1.7976931348623157e+308"},
    };
    for (const auto& c : cases) {
        std::string out;
        append_number(out, c.value, c.places);
        EXPECT_EQ(out, c.text) << c.value << " to " << c.places;
    }
}

TEST(AppendNumber, RefusesNumbersThatAreNotFinite) {
    for (double value : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        // Starts with text in it to show that the refusal comes before anything is appended.
        std::string out = "x=";
        EXPECT_THROW(append_number(out, value, 3), std::range_error) << value;
        EXPECT_EQ(out, "x=");
    }
}

}  // namespace
}  // namespace qrv::render
