/*
 * Builds XML text by appending to a string that the caller owns. An element starts with open,
 * takes its attributes, and is then finished by close_empty, by text_content, or by close_start
 * with a later end. The writer keeps no record of open elements, so the caller must keep this
 * order and pass matching names.
 */
#include "host/svg_xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace qrv::svg {

void append_number(std::string& out, double value, int places) {
    static constexpr double kScale[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (!std::isfinite(value)) throw std::range_error("a number that is not finite cannot be drawn");
    places = std::clamp(places, 0, 15);
    // The value as a count of its last decimal place: 1.5 with 2 places becomes 150.
    const double scaled = std::round(std::fabs(value) * kScale[places]);
    char buffer[48];
    char* end;
    // Below 2^53, about 9.007e15, a double holds each whole number exactly, so the digits taken
    // from the integer are right.
    if (scaled < 9e15) {
        // Integer digits are much quicker than the general conversion, and
        // this is where a picture's time goes.
        auto units = static_cast<std::uint64_t>(scaled);
        // Leaving before the sign is written keeps -0.001 with 2 places from becoming "-0".
        if (units == 0) {
            out += '0';
            return;
        }
        char digits[24];
        int count = 0;
        // Digits are stored last one first, and at least places + 1 of them, so that a zero stands
        // before the point: 0.05 with 2 places gives 5, 0, 0.
        for (; units > 0 || count <= places; units /= 10) digits[count++] = static_cast<char>('0' + units % 10);
        int first = 0;  // trailing zeros of the fraction are dropped
        while (first < places && digits[first] == '0') ++first;
        end = buffer;
        if (value < 0) *end++ = '-';
        for (int i = count - 1; i >= first; --i) {
            // The point goes before the first decimal. If all decimals were dropped, the loop ends
            // before this index and no point is written: 150 with 2 places gives "1.5", 200 gives
            // "2".
            if (i == places - 1) *end++ = '.';
            *end++ = digits[i];
        }
    } else {
        auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
        // The shortest form of a double takes at most 24 characters.
        if (written.ec != std::errc{}) written = std::to_chars(buffer, buffer + sizeof buffer, value);
        if (written.ec != std::errc{}) throw std::range_error("a number too long to be drawn");
        end = written.ptr;
    }
    out.append(buffer, end);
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

void XmlWriter::attribute(std::string_view name, double value, int places) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    append_number(out_, value, places);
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
    // Not close_start, whose line break would become part of the text.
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
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and be dropped as control characters.
            default:
                // XML 1.0 has no way to write the other control characters.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                    out_ += c;
        }
    }
}

}  // namespace qrv::svg
