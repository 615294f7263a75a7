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

}  // namespace qrv::dxf
