/*
 * Turns a document into a tree of XmlElement values by recursive descent, and offers lookups on
 * that tree. The text is first checked as UTF-8, then read in one forward pass in which all the
 * parsing methods share a single position; each starts where the one before stopped. The first
 * violation throws and no partial tree is returned. The grammar is deliberately small: a doctype,
 * a CDATA section or a processing instruction after the declaration is refused, because a name
 * must follow the '<'.
 */
#include "tests/render/xml_reader.h"

#include <cctype>
#include <cstdlib>

namespace qrv::test {
namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    // The UTF-8 check comes first because the later steps work byte by byte and copy bytes from
    // 0x80 up without looking at them. Comments and white space may surround the root, but nothing
    // else may follow it.
    XmlElement document() {
        check_utf8();
        if (starts("<?xml")) skip_past("?>");
        skip_misc();
        XmlElement root = element();
        skip_misc();
        if (pos_ != s_.size()) fail("content after the root element");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw XmlError(what + " at offset " + std::to_string(pos_));
    }
    // Needs pos_ <= s_.size(), since substr throws beyond the end; at the end itself it just
    // returns false for a non-empty prefix.
    bool starts(std::string_view prefix) const { return s_.substr(pos_).starts_with(prefix); }
    void skip_past(std::string_view end) {
        auto found = s_.find(end, pos_);
        if (found == std::string_view::npos) fail("unterminated construct");
        pos_ = found + end.size();
    }
    void skip_space() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\t' || s_[pos_] == '\r'))
            ++pos_;
    }
    void skip_misc() {
        for (;;) {
            skip_space();
            if (starts("<!--")) skip_past("-->");
            else return;
        }
    }
    // The cast matters: isalnum is undefined for the negative values a plain char can have.
    static bool name_char(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
    }
    std::string name() {
        std::size_t start = pos_;
        while (pos_ < s_.size() && name_char(s_[pos_])) ++pos_;
        if (start == pos_) fail("a name expected");
        return std::string(s_.substr(start, pos_ - start));
    }
    void expect(char c) {
        if (pos_ >= s_.size() || s_[pos_] != c) fail(std::string("'") + c + "' expected");
        ++pos_;
    }

    // Character data up to `stop`, with references resolved.
    std::string characters(char stop) {
        std::string out;
        while (pos_ < s_.size() && s_[pos_] != stop) {
            char c = s_[pos_];
            if (c == '<') fail("'<' in character data");
            if (c == '&') {
                // The resolved text is appended without being scanned again, so "&lt;" yields a
                // plain '<' and starts no tag.
                out += reference();
                continue;
            }
            auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 && c != '\n' && c != '\t' && c != '\r') fail("control character");
            out += c;
            ++pos_;
        }
        return out;
    }
    std::string reference() {
        ++pos_;
        auto end = s_.find(';', pos_);
        if (end == std::string_view::npos) fail("unterminated reference");
        std::string_view ref = s_.substr(pos_, end - pos_);
        // Moves past the ';' before the lookup, so an unknown entity is reported at the offset
        // after it.
        pos_ = end + 1;
        if (ref == "amp") return "&";
        if (ref == "lt") return "<";
        if (ref == "gt") return ">";
        if (ref == "quot") return "\"";
        if (ref == "apos") return "'";
        if (ref.starts_with("#")) {
            // Both "&#65;" and "&#x41;" give code 65, "A"; codes from 0x80 up become "?".
            long code = ref.starts_with("#x") ? std::strtol(std::string(ref.substr(2)).c_str(), nullptr, 16)
                                              : std::strtol(std::string(ref.substr(1)).c_str(), nullptr, 10);
            if (code > 0 && code < 0x80) return std::string(1, static_cast<char>(code));
            return "?";  // not needed by the pictures we check
        }
        fail("unknown entity &" + std::string(ref) + ";");
    }

    XmlElement element() {
        expect('<');
        XmlElement e;
        e.name = name();
        for (;;) {
            // Remembers whether any space was skipped. In a="1"b="2" the position has not moved
            // when b is reached, which is an error, while "/>" and ">" may follow directly.
            std::size_t before = pos_;
            skip_space();
            if (starts("/>")) {
                pos_ += 2;
                return e;
            }
            if (starts(">")) {
                ++pos_;
                break;
            }
            if (before == pos_) fail("space expected before an attribute");
            std::string attribute = name();
            skip_space();
            expect('=');
            skip_space();
            char quote = pos_ < s_.size() ? s_[pos_] : '\0';
            if (quote != '"' && quote != '\'') fail("quoted attribute value expected");
            ++pos_;
            std::string value = characters(quote);
            expect(quote);
            // emplace leaves an existing key alone and reports false, which is how a repeated
            // attribute is found.
            if (!e.attributes.emplace(attribute, value).second) fail("attribute twice: " + attribute);
        }
        for (;;) {
            // Text around children is joined: <a>x<b/>y</a> gives "xy" for a, and where b stood is
            // not kept.
            e.text += characters('<');
            if (pos_ >= s_.size()) fail("unclosed element " + e.name);
            if (starts("</")) {
                pos_ += 2;
                if (name() != e.name) fail("mismatched end tag of " + e.name);
                skip_space();
                expect('>');
                return e;
            }
            if (starts("<!--")) {
                skip_past("-->");
                continue;
            }
            // Any other '<' must open a child; the recursion returns with pos_ just past the
            // child's end.
            e.children.push_back(element());
        }
    }

    // Throws by itself instead of through fail(), because pos_ is still 0 and the offset is in i.
    void check_utf8() const {
        for (std::size_t i = 0; i < s_.size();) {
            auto lead = static_cast<unsigned char>(s_[i]);
            // The lead byte gives the sequence length, so 0xc3 0xa9 counts as 2. Zero marks bytes
            // that cannot lead: continuation bytes, 0xc0 and 0xc1, which could only encode ASCII
            // overlong, and those above 0xf4.
            std::size_t length = lead < 0x80 ? 1 : lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3 : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
            // The length test must come before the loop below, which reads up to s_[i + length -
            // 1].
            if (length == 0 || i + length > s_.size())
                throw XmlError("malformed UTF-8 at offset " + std::to_string(i));
            for (std::size_t k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(s_[i + k]) & 0xc0) != 0x80)
                    throw XmlError("malformed UTF-8 at offset " + std::to_string(i));
            i += length;
        }
    }

    // A view only: the document must outlive the reader, while the finished elements own copies of
    // their strings.
    std::string_view s_;
    // Next byte to read; it never passes s_.size().
    std::size_t pos_ = 0;
};

// Adds a match before descending into it, which gives document order, and searches matches for
// nested ones too. The starting element itself is not tested.
void collect(const XmlElement& e, std::string_view name, std::vector<const XmlElement*>& out) {
    for (const XmlElement& child : e.children) {
        if (child.name == name) out.push_back(&child);
        collect(child, name, out);
    }
}

}  // namespace

const std::string& XmlElement::at(const std::string& attribute) const {
    auto found = attributes.find(attribute);
    if (found == attributes.end()) throw std::out_of_range(name + " has no attribute " + attribute);
    return found->second;
}

// The pointers lead into this element's tree, so they hold only while it lives and its child
// vectors stay unchanged.
std::vector<const XmlElement*> XmlElement::all(std::string_view element_name) const {
    std::vector<const XmlElement*> out;
    collect(*this, element_name, out);
    return out;
}

XmlElement parse_xml(std::string_view document) { return Reader(document).document(); }

std::vector<double> numbers_in(std::string_view text) {
    std::vector<double> out;
    // strtod needs a terminating NUL, which a string_view does not promise.
    std::string copy(text);
    const char* p = copy.c_str();
    while (*p != '\0') {
        char* end = nullptr;
        // Without this test strtod would also accept words such as "inf" or "nan". For "scale(0.9
        // -1)" the letters and brackets are stepped over and 0.9 and -1 are kept; a lone '-'
        // converts to nothing and is skipped as well.
        bool starts_number = std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '.';
        double value = starts_number ? std::strtod(p, &end) : 0.0;
        if (starts_number && end != p) {
            out.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

}  // namespace qrv::test
