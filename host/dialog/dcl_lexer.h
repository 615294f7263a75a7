// dcl_lexer.h - splits dialog definition text into tokens.
//
// Comments (// to the end of the line, /* ... */) and white space are
// skipped; strings come with their escapes (\" \\ \n \t) applied.  Every
// token knows its line, so that the parser can name it in an error.
#pragma once

#include <string>
#include <string_view>

namespace qrv {

struct DclToken {
    enum class Type { Name, String, Integer, Real, Colon, Semicolon, Equals, OpenBrace, CloseBrace, Include, End };
    Type type = Type::End;
    std::string text;  // the name, the string's contents, the number as written
    long line = 0;
};

// What a token type is called in an error message ("a name", "'{'", ...).
const char* describe(DclToken::Type type);

class DclLexer {
public:
    // file is only used in error messages; text must outlive the lexer.
    DclLexer(std::string_view text, std::string file);

    // The next token; End (again and again) at the end of the text.
    // Throws DclError for a character that cannot start a token, an
    // unterminated string or an unterminated comment.
    DclToken next();

private:
    void skip_space_and_comments();
    DclToken string_token();
    DclToken number_token();
    char peek(std::size_t ahead = 0) const;
    [[noreturn]] void fail(const std::string& what) const;

    std::string_view text_;
    std::string file_;
    std::size_t pos_ = 0;
    long line_ = 1;
};

}  // namespace qrv
