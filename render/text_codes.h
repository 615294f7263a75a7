// text_codes.h - the text a TEXT entity shows, from the text it stores.
#pragma once

#include <string>
#include <string_view>

namespace qrv::render {

// Resolves the host's control codes: %%d degree sign, %%c diameter sign,
// %%p plus-minus, %%% a percent sign, %%nnn the character with that code;
// the underline and overline toggles %%u and %%o are dropped.  \U+XXXX
// escapes become their characters.  The result is valid UTF-8: bytes that
// are not UTF-8 are read as Windows-1252, the code page of older drawings.
std::string display_text(std::string_view stored);

// Number of characters (code points) of a UTF-8 text.
std::size_t character_count(std::string_view utf8);

}  // namespace qrv::render
