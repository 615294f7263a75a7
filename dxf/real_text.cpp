#include "dxf/real_text.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace qrv::dxf {

namespace {

// The last few reals spelt, by their bits: a new text repeats its insertion
// point as its alignment point, and every label has the same height and
// width, so most reals were spelt a moment ago.  A slot that was asked
// for again is passed over once before it is reused (a clock), so that the
// height and width stay while the points come and go.
struct SpeltReal {
    std::uint64_t bits = 0;
    std::uint8_t size = 0;  // 0: empty
    bool asked_again = false;
    char text[30];
};
thread_local SpeltReal spelt_reals[8];
thread_local unsigned next_spelt = 0;

}  // namespace

std::size_t spell_real(double value, char* out) {
    if (value == 0.0) {  // also for -0.0
        std::memcpy(out, "0.0", 3);
        return 3;
    }
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (SpeltReal& spelt : spelt_reals) {
        if (spelt.size != 0 && spelt.bits == bits) {
            spelt.asked_again = true;
            std::memcpy(out, spelt.text, spelt.size);
            return spelt.size;
        }
    }
    char* end = std::to_chars(out, out + kRealTextSize - 2, value).ptr;
    if (std::string_view(out, std::size_t(end - out)).find_first_of(".eEn") == std::string_view::npos) {
        *end++ = '.';
        *end++ = '0';
    }
    const auto size = std::size_t(end - out);
    if (size <= sizeof spelt_reals[0].text) {
        while (spelt_reals[next_spelt % std::size(spelt_reals)].asked_again) {
            spelt_reals[next_spelt++ % std::size(spelt_reals)].asked_again = false;
        }
        SpeltReal& slot = spelt_reals[next_spelt++ % std::size(spelt_reals)];
        slot.bits = bits;
        slot.size = static_cast<std::uint8_t>(size);
        std::memcpy(slot.text, out, size);
    }
    return size;
}

namespace {

bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

const char* skip_digits(const char* p, const char* end) {
    while (p != end && is_digit(*p)) ++p;
    return p;
}

std::uint64_t take_digits(std::uint64_t mantissa, const char* p, const char* end) {
    for (; p != end; ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    return mantissa;
}

}  // namespace

// Nearly every number in a drawing is such a decimal; one division of two
// exact doubles (a mantissa below 2^53 and a power of ten up to 1e22) is
// correctly rounded, and several times faster than the general reader.
// Zeros before the first digit and after the last one of the fraction are
// no digits of the mantissa: "0.000125" and "138529.3156000000" (a number
// rounded to ten places) read the quick way too.
std::optional<double> plain_decimal(std::string_view text) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::ptrdiff_t kMaxDigits = 15;
    constexpr std::ptrdiff_t kMaxDecimals = 22;
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    // The whole part, its leading zeros passed over.
    const char* whole = p;
    while (p != end && *p == '0') ++p;
    const char* first = p;
    p = skip_digits(p, end);
    const char* whole_end = p;
    // The fraction, its trailing zeros passed over; while the whole part is
    // 0, so are the fraction's leading zeros.
    const char* fraction = p;
    const char* fraction_end = p;
    if (p != end && *p == '.') {
        fraction = p + 1;
        p = fraction_end = skip_digits(fraction, end);
    }
    if (p != end || (whole_end == whole && fraction_end == fraction)) return std::nullopt;
    while (fraction_end != fraction && fraction_end[-1] == '0') --fraction_end;
    const char* fraction_first = fraction;
    if (first == whole_end) {
        while (fraction_first != fraction_end && *fraction_first == '0') ++fraction_first;
    }
    const std::ptrdiff_t decimals = fraction_end - fraction;
    if ((whole_end - first) + (fraction_end - fraction_first) > kMaxDigits || decimals > kMaxDecimals) {
        return std::nullopt;
    }
    const std::uint64_t mantissa = take_digits(take_digits(0, first, whole_end), fraction_first, fraction_end);
    const double value = static_cast<double>(mantissa) / kPowers[decimals];
    return negative ? -value : value;
}

}  // namespace qrv::dxf
