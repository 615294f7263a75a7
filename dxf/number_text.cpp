/*
 * Gathers the digits into one integer, counting those after the point, and scales once at the end,
 * so that only a single division can round.
 */
#include "dxf/number_text.h"

#include <cstdint>

namespace qrv::dxf {

std::optional<double> plain_decimal(std::string_view text) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t kExact = std::uint64_t(1) << 53;  // every integer up to it is a double
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int significant = 0;
    int decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // Leading zeros take no room; past 19 more digits, 64 bits end.
            if ((mantissa != 0 || c != '0') && ++significant > 19) return std::nullopt;
            // Counts leading zeros too, so "0" passes while "", "-" and "." are refused below.
            ++digits;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (point) ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || mantissa > kExact || decimals >= static_cast<int>(std::size(kPowers))) return std::nullopt;
    // For "-12.50" the mantissa is 1250 with 2 decimals, giving 1250 / 100 = 12.5, negated below.
    const double value = static_cast<double>(mantissa) / kPowers[decimals];
    // The sign is applied to the double because an integer zero has none: "-0" gives -0.0.
    return negative ? -value : value;
}

}  // namespace qrv::dxf
