// blanks.h - white space in what the user types.  Every kind counts alike
// (blank, tab, CR, LF, VT, FF): a script converted to CRLF twice, or typed
// on another system, must read as the same answers, and an answer of white
// space alone is an empty one wherever it is read.
#pragma once

#include <string_view>

namespace qrv {

inline constexpr std::string_view kBlanks = " \t\r\n\v\f";

inline bool is_blank(char c) { return c != '\0' && kBlanks.find(c) != std::string_view::npos; }

inline std::string_view trim_blanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

}  // namespace qrv
