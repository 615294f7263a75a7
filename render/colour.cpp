#include "render/colour.h"

#include <array>
#include <cmath>

namespace qrv::render {
namespace {

constexpr std::array<Rgb, 10> kBasic = {
    0x000000,  // 0: never used as a colour
    0xff0000, 0xffff00, 0x00ff00, 0x00ffff, 0x0000ff, 0xff00ff,
    0x000000,  // 7: foreground, dark on our light background
    0x808080, 0xc0c0c0,
};
constexpr std::array<Rgb, 6> kGreys = {0x333333, 0x505050, 0x696969, 0x828282, 0xbebebe, 0xffffff};

// Indices 10..249 form a wheel of 24 hues 15 degrees apart; within a hue the
// last digit picks one of five brightnesses, even digits fully saturated and
// odd ones half saturated.
Rgb wheel_colour(int index) {
    constexpr std::array<double, 5> kValue = {255.0, 165.0, 127.0, 76.0, 38.0};
    const double hue = (index / 10 - 1) * 15.0;
    const int digit = index % 10;
    const double value = kValue[static_cast<std::size_t>(digit / 2)];
    const double low = (digit % 2 == 0) ? 0.0 : value / 2.0;

    // Each channel rises linearly from low to value and back over the hue
    // circle, like HSV with the hue sector read off 60-degree ramps.
    auto channel = [&](double centre) {
        double distance = std::fabs(std::fmod(hue - centre + 540.0, 360.0) - 180.0);
        double share = distance <= 60.0 ? 1.0 : distance >= 120.0 ? 0.0 : (120.0 - distance) / 60.0;
        return static_cast<Rgb>(std::floor(low + (value - low) * share));
    };
    return channel(0.0) << 16 | channel(120.0) << 8 | channel(240.0);
}

}  // namespace

Rgb aci_colour(int index) {
    if (index >= 1 && index <= 9) return kBasic[static_cast<std::size_t>(index)];
    if (index >= 10 && index <= 249) return wheel_colour(index);
    if (index >= 250 && index <= 255) return kGreys[static_cast<std::size_t>(index - 250)];
    return kBasic[kForeground];
}

std::string css_colour(Rgb colour) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "#000000";
    for (int i = 0; i < 6; ++i) out[static_cast<std::size_t>(6 - i)] = kHex[(colour >> (4 * i)) & 0xf];
    return out;
}

}  // namespace qrv::render
