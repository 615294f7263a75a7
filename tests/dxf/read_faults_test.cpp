// Files that are not readable drawings are refused with the file and the
// line of the fault.
#include <gtest/gtest.h>

#include "dxf_test_files.h"
#include "dxf/drawing.h"

namespace qrv {
namespace {

// Feeds the reader small drawings built from strings, first broken ones and then odd ones that
// must still load. Each broken case is written to a temporary file and read, and the DxfError
// caught is compared with the file, line and words its table row expects. The odd cases are loaded
// and saved again, and the bytes are compared with the input. A last test covers paths that cannot
// be read as a file at all.
struct Fault {
    const char* name;
    std::string bytes;
    long line;          // 0: binary file, the message gives the byte
    const char* words;  // part of the message
};

// Eight lines long, and kEntities is four. The line numbers in the table of faults count on both,
// so a line added here moves them.
const std::string kLine = "  0\nLINE\n  8\n0\n 10\n1.0\n 20\n2.0\n";
const std::string kEntities = "  0\nSECTION\n  2\nENTITIES\n";

std::vector<Fault> faults() {
    // The length is given because the bytes hold zeros, at which a plain literal would end. 22 +
    // 27 = 49 bytes leave code 10 at offset 47 with one byte after it, where a binary real takes
    // eight.
    std::string binary(
        "AutoCAD Binary DXF\r\n\x1a\0"
        "\0SECTION\0\2ENTITIES\0\0LINE\0\x0a\1\2",
        22 + 27);
    return {
        {"empty", "", 1, "not a DXF"},
        {"text", "Dear surveyor,\nplease find attached\n", 1, "not a DXF"},
        {"first group not 0", "  8\n0\n", 1, "not a DXF"},
        {"code is not a number", kEntities + "  0\nLINE\n  x8\n0\n", 7, "not a number: \"x8\""},
        {"code out of range", kEntities + "  0\nLINE\n99999\n0\n", 7, "out of range"},
        {"value missing at end", kEntities + "  0\nLINE\n  8\n", 7, "without its value"},
        {"real that is text", kEntities + "  0\nLINE\n 10\nabc\n", 8, "does not fit group code 10"},
        {"real with junk", kEntities + "  0\nLINE\n 10\n1.5x\n", 8, "does not fit"},
        {"integer with decimals", kEntities + "  0\nLINE\n 62\n1.5\n", 8, "does not fit group code 62"},
        {"integer too wide", kEntities + "  0\nLINE\n 70\n99999\n", 8, "does not fit group code 70"},
        {"empty real", kEntities + "  0\nLINE\n 40\n\n", 8, "does not fit"},
        {"section without ENDSEC at end", kEntities + kLine, 12, "ends inside section ENTITIES (from line 1)"},
        {"section without ENDSEC before next", kEntities + kLine + kEntities, 13, "ENTITIES (from line 1) has no ENDSEC"},
        {"section without ENDSEC before EOF", kEntities + kLine + "  0\nEOF\n", 13, "has no ENDSEC"},
        {"stray record between sections", kEntities + "  0\nENDSEC\n  0\nLINE\n", 7, "expected SECTION or EOF"},
        {"binary cut inside a real", binary, 0, "at byte 47"},
    };
}

TEST(ReadFaults, NameTheFileAndTheLine) {
    test::TempDir dir;
    for (const Fault& f : faults()) {
        SCOPED_TRACE(f.name);
        auto path = dir / "bad.dxf";
        test::write_file(path, f.bytes);
        try {
            dxf::Drawing::read(path);
            // Does not stop the loop, so the remaining cases still run.
            ADD_FAILURE() << "read without error";
        } catch (const dxf::DxfError& e) {
            std::string what = e.what();
            EXPECT_EQ(e.file(), path);
            EXPECT_EQ(e.line(), f.line) << what;
            EXPECT_NE(what.find(path.string()), std::string::npos) << what;
            EXPECT_NE(what.find(f.words), std::string::npos) << what;
            if (f.line > 0) {
                EXPECT_NE(what.find(":" + std::to_string(f.line) + ":"), std::string::npos) << what;
            }
        }
    }
}

// Odd but readable spellings, each read and written back byte for byte;
// a file without its final EOF gets it.
TEST(ReadFaults, OddSpellingsAreNoFaults) {
    // Ends inside a LINE record, so a case can add groups to that entity before it closes the
    // section.
    const std::string body = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n";
    // Starts with a line end because both cases without EOF stop in the middle of a line, after
    // ENDSEC and after 2.5.
    const std::string eof = "\n  0\nEOF\n";
    const std::pair<const char*, std::string> cases[] = {
        {"no line end at the end", body + "  0\nENDSEC\n  0\nEOF"},
        {"no EOF, no line end", body + "  0\nENDSEC"},
        {"CR LF and a last CR", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r"},
        {"bytes after EOF", body + "  0\nENDSEC\n  0\nEOF\n\0\0\x1a garbage \xff\n"},
        {"byte order mark", "\xEF\xBB\xBF" + body + "  0\nENDSEC\n  0\nEOF\n"},
        {"comment first", "999\nwritten by hand\n" + body + "  0\nENDSEC\n  0\nEOF\n"},
        {"blanks around codes and numbers",
         body + " 10 \t\n  +1.5 \n\t20\n-.5\n 70\n     1  \n 40\n1.E+3\n  0\nENDSEC\n  0\nEOF\n"},
        {"empty texts and a long one", body + "  1\n\n  3\n" + std::string(5000, 'x') + "\n  0\nENDSEC\n  0\nEOF\n"},
        {"a number at the very end", body + "  0\nENDSEC\n 40\n2.5"},
        {"padded structure words", "  0\nSECTION \n  2\nENTITIES\n  0\nLINE\n  0\n ENDSEC\n  0\nEOF  \n"},
    };
    test::TempDir dir;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        test::write_file(dir / "odd.dxf", bytes);
        try {
            auto d = dxf::Drawing::read(dir / "odd.dxf");
            const bool whole = bytes.find("EOF") != std::string::npos;
            EXPECT_TRUE(test::saved_bytes(*d) == (whole ? bytes : bytes + eof)) << test::saved_bytes(*d);
            // Adding the missing EOF must be reported by exactly one warning.
            EXPECT_EQ(d->warnings().size(), whole ? 0u : 1u);
        } catch (const dxf::DxfError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(ReadFaults, MissingFileIsADxfError) {
    test::TempDir dir;
    EXPECT_THROW(dxf::Drawing::read(dir / "absent.dxf"), dxf::DxfError);
    // A directory exists but is no file to read; it must give the same exception type as a missing
    // path.
    EXPECT_THROW(dxf::Drawing::read(dir.path()), dxf::DxfError);
}

}  // namespace
}  // namespace qrv
