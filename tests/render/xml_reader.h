// xml_reader.h - a small strict XML reader for checking the pictures we
// write: it refuses what an XML parser would refuse (bad nesting, stray
// '<' or '&', unquoted attributes, malformed UTF-8, control characters).
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qrv::test {

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // character data directly inside, entities resolved
    std::vector<XmlElement> children;

    // The attribute's value; throws when absent.
    const std::string& at(const std::string& attribute) const;
    bool has(const std::string& attribute) const { return attributes.count(attribute) != 0; }
    // Every descendant with the name, in document order.
    std::vector<const XmlElement*> all(std::string_view element_name) const;
};

struct XmlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The root element of a document; throws XmlError naming the offset.
XmlElement parse_xml(std::string_view document);

// Numbers in an attribute such as "translate(1 2) rotate(30)" or a path,
// in order.
std::vector<double> numbers_in(std::string_view text);

}  // namespace qrv::test
