// support.h - renders a drawing to an SVG file and reads it back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "tests/render/fake_drawing.h"
#include "render/svg.h"
#include "tests/render/xml_reader.h"

namespace qrv::test {

struct RenderedSvg {
    std::filesystem::path file;
    std::string text;
    XmlElement root;

    // The group that holds the drawing, and the shapes in it.
    const XmlElement& drawing() const { return root.children.at(1); }
    const std::vector<XmlElement>& shapes() const { return drawing().children; }
    // The first shape element of that name; fails the test when there is none.
    const XmlElement& first(const std::string& name) const {
        for (const XmlElement& shape : shapes())
            if (shape.name == name) return shape;
        throw std::out_of_range("no " + name + " in the picture");
    }
};

// A folder of this test process for the pictures, removed at its end.
struct PictureFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("qrv-svg-tests-" + std::to_string(::getpid()));
    PictureFolder() { std::filesystem::create_directories(path); }
    ~PictureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

inline std::filesystem::path svg_temp_file(const std::string& stem) {
    static const PictureFolder folder;
    const std::filesystem::path& dir = folder.path;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = stem;
    if (info != nullptr) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return dir / (name + ".svg");
}

inline RenderedSvg render(const dxf::Drawing& drawing, const std::string& stem = "picture") {
    RenderedSvg svg;
    svg.file = svg_temp_file(stem);
    render::write_svg(drawing, svg.file);
    std::ifstream in(svg.file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    svg.text = content.str();
    svg.root = parse_xml(svg.text);
    return svg;
}

inline double attr_number(const XmlElement& e, const std::string& name) { return std::stod(e.at(name)); }

}  // namespace qrv::test
