// REGEDIT4 text, as regedit exports it:
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Drovane Software\velmora]
//   "Installation folder"="C:\\Program Files\\velmora"
//   "Count"=dword:0000000a
//   "Path"=hex(2):25,54,45,4d,50,25,00
//   @="the key's default value"
//
// plus what regedit also reads: ; comments, [-key] and "name"=- to remove,
// and hex lists continued with a backslash at the end of the line.
#include <array>
#include <cctype>
#include <stdexcept>

#include "host/registry/table.h"

namespace qrv {

namespace {

// Turns the text of a REGEDIT4 export into a RegistryTable in one pass, line by line. The parser
// checks the header, then hands each line that is neither blank nor a comment to the key or the
// value reader by its first character. A key line chooses the key that the value lines after it
// fill, so their order matters. One function moves through the text, and a hex list calls it too
// for its continuation lines. A fault throws with the file and line, and the half-filled table is
// dropped.
constexpr std::array<std::string_view, 5> kRoots = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT",
                                                     "HKEY_USERS", "HKEY_CURRENT_CONFIG"};

// Gives 0 to 15, or -1 for a character that is no hex digit, so a caller tests the sign before
// using the number. Both 'a' and 'A' give 10.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

class RegeditParser {
public:
    RegeditParser(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}

    // Works once per parser, since it uses up the text and moves the table out at the end.
    RegistryTable parse() {
        // A UTF-8 byte order mark would otherwise stay in front of the header word and make the
        // comparison below fail.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
        std::string line;
        while (next_line(line) && trimmed(line).empty()) {
        }
        if (trimmed(line) != "REGEDIT4") fail("the file does not begin with REGEDIT4");
        while (next_line(line)) {
            std::string_view content = trimmed(line);
            if (content.empty() || content.front() == ';') continue;
            if (content.front() == '[') key_line(content);
            else value_line(std::string(content));
        }
        return std::move(table_);
    }

private:
    static std::string_view trimmed(std::string_view text) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        return text;
    }

    // Cuts the next line out without its LF or CRLF. After a last line with no newline, pos_ ends
    // one past the size, hence the >= test; a newline at the very end does not produce an extra
    // empty line.
    bool next_line(std::string& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line.assign(text_.substr(pos_, end - pos_));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos_ = end + 1;
        ++line_;
        return true;
    }

    // The line named is the last one read, so a fault in a continued hex list points to the
    // continuation and not to the line where the value began.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(file_ + ":" + std::to_string(line_) + ": " + what);
    }

    // Checks the path before touching the table, for removal as well as for adding. The root is
    // compared through registry_fold, but the path goes on to the table as written.
    void key_line(std::string_view content) {
        if (content.back() != ']') fail("a key line must end with ']'");
        std::string_view path = content.substr(1, content.size() - 2);
        bool remove = !path.empty() && path.front() == '-';
        if (remove) path.remove_prefix(1);
        std::string_view root = path.substr(0, path.find('\\'));
        bool known = false;
        for (std::string_view r : kRoots) known = known || registry_fold(r) == registry_fold(root);
        if (!known) fail("unknown root key \"" + std::string(root) + "\"");
        // An empty path has already been refused as an unknown root, so back() has a character to
        // look at here.
        if (path.find("\\\\") != std::string_view::npos || path.back() == '\\') fail("empty key name in the path");
        if (remove) {
            table_.remove_key(path);
            // Leaves no pointer to a key that may just have been removed; a value line that
            // follows is refused until another key line comes.
            key_ = nullptr;
        } else {
            key_ = &table_.add_key(path);
        }
    }

    // Takes its own copy of the line because the positions and views below point into it while a
    // hex list reads further lines.
    void value_line(std::string line) {
        if (key_ == nullptr) fail("a value before the first [key] line");
        std::size_t at = 0;
        RegistryValue value;
        if (line[at] == '@') {
            ++at;
        } else if (line[at] == '"') {
            value.name = quoted(line, at);
        } else {
            fail("expected \"name\"= or @=");
        }
        skip_blanks(line, at);
        if (at >= line.size() || line[at] != '=') fail("expected '=' after the value name");
        ++at;
        skip_blanks(line, at);
        std::string_view rest = std::string_view(line).substr(at);
        if (trimmed(rest) == "-") {
            // Removal uses the folded name, as the lookup in RegQueryValueExA does; a name the key
            // does not hold is no fault.
            key_->values.erase(registry_fold(value.name));
            return;
        }
        if (!rest.empty() && rest.front() == '"') {
            std::string text = quoted(line, at);
            if (!trimmed(std::string_view(line).substr(at)).empty()) fail("text after the closing quote");
            value.type = REG_SZ;
            value.data.assign(text.begin(), text.end());
            // The closing zero is part of the stored data and counts in its size: "ab" is kept as
            // 3 bytes. Hex data gets no such addition, so a list has to spell out its own zeros.
            value.data.push_back(0);
        } else if (rest.substr(0, 6) == "dword:") {
            value.type = REG_DWORD;
            value.data = dword(trimmed(rest.substr(6)));
        } else if (rest.substr(0, 3) == "hex") {
            std::size_t colon = rest.find(':');
            if (colon == std::string_view::npos) fail("expected ':' after hex");
            value.type = hex_type(rest.substr(3, colon - 3));
            value.data = hex_bytes(std::string(rest.substr(colon + 1)));
        } else {
            fail("a value must be \"text\", dword:, hex: or hex(type):");
        }
        RegistryTable::set_value(*key_, std::move(value));
    }

    static void skip_blanks(const std::string& line, std::size_t& at) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    }

    // A quoted text starting at line[at], with \\ and \" undone; at ends past the closing quote.
    std::string quoted(const std::string& line, std::size_t& at) {
        std::string text;
        for (++at; at < line.size(); ++at) {
            char c = line[at];
            if (c == '"') {
                ++at;
                return text;
            }
            // Only these two pairs are undone, so a backslash before another character stays in
            // the text. A text ending in \" is still open, as that quote belongs to it.
            if (c == '\\' && at + 1 < line.size() && (line[at + 1] == '\\' || line[at + 1] == '"')) c = line[++at];
            text += c;
        }
        fail("a quoted text is not closed");
    }

    std::vector<BYTE> dword(std::string_view digits) {
        // Eight digits fill 32 bits exactly, so the sum below cannot overflow.
        if (digits.empty() || digits.size() > 8) fail("dword: needs 1 to 8 hex digits");
        std::uint32_t number = 0;
        for (char c : digits) {
            int d = hex_digit(c);
            if (d < 0) fail("dword: needs 1 to 8 hex digits");
            number = number * 16 + static_cast<std::uint32_t>(d);
        }
        // Lowest byte first, as Windows keeps a DWORD: 0000000a becomes 0a 00 00 00.
        return {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8), static_cast<BYTE>(number >> 16),
                static_cast<BYTE>(number >> 24)};
    }

    // Takes what stands between "hex" and the colon: nothing means REG_BINARY, and "(2)" gives 2.
    // The number is read as hex, so "(10)" is type 16.
    DWORD hex_type(std::string_view type_text) {
        if (type_text.empty()) return REG_BINARY;
        if (type_text.size() < 3 || type_text.front() != '(' || type_text.back() != ')') fail("expected hex(type):");
        DWORD type = 0;
        for (char c : type_text.substr(1, type_text.size() - 2)) {
            int d = hex_digit(c);
            if (d < 0) fail("expected hex(type): with a hex type number");
            type = type * 16 + static_cast<DWORD>(d);
        }
        return type;
    }

    // Bytes "xx,xx,..."; a backslash at the end of a line continues the list on the next.
    std::vector<BYTE> hex_bytes(std::string list) {
        std::vector<BYTE> bytes;
        while (true) {
            std::string_view part = trimmed(list);
            // The backslash is taken off before the items are split, so it is not read as part of
            // a byte.
            bool continued = !part.empty() && part.back() == '\\';
            if (continued) part.remove_suffix(1);
            std::size_t start = 0;
            while (start < part.size()) {
                std::size_t comma = part.find(',', start);
                std::string_view item = trimmed(part.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
                // A comma at the end moves start to the end of the part, so "25,54," gives two
                // bytes and no empty third item. This lets a continued line end in a comma.
                start = comma == std::string_view::npos ? part.size() : comma + 1;
                if (item.size() != 2 || hex_digit(item[0]) < 0 || hex_digit(item[1]) < 0)
                    fail("hex: needs bytes of two hex digits separated by commas");
                bytes.push_back(static_cast<BYTE>(hex_digit(item[0]) * 16 + hex_digit(item[1])));
            }
            if (!continued) return bytes;
            // Replaces the list with the next raw line, which also moves the parser on, so parse
            // resumes after the whole list.
            if (!next_line(list)) fail("the hex list goes on past the end of the file");
        }
    }

    std::string_view text_;
    std::string file_;
    std::size_t pos_ = 0;
    long line_ = 0;
    RegistryTable table_;
    RegistryKey* key_ = nullptr;
};

}  // namespace

RegistryTable parse_regedit(std::string_view text, const std::string& file) {
    return RegeditParser(text, file).parse();
}

}  // namespace qrv
