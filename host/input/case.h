// case.h - names compared the way the host compares them: ASCII
// letters without regard to case (entity types, keywords, selection words,
// handles).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace qrv {

// ASCII letters only, as toupper in the C locale, which the host never
// leaves; without the library call, as every entity made is typed so.
inline char upper_char(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string upper_case(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upper_char);
    return out;
}

inline bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper_char(x) == upper_char(y); });
}

}  // namespace qrv
