/*
 * Turns the text into tokens on demand, moving one cursor, pos_, forward and counting newlines in
 * line_ as it goes. next skips blanks and comments, then picks the kind of token from its first
 * character, leaving strings and numbers to their own methods. Each of these starts with pos_ on
 * the token's first character and leaves it just past the last. Faults are thrown as DclError with
 * the current line, except for an open comment, which is reported where it began.
 */
#include "host/dialog/dcl_lexer.h"

#include <cctype>

#include "host/dialog/dcl_model.h"

namespace qrv {

namespace {

// The casts here and below are needed because the cctype functions are undefined for negative
// values, which a plain char can hold for bytes above 127.
bool is_name_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

const char* describe(DclToken::Type type) {
    switch (type) {
    case DclToken::Type::Name: return "a name";
    case DclToken::Type::String: return "a string";
    case DclToken::Type::Integer: return "a number";
    case DclToken::Type::Real: return "a number";
    case DclToken::Type::Colon: return "':'";
    case DclToken::Type::Semicolon: return "';'";
    case DclToken::Type::Equals: return "'='";
    case DclToken::Type::OpenBrace: return "'{'";
    case DclToken::Type::CloseBrace: return "'}'";
    case DclToken::Type::Include: return "@include";
    case DclToken::Type::End: return "the end of the file";
    }
    // Reached only for a value outside the enumeration.
    return "a token";
}

DclLexer::DclLexer(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}

// Past the end this gives '\0', which is neither a name character nor a digit, so scanning loops
// stop there by themselves. A zero byte in the text looks the same, so code that must tell the end
// apart compares pos_ with the size.
char DclLexer::peek(std::size_t ahead) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

void DclLexer::fail(const std::string& what) const { throw DclError(file_, line_, what); }

void DclLexer::skip_space_and_comments() {
    while (pos_ < text_.size()) {
        char c = peek();
        // Tested before isspace, which also accepts '\n' and would let the line go uncounted.
        if (c == '\n') {
            ++line_;
            ++pos_;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++pos_;
        } else if (c == '/' && peek(1) == '/') {
            while (pos_ < text_.size() && peek() != '\n') ++pos_;
        } else if (c == '/' && peek(1) == '*') {
            long opened = line_;
            pos_ += 2;
            while (pos_ < text_.size() && !(peek() == '*' && peek(1) == '/')) {
                if (peek() == '\n') ++line_;
                ++pos_;
            }
            if (pos_ >= text_.size()) throw DclError(file_, opened, "comment not closed");
            pos_ += 2;
        } else {
            // A '/' that opens no comment also ends up here, and next then rejects it as an
            // unexpected character.
            return;
        }
    }
}

DclToken DclLexer::next() {
    skip_space_and_comments();
    DclToken token;
    // Set after the skipping, so it is the line of the token and not that of the blanks before it.
    token.line = line_;
    // The token still has its default type, End. pos_ does not move, so further calls give End
    // again.
    if (pos_ >= text_.size()) return token;
    char c = peek();
    auto single = [&](DclToken::Type type) {
        ++pos_;
        token.type = type;
        token.text = std::string(1, c);
        return token;
    };
    switch (c) {
    case ':': return single(DclToken::Type::Colon);
    case ';': return single(DclToken::Type::Semicolon);
    case '=': return single(DclToken::Type::Equals);
    case '{': return single(DclToken::Type::OpenBrace);
    case '}': return single(DclToken::Type::CloseBrace);
    case '"': return string_token();
    default: break;
    }
    if (c == '@') {
        std::size_t start = pos_++;
        while (is_name_char(peek())) ++pos_;
        std::string_view word = text_.substr(start, pos_ - start);
        // The word includes the '@' and runs as far as name characters go, so `@includes` is
        // refused and not read as @include followed by an s.
        if (word != "@include") fail("unknown directive " + std::string(word));
        token.type = DclToken::Type::Include;
        token.text = std::string(word);
        return token;
    }
    if (is_name_start(c)) {
        std::size_t start = pos_;
        while (is_name_char(peek())) ++pos_;
        token.type = DclToken::Type::Name;
        token.text = std::string(text_.substr(start, pos_ - start));
        return token;
    }
    // A sign or point counts as a number only if what follows bears it out: `-5`, `.5` and `-.5`
    // pass, while `-x` falls through to the error below.
    if (is_digit(c) || ((c == '-' || c == '.') && (is_digit(peek(1)) || (peek(1) == '.' && is_digit(peek(2)))))) {
        return number_token();
    }
    fail(std::string("unexpected character '") + c + "'");
}

DclToken DclLexer::string_token() {
    DclToken token;
    token.type = DclToken::Type::String;
    token.line = line_;
    ++pos_;  // the opening quote
    while (true) {
        // A string cannot cross a line, so line_ needs no counting in here and an error names the
        // line where the string opened.
        if (pos_ >= text_.size() || peek() == '\n') fail("string not closed on its line");
        char c = text_[pos_++];
        if (c == '"') break;
        if (c != '\\') {
            token.text += c;
            continue;
        }
        // The backslash was the last character of the text, so there is nothing to read after it.
        if (pos_ >= text_.size()) fail("string not closed on its line");
        char e = text_[pos_++];
        switch (e) {
        case '"': token.text += '"'; break;
        case '\\': token.text += '\\'; break;
        case 'n': token.text += '\n'; break;
        case 't': token.text += '\t'; break;
        case '\n': fail("string not closed on its line");
        // `\d` stays as two characters, whereas the `\t` in `C:\temp` becomes a tab; a path needs
        // its backslashes doubled.
        default:  // not an escape: both characters stand for themselves
            token.text += '\\';
            token.text += e;
            break;
        }
    }
    return token;
}

// Finds only the extent and type of the number and keeps its text, so no value can overflow here.
// `12` is Integer; `12.` and `-.5` are Real.
DclToken DclLexer::number_token() {
    DclToken token;
    token.type = DclToken::Type::Integer;
    token.line = line_;
    std::size_t start = pos_;
    if (peek() == '-') ++pos_;
    while (is_digit(peek())) ++pos_;
    if (peek() == '.') {
        token.type = DclToken::Type::Real;
        ++pos_;
        while (is_digit(peek())) ++pos_;
    }
    // Refuses `12abc` as a whole instead of splitting it into a number and a name. Exponents fall
    // under this too: `1e5` is malformed.
    if (is_name_char(peek())) fail("malformed number");
    token.text = std::string(text_.substr(start, pos_ - start));
    return token;
}

}  // namespace qrv
