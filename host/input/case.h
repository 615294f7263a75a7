// case.h - names compared the way the host compares them: ASCII
// letters without regard to case (entity types, keywords, selection words,
// handles).
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace qrv {

inline char upper_char(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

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
