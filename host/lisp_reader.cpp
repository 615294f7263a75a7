// lisp_reader.cpp - the AutoLISP calls of the command prompt.
#include "host/lisp_reader.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "host/blanks.h"

namespace qrv {

namespace {

// These characters end an atom without being consumed, so in (foo"a") the name stops at the quote
// and the text is read next.
bool ends_atom(char c) { return is_blank(c) || c == '(' || c == ')' || c == '"' || c == ';' || c == '\''; }

// Reads one line in a single pass, pos_ being the next character to look at. argument() and text()
// report failure by an empty result with the reason in error_, and read() turns that into the
// final message. Use a new Reader for each line, as nothing resets pos_.
class Reader {
public:
    explicit Reader(std::string_view line) : line_(line) {}

    LispRead read() {
        skip_blanks();
        if (!take('(')) return fail("an AutoLISP call starts with (");
        skip_blanks();
        const std::string name = atom();
        if (name.empty()) return fail("the call names no function");
        // Without this test (12 3) would be taken as a call of a function named 12.
        if (is_number(name)) return fail("\"" + name + "\" is no function name");
        LispCall call{name, {}};
        while (true) {
            skip_blanks();
            // Must come before argument(), which looks at line_[pos_] without checking for the
            // end.
            if (at_end()) return fail("the call is missing its closing )");
            if (take(')')) break;
            auto value = argument();
            if (!value) return fail(error_);
            call.args.push_back(std::move(*value));
        }
        skip_blanks();
        // A ';' after the call starts a comment and the rest is ignored; a second call on the line
        // is refused.
        if (!at_end() && line_[pos_] != ';') return fail("text after the closing ) of the call");
        return {std::move(call), ""};
    }

private:
    // The column counts from 1 at the place pos_ has reached. In (foo bar) argument() first moves
    // pos_ back to the start of bar, index 5, so the message says column 6.
    LispRead fail(std::string why) {
        return {std::nullopt, "malformed AutoLISP call at column " + std::to_string(pos_ + 1) + ": " + why};
    }

    bool at_end() const { return pos_ >= line_.size(); }
    // Moves on only when the character matches, so a failed take can be followed by another test
    // at the same place.
    bool take(char c) {
        if (at_end() || line_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    void skip_blanks() {
        while (!at_end() && is_blank(line_[pos_])) ++pos_;
    }
    std::string atom() {
        const std::size_t start = pos_;
        while (!at_end() && !ends_atom(line_[pos_])) ++pos_;
        return std::string(line_.substr(start, pos_ - start));
    }

    // The whole word must be used up by strtod and end in a digit or a point. The second condition
    // keeps inf and nan as ordinary words, while "1." still counts as a number.
    static bool is_number(const std::string& word) {
        char* end = nullptr;
        std::strtod(word.c_str(), &end);
        return !word.empty() && end == word.c_str() + word.size() && (std::isdigit(static_cast<unsigned char>(word.back())) || word.back() == '.');
    }

    std::optional<LispValue> argument() {
        if (take('"')) return text();
        if (line_[pos_] == '(' || line_[pos_] == '\'') {
            error_ = "only texts, numbers, nil and T can be given here";
            return std::nullopt;
        }
        const std::size_t start = pos_;
        const std::string word = atom();
        // The other delimiters are dealt with before this, so an empty atom here means a ';'
        // inside the call.
        if (word.empty()) {
            error_ = "unexpected " + std::string(1, line_[pos_]);
            return std::nullopt;
        }
        // The lowered copy serves only to compare with nil and T; messages quote the word as
        // typed.
        std::string lower = word;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "nil") return LispValue{LispValue::Kind::Nil, "", 0, 0.0};
        if (lower == "t") return LispValue{LispValue::Kind::True, "", 0, 0.0};
        if (auto number = numeric(word)) return number;
        pos_ = start;
        error_ = "\"" + word + "\" is not a text, a number or nil";
        return std::nullopt;
    }

    static std::optional<LispValue> numeric(const std::string& word) {
        char* end = nullptr;
        // A word without point or exponent is tried as an integer first. One beyond 32 bits falls
        // through and becomes a real: 3000000000 gives 3000000000.0.
        const bool integral = word.find_first_of(".eE") == std::string::npos;
        if (integral) {
            // strtol sets errno on overflow but doesn't clear it on success, so an old error would
            // make a good integer look out of range.
            errno = 0;
            const long value = std::strtol(word.c_str(), &end, 10);
            if (end == word.c_str() + word.size() && errno == 0 && value >= INT32_MIN && value <= INT32_MAX) {
                return LispValue{LispValue::Kind::Integer, "", value, 0.0};
            }
        }
        const double value = std::strtod(word.c_str(), &end);
        if (end != word.c_str() + word.size() || !std::isfinite(value) || !is_number(word)) return std::nullopt;
        return LispValue{LispValue::Kind::Real, "", 0, value};
    }

    // Starts just after the opening quote and consumes the closing one. Blanks, parentheses and
    // ';' inside are plain characters.
    std::optional<LispValue> text() {
        std::string value;
        while (!at_end()) {
            const char c = line_[pos_++];
            if (c == '"') return LispValue{LispValue::Kind::Text, std::move(value), 0, 0.0};
            if (c != '\\') {
                value += c;
                continue;
            }
            // A backslash at the very end has nothing to escape, and the text is reported as
            // unclosed.
            if (at_end()) break;
            const char escaped = line_[pos_++];
            switch (escaped) {
            case 'n': value += '\n'; break;
            case 't': value += '\t'; break;
            case 'r': value += '\r'; break;
            case 'e': value += '\x1b'; break;
            default: value += escaped; break;  // \" and \\ stand for themselves
            }
        }
        error_ = "a text is missing its closing \"";
        return std::nullopt;
    }

    // A view of the caller's line, which must outlive the Reader; the names and texts in the
    // result are copies.
    std::string_view line_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Gives a single item not yet linked to others, or null when none could be made. The caller takes
// it over.
resbuf* argument_item(const LispValue& value) {
    switch (value.kind) {
    case LispValue::Kind::Text:
        return new_text_item(RTSTR, value.text);
    case LispValue::Kind::Integer: {
        // 32767 still goes as RTSHORT, 32768 as RTLONG. The narrowing to 32 bits loses nothing for
        // integers from numeric(), which keeps to that range.
        const bool is_short = value.integer >= SHRT_MIN && value.integer <= SHRT_MAX;
        resbuf* rb = acutNewRb(is_short ? RTSHORT : RTLONG);
        if (rb == nullptr) return nullptr;
        if (is_short) {
            rb->resval.rint = static_cast<short>(value.integer);
        } else {
            rb->resval.rlong = static_cast<int32_t>(value.integer);
        }
        return rb;
    }
    case LispValue::Kind::Real: {
        resbuf* rb = acutNewRb(RTREAL);
        if (rb != nullptr) rb->resval.rreal = value.real;
        return rb;
    }
    case LispValue::Kind::Nil:
        return acutNewRb(RTNIL);
    case LispValue::Kind::True:
        return acutNewRb(RTT);
    }
    return nullptr;
}

}  // namespace

LispRead read_lisp_call(std::string_view line) { return Reader(line).read(); }

// Null stands both for no arguments and for an item that couldn't be made, so a caller that must
// tell these apart has to look at args as well.
ResbufList lisp_arguments(const std::vector<LispValue>& args) {
    ResbufList head;
    // Points at the last item so that appending needs no walk; head alone owns the chain.
    resbuf* tail = nullptr;
    for (const LispValue& value : args) {
        resbuf* rb = argument_item(value);
        if (rb == nullptr) return nullptr;
        if (tail == nullptr) {
            head.reset(rb);
        } else {
            tail->rbnext = rb;
        }
        tail = rb;
    }
    return head;
}

}  // namespace qrv
