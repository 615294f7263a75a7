#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

}  // namespace
