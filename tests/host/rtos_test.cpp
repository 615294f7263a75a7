#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "shell/host.h"
#include "tests/support/host_fixture.h"

namespace {

std::string rtos(double value, int prec) {
    char text[512];
    EXPECT_EQ(acdbRToS(value, 2, prec, text, sizeof text), RTNORM) << value;
    return text;
}

struct RToSCase {
    double value;
    int prec;
    const char* expected;
};

// The expected texts follow the exact decimal value of each double: 1.0005
// is stored a little below its text, 1.0015 a little above, and 0.125,
// 2.5 are exact ties that go away from zero.
class RToSRounding : public qrv::test::HostFixture, public ::testing::WithParamInterface<RToSCase> {};

TEST_P(RToSRounding, FollowsTheExactValueOfTheDouble) {
    const RToSCase& c = GetParam();
    if (c.expected == nullptr) {
        char text[64];
        EXPECT_EQ(acdbRToS(c.value, 2, c.prec, text, sizeof text), RTERROR) << c.value << " at " << c.prec;
        return;
    }
    EXPECT_EQ(rtos(c.value, c.prec), c.expected) << c.value << " at " << c.prec;
}

INSTANTIATE_TEST_SUITE_P(Table, RToSRounding,
                         ::testing::Values(RToSCase{0.5, 0, "1"}, RToSCase{2.5, 0, "3"}, RToSCase{-2.5, 0, "-3"},
                                           RToSCase{-0.5, 0, "-1"}, RToSCase{99.5, 0, "100"},
                                           RToSCase{0.125, 2, "0.13"}, RToSCase{-0.125, 2, "-0.13"},
                                           RToSCase{1.0005, 3, "1.000"}, RToSCase{1.0015, 3, "1.002"},
                                           RToSCase{9.995, 2, "9.99"}, RToSCase{2.675, 2, "2.67"},
                                           RToSCase{0.045, 2, "0.04"}, RToSCase{0.15, 1, "0.1"},
                                           RToSCase{9.9999, 3, "10.000"}, RToSCase{123.456, 0, "123"},
                                           RToSCase{1234567.891, 2, "1234567.89"}, RToSCase{12.0, 4, "12.0000"},
                                           RToSCase{1e20, 2, "100000000000000000000.00"},
                                           RToSCase{5e-324, 2, "0.00"}));

// A value that rounds to zero is written without its sign.
INSTANTIATE_TEST_SUITE_P(NeverMinusZero, RToSRounding,
                         ::testing::Values(RToSCase{-0.0004, 3, "0.000"}, RToSCase{-0.0, 2, "0.00"},
                                           RToSCase{-0.4, 0, "0"}, RToSCase{-1e-9, 4, "0.0000"}));

using RToS = qrv::test::HostFixture;

// Away from exact ties (which random doubles practically never are), the
// C library's exact rounding must give the same text.
TEST_F(RToS, AgreesWithExactPrintingAwayFromTies) {
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-6, 9);
    for (int i = 0; i < 20000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const int prec = i % 9;
        char expected[512];
        std::snprintf(expected, sizeof expected, "%.*f", prec, value);
        std::string wanted = expected;
        if (wanted.find_first_not_of("-0.") == std::string::npos && wanted.front() == '-') wanted.erase(0, 1);
        ASSERT_EQ(rtos(value, prec), wanted) << std::hexfloat << value << " at " << prec;
    }
}

// An exact tie at prec places: the exact expansion goes on with a 5 and
// nothing but zeros.
bool is_tie(double value, int prec) {
    static char exact[1600];
    std::snprintf(exact, sizeof exact, "%.1100f", value);
    const std::string tail = std::string(exact).substr(std::string(exact).find('.') + 1 + prec);
    return tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos;
}

// The integer path covers every precision and magnitudes up to the point
// where it hands over to printing; both sides of that point must agree.
// Large values at many places are often exact ties, which printing breaks
// to even: those are the table's business.
TEST_F(RToS, AgreesWithExactPrintingAtEveryPrecisionAndMagnitude) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-20, 24);
    for (int i = 0; i < 20000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const int prec = i % 17;
        if (is_tie(value, prec)) continue;
        char expected[512];
        std::snprintf(expected, sizeof expected, "%.*f", prec, value);
        std::string wanted = expected;
        if (wanted.find_first_not_of("-0.") == std::string::npos && wanted.front() == '-') wanted.erase(0, 1);
        ASSERT_EQ(rtos(value, prec), wanted) << std::hexfloat << value << " at " << prec;
    }
}

INSTANTIATE_TEST_SUITE_P(FinePlacesAndLargeValues, RToSRounding,
                         ::testing::Values(RToSCase{0x1p-17, 16, "0.0000076293945313"},
                                           RToSCase{-0x1p-17, 16, "-0.0000076293945313"},
                                           RToSCase{0x1p-17, 17, nullptr},
                                           RToSCase{0x1p70, 0, "1180591620717411303424"},
                                           RToSCase{0x1p70 + 0x1p18, 1, "1180591620717411565568.0"},
                                           RToSCase{1e22, 16, "10000000000000000000000.0000000000000000"},
                                           RToSCase{136742561021.433013916015625, 14, "136742561021.43301391601563"},
                                           RToSCase{0.1, 16, "0.1000000000000000"},
                                           RToSCase{1e-300, 16, "0.0000000000000000"}));

// A number cut to fit would be another number: 12.345 cut to 12.3 or a
// 56-digit length cut to 49 digits.  Both paths (integer and printing).
TEST_F(RToS, RefusesATextThatDoesNotFitTheBufferAndNeverCuts) {
    const struct {
        double value;
        int prec;
        std::size_t size;
        const char* expected;  // null: refused
    } cases[] = {
        {12.345, 3, 7, "12.345"}, {12.345, 3, 6, nullptr}, {12.345, 3, 4, nullptr},
        {-1.5, 0, 3, "-2"},       {-1.5, 0, 2, nullptr},   {1e55, 3, 50, nullptr},
        {1e55, 0, 57, "10000000000000000102350670204085511496304388135324745728"},
        {1e55, 0, 56, nullptr},
    };
    for (const auto& c : cases) {
        char text[64];
        std::memset(text, 'x', sizeof text);
        const int status = acdbRToS(c.value, 2, c.prec, text, c.size);
        if (c.expected == nullptr) {
            EXPECT_EQ(status, RTERROR) << c.value << " into " << c.size;
            EXPECT_STREQ(text, "") << c.value << " into " << c.size;
        } else {
            EXPECT_EQ(status, RTNORM) << c.value << " into " << c.size;
            EXPECT_STREQ(text, c.expected) << c.value << " into " << c.size;
        }
    }
}

TEST_F(RToS, PrecisionMinusOneIsTheDrawingsLuprec) {
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = 2;
    ASSERT_EQ(acedSetVar("LUPREC", &value), RTNORM);
    char text[32];
    ASSERT_EQ(acdbRToS(3.14159, 2, -1, text, sizeof text), RTNORM);
    EXPECT_STREQ(text, "3.14");
}

TEST_F(RToS, RefusesWhatItCannotWrite) {
    char text[32];
    EXPECT_EQ(acdbRToS(1.0, 2, 2, text, 0), RTERROR);
    EXPECT_EQ(acdbRToS(1.0, 2, 2, nullptr, 10), RTERROR);
    EXPECT_EQ(acdbRToS(1.0, 4, 2, text, sizeof text), RTERROR);  // architectural units are not made
    EXPECT_EQ(acdbRToS(NAN, 2, 2, text, sizeof text), RTERROR);
    EXPECT_EQ(acdbRToS(1.0, 2, -5, text, sizeof text), RTERROR);
}

}  // namespace
