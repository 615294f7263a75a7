/*
 * Turns handle texts into numbers and back: parsing accepts either case and surrounding blanks,
 * formatting gives one spelling for each number.
 */
#include "dxf/handles.h"

#include "dxf/group_codes.h"

namespace qrv::dxf {

std::optional<std::uint64_t> parse_handle(std::string_view text) {
    text = trim_blanks(text);
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        // Each digit takes four bits, so 16 of them just fill v: "1F" gives 1, then 31.
        v = (v << 4) | std::uint64_t(d);
    }
    // kNoHandle itself cannot be told from "none"; no real drawing gets there.
    if (v == kNoHandle) return std::nullopt;
    return v;
}

std::string format_handle(std::uint64_t handle) {
    std::string text;
    format_handle(handle, text);
    return text;
}

void format_handle(std::uint64_t handle, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    char buf[16];
    int n = 0;
    // The digits fill buf from its end; testing after the first one makes 0 come out as "0".
    do {
        buf[15 - n++] = kHex[handle & 15];
        handle >>= 4;
    } while (handle != 0);
    out.assign(buf + 16 - n, std::size_t(n));
}

}  // namespace qrv::dxf
