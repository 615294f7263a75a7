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

// Takes the digits from p on into the mantissa; where they stop.  Past 19
// digits the mantissa wraps, and the caller gives up.
const char* take_digits(const char* p, const char* end, std::uint64_t& mantissa) {
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned('0');
        if (digit > 9) break;
        mantissa = mantissa * 10 + digit;
    }
    return p;
}

}  // namespace

// Nearly every number in a drawing is such a decimal; one division of two
// exact doubles (a mantissa of at most 2^53 and a power of ten up to 1e22)
// is correctly rounded, and several times faster than the general reader.
// Zeros count as digits: "138529.3156000000" (a number rounded to ten
// places) reads the quick way as 1385293156000000 / 1e10.
std::optional<double> plain_decimal(std::string_view text) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::ptrdiff_t kMaxDigits = 19;  // the mantissa cannot wrap
    constexpr std::ptrdiff_t kMaxDecimals = 22;
    constexpr std::uint64_t kMaxMantissa = std::uint64_t(1) << 53;
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    std::uint64_t mantissa = 0;
    const char* const whole = p;
    p = take_digits(p, end, mantissa);
    std::ptrdiff_t digits = p - whole;
    std::ptrdiff_t decimals = 0;
    if (p != end && *p == '.') {
        const char* const fraction = ++p;
        p = take_digits(p, end, mantissa);
        decimals = p - fraction;
        digits += decimals;
    }
    if (p != end || digits == 0 || digits > kMaxDigits || decimals > kMaxDecimals || mantissa > kMaxMantissa) {
        return std::nullopt;
    }
    const double value = static_cast<double>(mantissa) / kPowers[decimals];
    return negative ? -value : value;
}

}  // namespace qrv::dxf
