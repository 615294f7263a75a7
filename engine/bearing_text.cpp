#include "engine/bearing_text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "output/bounded_text.h"
#include "output/string_helpers.h"
#include "shell/host.h"

namespace {

// Room for any value that acdbRToS writes with ten decimals.
constexpr std::size_t NUMBER_TEXT_SIZE = 64;

// The characters of a number's text before its decimal point (all of it
// when it has none): whole degrees and minutes are truncated, never rounded.
void whole_part(const char *number, char *out, std::size_t size) {
    // One search for the point (a substring search cost as much as the copy).
    const char *point = std::strchr(number, '.');
    if (point == nullptr) {
        copy_text(out, size, number);
    } else {
        str_head(number, out, size, static_cast<int>(point - number));
    }
}

// A lone digit gets a leading zero (written by hand: a format for two
// characters cost as much as the rest of a bearing).
void two_digits(char *text, std::size_t size) {
    if (text[0] == '\0' || text[1] != '\0') {
        return;
    }
    if (size < 3) {
        const char digit = text[0];
        format_text(text, size, "0%c", digit);
        return;
    }
    text[1] = text[0];
    text[0] = '0';
    text[2] = '\0';
}

}  // namespace

void format_dms(double bearing, int round_tens, char *degrees, std::size_t degrees_size, char *minutes,
                std::size_t minutes_size, char *seconds, std::size_t seconds_size) {
    // Everything works on the bearing rounded to ten decimals, so that a
    // bearing a hair below a whole second gives that second.
    char w[NUMBER_TEXT_SIZE];
    acdbRToS(bearing, 2, 10, w, sizeof w);
    double b = text_number(w);
    if (b == 360.0) {
        acdbRToS(0.0, 2, 10, w, sizeof w);
        b = text_number(w);
    }

    if (b == 0.0 || b == 90.0 || b == 180.0 || b == 270.0) {
        format_text(degrees, degrees_size, "%d", static_cast<int>(b));
        copy_text(minutes, minutes_size, "00");
        copy_text(seconds, seconds_size, "00");
        return;
    }

    whole_part(w, degrees, degrees_size);
    int d = text_integer(degrees);

    const double m = (b - d) * 60;
    char m_text[NUMBER_TEXT_SIZE];
    acdbRToS(m, 2, 10, m_text, sizeof m_text);
    whole_part(m_text, minutes, minutes_size);
    int mins = text_integer(minutes);

    const double s = std::fabs(m - mins) * 60;
    acdbRToS(s, 2, 0, seconds, seconds_size);
    int secs = text_integer(seconds);

    if (round_tens != 0) {
        if (secs <= 4) {
            copy_text(seconds, seconds_size, "00");
        } else if (secs <= 14) {
            copy_text(seconds, seconds_size, "10");
        } else if (secs <= 24) {
            copy_text(seconds, seconds_size, "20");
        } else if (secs <= 34) {
            copy_text(seconds, seconds_size, "30");
        } else if (secs <= 44) {
            copy_text(seconds, seconds_size, "40");
        } else if (secs <= 54) {
            copy_text(seconds, seconds_size, "50");
        } else {
            secs = 60;
        }
    }

    if (secs >= 60) {
        copy_text(seconds, seconds_size, "00");
        ++mins;
        format_text(minutes, minutes_size, "%d", mins);
        if (mins >= 60) {
            copy_text(minutes, minutes_size, "00");
            ++d;
            if (d >= 360) {
                d = 0;
            }
            format_text(degrees, degrees_size, "%d", d);
        }
    }

    two_digits(minutes, minutes_size);
    two_digits(seconds, seconds_size);
}

void bearing_text(const char *degrees, const char *minutes, const char *seconds, char *out, std::size_t size) {
    // Made for every segment: when the whole text fits, as it always does
    // in the module's own buffers, its pieces are copied straight in.
    const bool given = out != nullptr && degrees != nullptr && minutes != nullptr && seconds != nullptr;
    const std::size_t d = given ? std::strlen(degrees) : 0;
    const std::size_t m = given ? std::strlen(minutes) : 0;
    const std::size_t s = given ? std::strlen(seconds) : 0;
    if (!given || d + m + s + 5 >= size) {
        TextBuilder(out, size).append(degrees).append("%%d").append(minutes).append("'").append(seconds).append("\"");
        return;
    }
    char *to = out;
    std::memcpy(to, degrees, d);
    to += d;
    std::memcpy(to, "%%d", 3);
    to += 3;
    std::memcpy(to, minutes, m);
    to += m;
    *to++ = '\'';
    std::memcpy(to, seconds, s);
    to += s;
    *to++ = '"';
    *to = '\0';
}

double dms_degrees(const char *degrees, const char *minutes, const char *seconds) {
    return text_number(degrees) + text_number(minutes) / 60 + text_number(seconds) / 3600;
}

bool distance_text(double length, double unit_factor, int decimals, const char *suffix, char *out,
                   std::size_t size) {
    if (out == nullptr || size == 0) {
        return false;
    }
    const double value = length / unit_factor;
    if (acdbRToS(value, 2, decimals, out, size) != RTNORM) {
        out[0] = '\0';
        return false;
    }
    const std::size_t used = std::strlen(out);
    if (TextBuilder(out + used, size - used).append(suffix).overflowed()) {
        out[0] = '\0';
        return false;
    }
    return true;
}
