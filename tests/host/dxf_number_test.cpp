#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/entity_lists.h"

namespace {

// A group's number reads as strtod reads its text without the blanks
// around it (0 for no number), whichever way the host takes to it.
TEST(DxfNumber, ReadsAsStrtodReadsTheTrimmedText) {
    const char* texts[] = {"1.5",   " 1.5 ", "\t-2.25\t", "+3",  "1e3",   "-0",     ".5",  "5.",
                           "",      "   ",   "abc",      "2.5x", "0x10", "1e999", "123456789012345678901.5"};
    for (const char* text : texts) {
        std::string trimmed = text;
        trimmed.erase(0, trimmed.find_first_not_of(" \t") == std::string::npos ? trimmed.size()
                                                                              : trimmed.find_first_not_of(" \t"));
        trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
        char* end = nullptr;
        const double expected = std::strtod(trimmed.c_str(), &end);
        EXPECT_EQ(qrv::dxf_number(text), end == trimmed.c_str() ? 0.0 : expected) << '"' << text << '"';
    }
}

// Every length of digits and place of the point, bytes just outside
// '0'..'9' in every place, and runs too long for the quick way to take.
TEST(DxfNumber, ReadsEveryRunOfDigitsAsStrtod) {
    std::vector<std::string> texts;
    std::uint64_t state = 12345;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    for (int digits = 1; digits <= 24; ++digits) {
        for (int point = 0; point <= digits; ++point) {
            std::string text;
            for (int i = 0; i < digits; ++i) {
                if (i == point && point != 0) text += '.';
                text += char('0' + next() % 10);
            }
            texts.push_back(text);
            texts.push_back("-" + text);
        }
    }
    for (const char odd : {'/', ':', ' ', '\0', char(0xB0), char(0xFA)}) {
        for (std::size_t at = 0; at < 8; ++at) {
            std::string text = "12345678.5";
            text[at] = odd;
            texts.push_back(text);
        }
    }
    for (const std::string& text : texts) {
        const std::string cut = text.substr(0, text.find('\0'));
        char* end = nullptr;
        std::string trimmed = cut;
        trimmed.erase(0, std::min(trimmed.find_first_not_of(" \t"), trimmed.size()));
        trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
        const double expected = std::strtod(trimmed.c_str(), &end);
        EXPECT_EQ(qrv::dxf_number(text), end == trimmed.c_str() ? 0.0 : expected) << '"' << text << '"';
    }
}

}  // namespace
