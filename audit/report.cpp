/*
 * Turns a finished report into text, either lines to read or one JSON object, without changing it.
 * Both forms go through the findings in the report's order, quote texts with the same JSON
 * escaping and print coordinates with three decimals. They differ on absent values: the lines
 * leave them out, while the JSON mostly writes null so that the keys stay the same.
 */
#include "audit/report.h"

#include <cstdio>

namespace qrv::audit {

namespace {

std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string json_or_null(const std::optional<std::string>& text) { return text ? json_text(*text) : "null"; }

}  // namespace

std::string json_text(std::string_view text) {
    std::string out = "\"";
    // Read as unsigned, so that bytes from 0x80 up are copied as they are instead of turning
    // negative and passing for control characters.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string settings_line(const Report& report) {
    return report.settings_stored ? "settings: stored in the drawing, labels on layer " + json_text(report.label_layer)
                                  : "settings: none stored in the drawing, the module's defaults (labels on layer " +
                                        json_text(report.label_layer) + ")";
}

void write_findings(const Report& report, std::ostream& out) {
    for (const Finding& f : report.findings) {
        out << kind_name(f.kind);
        if (!f.entity.empty()) out << " entity " << f.entity << " segment " << f.segment;
        // Tests whether a text is there, not whether it has characters: an empty text that was
        // found is printed as "".
        if (f.found) out << " found " << json_text(*f.found);
        if (f.expected) out << " expected " << json_text(*f.expected);
        if (!f.label.empty()) out << " label " << f.label;
        if (!f.other.empty()) out << " overlaps " << f.other;
        out << " at " << number(f.x) << "," << number(f.y) << "\n";
    }
}

std::string summary_line(const Report& report) {
    std::string line = "audit: " + std::to_string(report.segments) + " segments, " + std::to_string(report.ok) + " ok;";
    for (std::size_t k = 0; k < kKinds; ++k) {
        const Kind kind = Kind(k);
        // Relies on the order of the kinds: errors from 0, warnings from Duplicate on.
        line += (k == 0 ? " errors: " : k == std::size_t(Kind::Duplicate) ? "; warnings: " : ", ");
        line += std::to_string(report.count(kind)) + " " + std::string(kind_name(kind));
    }
    return line;
}

void write_json(const Report& report, std::ostream& out) {
    out << "{\"drawing\": " << json_text(report.drawing.string()) << ", \"label_layer\": "
        << json_text(report.label_layer) << ", \"settings_stored\": " << (report.settings_stored ? "true" : "false")
        << ", \"segments\": " << report.segments << ", \"findings\": [";
    bool first = true;
    for (const Finding& f : report.findings) {
        out << (first ? "\n" : ",\n") << "  {\"kind\": \"" << kind_name(f.kind) << "\", \"entity\": "
            << (f.entity.empty() ? "null" : json_text(f.entity)) << ", \"segment\": "
            << (f.segment < 0 ? "null" : std::to_string(f.segment)) << ", \"found\": " << json_or_null(f.found)
            << ", \"expected\": " << json_or_null(f.expected)
            << ", \"label\": " << (f.label.empty() ? "null" : json_text(f.label));
        // Unlike the other keys, this one is missing when there is nothing to name.
        if (!f.other.empty()) out << ", \"overlaps\": " << json_text(f.other);
        out << ", \"x\": " << number(f.x) << ", \"y\": " << number(f.y) << "}";
        first = false;
    }
    // The line break before the bracket is written only after a finding, so an empty list reads
    // [].
    out << (first ? "" : "\n") << "], \"counts\": {\"ok\": " << report.ok;
    for (std::size_t k = 0; k < kKinds; ++k) out << ", \"" << kKindNames[k] << "\": " << report.count(Kind(k));
    out << "}}\n";
}

}  // namespace qrv::audit
