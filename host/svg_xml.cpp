#include "host/svg_xml.h"

#include <charconv>

namespace qrv::svg {

void append_number(std::string& out, double value) {
    if (value == 0.0) value = 0.0;  // turns -0 into 0
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void XmlWriter::open(std::string_view name) {
    out_ += '<';
    out_ += name;
}

void XmlWriter::attribute(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    escaped(value, true);
    out_ += '"';
}

void XmlWriter::attribute(std::string_view name, double value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    append_number(out_, value);
    out_ += '"';
}

void XmlWriter::raw_attribute(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    out_ += value;
    out_ += '"';
}

void XmlWriter::close_empty() { out_ += "/>\n"; }

void XmlWriter::close_start() { out_ += ">\n"; }

void XmlWriter::text_content(std::string_view name, std::string_view utf8) {
    out_ += '>';
    escaped(utf8, false);
    end(name);
}

void XmlWriter::end(std::string_view name) {
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void XmlWriter::escaped(std::string_view text, bool in_attribute) {
    for (char c : text) {
        switch (c) {
            case '&': out_ += "&amp;"; break;
            case '<': out_ += "&lt;"; break;
            case '>': out_ += "&gt;"; break;
            case '"': out_ += in_attribute ? "&quot;" : "\""; break;
            case '\'': out_ += in_attribute ? "&apos;" : "'"; break;
            default:
                // XML 1.0 has no way to write the other control characters.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                    out_ += c;
        }
    }
}

}  // namespace qrv::svg
