// Reading plain decimals the quick way: the same double as the general
// reader, or no answer at all.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "dxf/real_text.h"

namespace qrv::dxf {
namespace {

std::optional<double> general(const std::string& text) {
    double value = 0.0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

TEST(PlainDecimal, ReadsPlainDecimalsAndNothingElse) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5}, {"-0.25", -0.25}, {".5", 0.5}, {"5.", 5.0}, {"0", 0.0}, {"007", 7.0},
        {"138529.3156000000", 138529.3156},            // rounded to ten places
        {"0.000125", 0.000125},
        {"9007199254740992", 9007199254740992.0},      // 2^53, the largest exact mantissa
        {"9007199254740993", std::nullopt},            // 2^53 + 1 is no double: the general way
        {"90071992547409.93", std::nullopt},
        {"12345678901234567890", std::nullopt},        // 20 digits
        {"0.00000000000000000000001", std::nullopt},   // beyond 1e22
        {"", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"-.", std::nullopt},
        {"+3", std::nullopt}, {" 3", std::nullopt}, {"3 ", std::nullopt}, {"1e3", std::nullopt},
        {"1.2.3", std::nullopt}, {"--1", std::nullopt}, {"nan", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(plain_decimal(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::signbit(*plain_decimal("-0.0")));
}

TEST(PlainDecimal, GivesTheDoubleTheGeneralReaderGives) {
    std::mt19937_64 random(11);
    int quick = 0;
    for (int i = 0; i < 50000; ++i) {
        // Up to 17 digits with the point anywhere, and runs of zeros before
        // and after them, so that the limits on digits and places are met
        // from both sides.
        std::string digits;
        for (std::size_t n = 1 + random() % 17; digits.size() < n;) digits += char('0' + random() % 10);
        const std::size_t point = random() % (digits.size() + 1);
        const std::string lead(random() % 12, '0'), trail(random() % 12, '0');
        std::string text = lead + digits.substr(0, point) + "." + digits.substr(point) + trail;
        if (i % 2) text = "-" + text;
        const std::optional<double> expected = general(text);
        ASSERT_TRUE(expected) << text;
        if (const std::optional<double> read = plain_decimal(text)) {
            ++quick;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(*expected)) << text;
        }
    }
    // Both sides of the quick path's reach are met often.
    EXPECT_GT(quick, 10000);
    EXPECT_LT(quick, 40000);
}

}  // namespace
}  // namespace qrv::dxf
