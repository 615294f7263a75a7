// Pictures of real drawings, checked by an independent XML parser as well.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/render/support.h"

namespace qrv::test {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

// Parses the file with Python's expat-based parser; "" when it is
// well-formed, else the parser's complaint.
std::string expat_verdict(const std::filesystem::path& file) {
    // The report is named after the picture and lies beside it; it is deleted once its text is in
    // memory.
    const auto report = file.string() + ".verdict";
    // The shell sees the Python program in single quotes, so the program itself must contain none.
    // The path reaches it as sys.argv[1], and stderr, where the traceback of a parse error goes,
    // lands in the report.
    const std::string command = std::string(kPython) +
                                " -c 'import sys, xml.etree.ElementTree as ET; ET.parse(sys.argv[1])' '" +
                                file.string() + "' 2> '" + report + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(report);
    // The exit status decides: warnings on stderr from a successful run still give "".
    return status == 0 ? "" : text.str();
}

TEST(SvgWellFormed, EveryKindOfShapeAndAwkwardTextPassesAnXmlParser) {
    if (!std::filesystem::exists(kPython)) GTEST_SKIP() << "no " << kPython;
    FakeDrawing drawing;
    // The layer name holds characters that markup reserves, so it must be escaped wherever it is
    // written out.
    drawing.layer("L&<\"1\">", 30);
    drawing.entity({{0, "LINE"}, {8, "L&<\"1\">"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "5"}});
    drawing.entity({{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, "1"}, {10, "0"}, {20, "0"}, {42, "0.3"},
                    {10, "4"}, {20, "4"}});
    drawing.entity({{0, "CIRCLE"}, {8, "0"}, {10, "2"}, {20, "2"}, {40, "1"}});
    // Start and end angle are equal, the edge case of an arc's sweep.
    drawing.entity({{0, "ARC"}, {8, "0"}, {10, "2"}, {20, "2"}, {40, "2"}, {50, "10"}, {51, "10"}});
    // Besides markup characters and control codes this holds a control character, bytes that are
    // not UTF-8, "]]>", which XML forbids in character data, and U+FFFE, which XML excludes. Our
    // own reader does not look for the last two, so expat has to.
    drawing.entity({{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"},
                    {1, "<&>\"' %%d%%c%%p%%% \x01\xff\xc3 ]]> \\U+FFFE"}});
    const RenderedSvg svg = render(drawing);  // our own reader is strict too
    EXPECT_EQ(expat_verdict(svg.file), "");
}

TEST(SvgWellFormed, SampleDrawingsFromOtherProgramsGiveWellFormedPictures) {
    if (!std::filesystem::exists(kPython)) GTEST_SKIP() << "no " << kPython;
    const std::filesystem::path samples = QRV_SHARED_DIR "/dxf-samples";
    if (!std::filesystem::is_directory(samples)) GTEST_SKIP() << "no " << samples;
    // Counts the pictures checked, so that a folder whose files are all skipped cannot pass.
    int rendered = 0;
    for (const auto& entry : std::filesystem::directory_iterator(samples)) {
        const auto ext = entry.path().extension().string();
        if (ext != ".dxf" && ext != ".DXF") continue;
        std::unique_ptr<dxf::Drawing> drawing;
        try {
            // Only reading is inside the try: an exception from rendering or from parsing the
            // picture still fails the test.
            drawing = dxf::Drawing::read(entry.path());
        } catch (const std::exception&) {
            continue;  // the reader's own tests say which files it takes
        }
        SCOPED_TRACE(entry.path().filename().string());
        const RenderedSvg svg = render(*drawing, entry.path().stem().string());
        EXPECT_FALSE(svg.shapes().empty());
        EXPECT_EQ(expat_verdict(svg.file), "");
        ++rendered;
    }
    EXPECT_GT(rendered, 0);
}

}  // namespace
}  // namespace qrv::test
