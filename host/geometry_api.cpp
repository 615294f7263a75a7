// geometry_api.cpp - acdbRToS, acutDistance and acdbInters.
#include <cmath>
#include <cstdint>
#include <optional>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/entity_lists.h"
#include "host/session.h"
#include "host/sysvars.h"

namespace qrv {

namespace {

// The magnitude of value in fixed notation with `digits` places.  glibc
// prints the exact decimal value of a double rounded to the places asked;
// callers read one place more than they keep.  The buffer holds the longest
// case: 309 integer places and 1100 decimals.
std::string fixed_digits(double magnitude, int digits) {
    char text[1536];
    const int length = std::snprintf(text, sizeof text, "%.*f", digits, magnitude);
    return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// The exact expansion of the magnitude to one place beyond prec.  A short
// print is exact there unless the places after it are all 9s or all 0s, where
// rounding the print may have carried into that place; then the full
// expansion (no double has more than 1074 places) decides.
std::string exact_digits(double magnitude, int prec) {
    constexpr int kGuard = 4;
    std::string text = fixed_digits(magnitude, prec + 1 + kGuard);
    const std::string guard = text.substr(text.size() - kGuard);
    if (guard.find_first_not_of('0') == std::string::npos || guard.find_first_not_of('9') == std::string::npos) {
        text = fixed_digits(magnitude, 1100);
    }
    const auto point = text.find('.');
    return text.substr(0, point + 1 + static_cast<std::size_t>(prec) + 1);
}

// Decimal text with exactly prec places, rounded half away from zero.
std::string decimal_text(double value, int prec) {
    std::string digits = exact_digits(std::fabs(value), prec);
    const char dropped = digits.back();
    digits.pop_back();
    if (prec == 0) digits.pop_back();  // the point
    if (dropped >= '5') {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[static_cast<std::size_t>(i)] == '.') continue;
            if (digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
                continue;
            }
            ++digits[static_cast<std::size_t>(i)];
            break;
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    // A value that rounds to zero has no sign.
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    if (std::signbit(value) && !zero) digits.insert(digits.begin(), '-');
    return digits;
}

// The text of a rounded value: `whole` is |v| * 10^prec rounded, written
// with prec decimals, at least one digit before the point, and a minus for
// a negative value that does not round to zero.  Gives the length.
template <class Whole>
std::size_t rounded_text(Whole whole, int prec, bool negative, char* out) {
    // Written from the last digit back, two digits at a time (five numbers
    // are written for every label): the places, the point, the whole part.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char text[56];
    char* const end = text + sizeof text;
    char* first = end;
    Whole left = whole;
    const auto put_pair = [&] {
        const int pair = int(left % 100);
        left /= 100;
        first -= 2;
        first[0] = kPairs[2 * pair];
        first[1] = kPairs[2 * pair + 1];
    };
    const auto put_digit = [&] {
        *--first = static_cast<char>('0' + int(left % 10));
        left /= 10;
    };
    if (prec > 0) {
        for (int places = prec; places > 0; places -= 2) places >= 2 ? put_pair() : put_digit();
        *--first = '.';
    }
    while (left >= 100) put_pair();
    if (left >= 10) put_pair();
    else put_digit();
    std::size_t length = 0;
    if (negative && whole != 0) out[length++] = '-';
    std::memcpy(out + length, first, std::size_t(end - first));
    return length + std::size_t(end - first);
}

// |v| * 10^prec rounded, from the product in doubles where that cannot
// decide otherwise than the exact value would: the product is within half
// a unit in its last place of the exact one, so unless it lies that close
// to a tie between two integers, both round to the same integer.  Nearly
// every value the plug-in writes goes this way, at a tenth of the cost of
// the exact computation; nullopt leaves it to that.
std::optional<std::uint64_t> quick_rounding(double value, int prec) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                         1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    const double product = std::fabs(value) * kPowers[prec];
    if (!(product < 0x1p52)) return std::nullopt;  // no fraction left to see
    const double whole = std::floor(product);
    const double fraction = product - whole;  // exact below 2^52
    if (std::fabs(fraction - 0.5) <= product * 0x1p-50) return std::nullopt;
    return static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

// The same text computed in integers, where the scaled value fits in 128
// bits (every value a drawing holds, at any precision the host writes): a
// double is m * 2^e, so |v| * 10^prec is m * 10^prec shifted by e, and the
// bits shifted out decide the rounding, ties away from zero.  Writes into
// out (at least kShortDecimal bytes) and gives the length; 0 when the value
// is too large for this path.
constexpr std::size_t kShortDecimal = 64;

std::size_t short_decimal_text(double value, int prec, char* out) {
    if (const auto whole = quick_rounding(value, prec)) return rounded_text(*whole, prec, std::signbit(value), out);
#if !defined(__SIZEOF_INT128__)
    // 32-bit targets (the Windows build) have no 128-bit integers: the
    // printing path serves.
    (void)value, (void)prec, (void)out;
    return 0;
#else
    __extension__ typedef unsigned __int128 Wide;
    static constexpr std::uint64_t kPowers[] = {1ULL,
                                                10ULL,
                                                100ULL,
                                                1000ULL,
                                                10000ULL,
                                                100000ULL,
                                                1000000ULL,
                                                10000000ULL,
                                                100000000ULL,
                                                1000000000ULL,
                                                10000000000ULL,
                                                100000000000ULL,
                                                1000000000000ULL,
                                                10000000000000ULL,
                                                100000000000000ULL,
                                                1000000000000000ULL,
                                                10000000000000000ULL};
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    const Wide scaled = static_cast<Wide>(mantissa) * kPowers[prec];  // below 2^107
    Wide whole = 0;
    if (exponent >= 0) {
        if (exponent > 20) return 0;
        whole = scaled << exponent;
    } else if (exponent > -128) {
        const int shift = -exponent;
        whole = scaled >> shift;
        const Wide rest = scaled & ((Wide(1) << shift) - 1);
        if (rest >= (Wide(1) << (shift - 1))) ++whole;
    }
    // Division of 128-bit integers is a library call: the digits of a
    // value that fits 64 bits come from machine division.
    if (whole <= Wide(UINT64_MAX)) return rounded_text(std::uint64_t(whole), prec, std::signbit(value), out);
    return rounded_text(whole, prec, std::signbit(value), out);
#endif
}

}  // namespace

}  // namespace qrv

extern "C" {

LQRV_HOST_API int acdbRToS(ads_real value, int unit, int prec, char* text, size_t size) {
    if (text == nullptr || size == 0) return RTERROR;
    text[0] = '\0';
    qrv::Session* session = qrv::Session::newest();
    const bool has_drawing = session != nullptr && session->has_drawing();
    if (unit == -1 && has_drawing) unit = static_cast<int>(qrv::dxf_number(qrv::sysvar_text(session->drawing(), "LUNITS")));
    if (prec == -1 && has_drawing) prec = static_cast<int>(qrv::dxf_number(qrv::sysvar_text(session->drawing(), "LUPREC")));
    // Only decimal units are made; prec beyond 16 places says nothing more about a double.
    if (unit != 2 || prec < 0 || prec > 16 || !std::isfinite(value)) return RTERROR;
    // A number cut to fit would read as another number, so a text that
    // does not fit the caller's buffer is refused whole (text stays empty).
    char quick[qrv::kShortDecimal];
    if (const std::size_t length = qrv::short_decimal_text(value, prec, quick)) {
        if (length >= size) return RTERROR;
        std::memcpy(text, quick, length);
        text[length] = '\0';
        return RTNORM;
    }
    try {
        const std::string decimal = qrv::decimal_text(value, prec);
        if (decimal.size() >= size) return RTERROR;
        decimal.copy(text, decimal.size());
        text[decimal.size()] = '\0';
        return RTNORM;
    } catch (const std::exception&) {
        return RTERROR;
    }
}

LQRV_HOST_API ads_real acutDistance(const ads_real* a, const ads_real* b) {
    if (a == nullptr || b == nullptr) return 0.0;
    return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
}

// The crossing in plan (x, y); its z is taken along the first line.
LQRV_HOST_API int acdbInters(const ads_real* from1, const ads_real* to1, const ads_real* from2, const ads_real* to2,
                             int teston, ads_point result) {
    if (from1 == nullptr || to1 == nullptr || from2 == nullptr || to2 == nullptr || result == nullptr) return RTERROR;
    const double d1x = to1[0] - from1[0], d1y = to1[1] - from1[1];
    const double d2x = to2[0] - from2[0], d2y = to2[1] - from2[1];
    const double cross = d1x * d2y - d1y * d2x;
    const double scale = std::hypot(d1x, d1y) * std::hypot(d2x, d2y);
    if (scale == 0.0 || std::fabs(cross) <= 1e-12 * scale) return RTNONE;  // parallel or a point
    const double ex = from2[0] - from1[0], ey = from2[1] - from1[1];
    const double t = (ex * d2y - ey * d2x) / cross;  // along line 1
    const double u = (ex * d1y - ey * d1x) / cross;  // along line 2
    if (teston != 0) {
        constexpr double kEnds = 1e-10;  // a crossing at an end point counts
        if (t < -kEnds || t > 1 + kEnds || u < -kEnds || u > 1 + kEnds) return RTNONE;
    }
    result[0] = from1[0] + t * d1x;
    result[1] = from1[1] + t * d1y;
    result[2] = from1[2] + t * (to1[2] - from1[2]);
    return RTNORM;
}

}  // extern "C"
