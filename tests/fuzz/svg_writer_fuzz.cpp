// libFuzzer target: pictures of drawings with any numbers and texts.
//
// The bytes are read as DXF-like tag pairs, a group code line then a value
// line; each 0 group starts a record (LAYER and STYLE records go to their
// tables, everything else to model space).  The picture must be refused
// with a message or be well-formed XML.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "render/svg.h"
#include "tests/fuzz/fuzz_host.h"
#include "tests/render/fake_drawing.h"
#include "tests/render/xml_reader.h"

namespace {

const std::filesystem::path& picture_file() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qrv-fuzz-svg-" + std::to_string(::getpid()) + ".svg");
    return path;
}

struct RemovePicture {
    ~RemovePicture() {
        std::error_code ignored;
        std::filesystem::remove(picture_file(), ignored);
    }
} remove_picture;

void add_record(qrv::test::FakeDrawing& drawing, qrv::dxf::GroupList groups) {
    if (groups.empty()) return;
    const std::string& type = groups.front().value;
    if (type == "LAYER" || type == "STYLE") {
        drawing.table_record(type, std::move(groups));
    } else {
        drawing.entity(std::move(groups));
    }
}

qrv::test::FakeDrawing drawing_of(const std::vector<std::string>& lines) {
    qrv::test::FakeDrawing drawing;
    qrv::dxf::GroupList record;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::atoi(lines[i].c_str());
        if (code == 0) {
            add_record(drawing, std::move(record));
            record = {};
        } else if (record.empty()) {
            continue;  // groups before the first record
        }
        record.push_back({code, lines[i + 1]});
    }
    add_record(drawing, std::move(record));
    return drawing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qrv::test::FakeDrawing drawing = drawing_of(qrv::fuzz::lines_of({reinterpret_cast<const char*>(data), size}));
    try {
        qrv::render::write_svg(drawing, picture_file());
    } catch (const std::runtime_error&) {
        return 0;  // refused, with a message
    }
    std::ifstream in(picture_file(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        qrv::test::parse_xml(text.str());
    } catch (const qrv::test::XmlError& error) {
        std::fprintf(stderr, "svg writer: the picture is not well-formed XML: %s\n", error.what());
        std::abort();
    }
    return 0;
}
