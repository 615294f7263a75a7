// svg_xml.h - writes XML elements into a string: attribute values and text
// escaped, numbers in their shortest exact form.
#pragma once

#include <string>
#include <string_view>

namespace qrv::svg {

// The number rounded to `places` decimals (0..15), without trailing zeros
// and never "-0".  A number too long for that form (beyond about 1e47) is
// written in the shortest form that reads back the same, with an exponent
// as SVG numbers may have one.  Throws std::range_error for a number that is
// not finite: SVG has no way to write it.
void append_number(std::string& out, double value, int places);

class XmlWriter {
public:
    explicit XmlWriter(std::string& out) : out_(out) {}

    // <name
    void open(std::string_view name);
    // name="value" on the element just opened; the value is escaped.
    void attribute(std::string_view name, std::string_view value);
    void attribute(std::string_view name, double value, int places);
    // A value assembled by the caller, e.g. a path or a transform: written as
    // it is, so it must hold nothing that needs escaping.
    void raw_attribute(std::string_view name, std::string_view value);
    // />  (an element without content)
    void close_empty();
    // >  then the content: escaped text (valid UTF-8), then </name>
    void text_content(std::string_view name, std::string_view utf8);
    // >  for an element whose children follow; end() closes it.
    void close_start();
    void end(std::string_view name);

    std::string& out() { return out_; }

private:
    void escaped(std::string_view text, bool in_attribute);
    std::string& out_;
};

}  // namespace qrv::svg
