// The quick reader of plain decimals must give to the bit what the general
// reader gives, or leave the text to it.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "dxf/number_text.h"

namespace qrv::dxf {
namespace {

double general(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(PlainDecimal, GivesTheGeneralReadersDoubleOrLeavesTheText) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 40000; ++i) {
        // Decimals of every length up to 19 digits (past 2^53, where the
        // quick path must step aside) with the point anywhere.
        const int length = 1 + static_cast<int>(random() % 19);
        std::string digits;
        for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
        const std::size_t point = random() % (digits.size() + 1);
        std::string text = (i % 2 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
        if (i % 3 == 0) text = (i % 2 ? "-" : "") + digits;
        if (const auto quick = plain_decimal(text)) {
            ASSERT_EQ(*quick, general(text)) << text;
            ASSERT_EQ(std::signbit(*quick), std::signbit(general(text))) << text;
        }
    }
}

TEST(PlainDecimal, TakesPlainDecimalsOnly) {
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"138523.0021232324", true},  {"9007199254740992", true}, {"9007199254740993", false},
        {"0.0000000000000000000001", true}, {"0.00000000000000000000001", false}, {"-0", true},
        {"", false}, {"-", false}, {".", false}, {"1.2.3", false}, {"+3", false}, {" 3", false},
        {"1e3", false}, {"nan", false}, {"12abc", false},
    };
    for (const auto& c : cases) EXPECT_EQ(plain_decimal(c.text).has_value(), c.taken) << '"' << c.text << '"';
}

}  // namespace
}  // namespace qrv::dxf
