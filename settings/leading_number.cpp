/*
 * Reads a real or whole number from the front of a text, with 0 for null.
 */
#include "settings/leading_number.h"

#include <cmath>
#include <cstdlib>

double leading_double(const char *text) {
    if (text == nullptr) {
        return 0.0;
    }
    // strtod accepts "nan" and turns "1e999" into infinity.
    const double value = std::strtod(text, nullptr);
    return std::isfinite(value) ? value : 0.0;
}

int32_t leading_int(const char *text) {
    if (text == nullptr) {
        return 0;
    }
    // Parsed wider than the result so clamping works: "3000000000" gives 2147483647.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}
