// Reading a large file in parts on several threads finds the same tags and
// the same faults as reading it from start to end.
#include <gtest/gtest.h>

#include "dxf_test_files.h"
#include "dxf/drawing.h"
#include "dxf/store.h"
#include "dxf/tag_scan.h"
#include "dxf/writer.h"

namespace qrv::dxf {
namespace {

// Lines of several spellings, so that parts start at every kind of line.
std::string drawing_text(int entities, bool crlf) {
    const std::string nl = crlf ? "\r\n" : "\n";
    std::string s = "999" + nl + "made for a test" + nl;
    s += "  0" + nl + "SECTION" + nl + "  2" + nl + "HEADER" + nl + "  9" + nl + "$ACADVER" + nl + "  1" + nl +
         "AC1015" + nl + "  9" + nl + "$HANDSEED" + nl + "  5" + nl + "FFFF" + nl + "  0" + nl + "ENDSEC" + nl;
    // Codes without padding here, padded ones above and below.
    s += "0" + nl + "SECTION" + nl + "2" + nl + "ENTITIES" + nl;
    for (int i = 0; i < entities; ++i) {
        // Handles are decimal digits that DXF reads as hexadecimal. They stay distinct, and for
        // 3000 entities the last is 3099, below the FFFF given as $HANDSEED. Entities 0, 3, 6 and
        // so on are TEXT, the others LINE.
        s += "  0" + nl + (i % 3 ? "LINE" : "TEXT") + nl + "  5" + nl + std::to_string(100 + i) + nl;
        // The layer name grows by 0 to 39 letters, so records differ in length and cuts fall at
        // varying places within them.
        s += "100" + nl + "AcDbEntity" + nl + "  8" + nl + "layer " + std::string(std::size_t(i % 40), 'x') + nl;
        s += " 10" + nl + std::to_string(i) + ".5" + nl + " 20" + nl + "-1e+03" + nl + " 70" + nl + "     " +
             std::to_string(i % 7) + nl;
        // An empty value: two line ends in a row, which must not be taken for a missing line.
        if (i % 5 == 0) s += "  1" + nl + nl;
        if (i % 11 == 0) s += "1001" + nl + "APP" + nl + "1040" + nl + "2.5" + nl;
    }
    s += "  0" + nl + "ENDSEC" + nl + "  0" + nl + "EOF" + nl;
    return s;
}

// What is compared of a tag. The value is a copy, so it can outlive the reader it came from.
struct Seen {
    int code;
    std::uint64_t begin;
    long line;
    std::string value;
    bool operator==(const Seen&) const = default;
};

// The expected side: one reader goes through all the bytes, and the tags are filtered here because
// a feed working in parts hands out key tags only.
std::vector<Seen> key_tags_in_order(std::string_view bytes) {
    std::vector<Seen> out;
    TagReader reader(bytes, "t.dxf");
    RawTag tag;
    while (reader.next(tag))
        if (is_key_code(tag.code)) out.push_back({tag.code, tag.begin, tag.line, std::string(tag.value)});
    return out;
}

std::vector<Seen> key_tags_in_parts(std::string_view bytes, unsigned threads) {
    std::vector<Seen> out;
    TagFeed feed(bytes, "t.dxf", 0, threads);
    EXPECT_TRUE(feed.key_tags_only());
    // Asked before the first tag is taken; the answer must be true already, since every entity has
    // a 100 group.
    EXPECT_TRUE(feed.saw_subclass_markers());
    RawTag tag;
    while (feed.next(tag)) out.push_back({tag.code, tag.begin, tag.line, std::string(tag.value)});
    return out;
}

TEST(TagScan, PartsFindTheTagsOfOneReading) {
    for (bool crlf : {false, true}) {
        std::string text = drawing_text(500, crlf);
        auto expected = key_tags_in_order(text);
        for (unsigned threads : {2u, 3u, 7u, 64u}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, crlf " + std::to_string(crlf));
            EXPECT_EQ(key_tags_in_parts(text, threads), expected);
        }
    }
}

// The scan runs only a little ahead of the reading: read in order it gives
// the same tags, and a reading that stops early (the rest of a file after
// its EOF) may still ask about the pieces it never reached.
TEST(TagScan, PartsAheadOfTheReadingAreWaitedForAndReleased) {
    const std::string text = drawing_text(3000, false);
    const auto expected = key_tags_in_order(text);
    for (unsigned threads : {2u, 3u, 7u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        std::vector<Seen> seen;
        {
            // Lives in its own block, so it is destroyed before the next feeds start on the same
            // text.
            TagFeed feed(text, "t.dxf", 0, threads);
            RawTag tag;
            while (feed.next(tag)) seen.push_back({tag.code, tag.begin, tag.line, std::string(tag.value)});
            EXPECT_TRUE(feed.saw_subclass_markers());
        }
        EXPECT_EQ(seen, expected);
        TagFeed early(text, "t.dxf", 0, threads);
        RawTag first;
        ASSERT_TRUE(early.next(first));
        // Only one tag has been taken, so the answer depends on pieces the reading has not come
        // to.
        EXPECT_TRUE(early.saw_subclass_markers());
        // And one left after a tag goes without waiting for the rest.
        TagFeed left(text, "t.dxf", 0, threads);
        // Nothing more is asked of this feed; its destructor must cope with a scan that is still
        // under way.
        ASSERT_TRUE(left.next(first));
    }
}

TEST(TagScan, DrawingReadInPartsIsTheSame) {
    std::string text = drawing_text(2000, false);
    auto whole = load_store(text, "t.dxf");
    auto parts = load_store(text, "t.dxf", {.parallel_from = 0});
    std::string a, b;
    write_store(*whole, a);
    write_store(*parts, b);
    // Both results are held against the source text, not just against each other, so an error
    // common to both ways shows as well.
    EXPECT_TRUE(a == text);
    EXPECT_TRUE(b == text);
    EXPECT_EQ(whole->records.size(), parts->records.size());
    EXPECT_EQ(whole->seen_subclass_markers, parts->seen_subclass_markers);
    // The seed decides which handles new records get, so it must not depend on how the file was
    // read.
    EXPECT_EQ(whole->handles.seed(), parts->handles.seed());
    for (std::size_t i = 0; i < whole->records.size(); ++i) {
        ASSERT_EQ(whole->records[i].begin, parts->records[i].begin) << i;
        ASSERT_EQ(whole->records[i].handle, parts->records[i].handle) << i;
    }
}

// Gives the line of the fault, or -1 when the text loads without one.
long fault_line(const std::string& text, std::size_t parallel_from) {
    try {
        load_store(text, "t.dxf", {.parallel_from = parallel_from});
    } catch (const dxf::DxfError& e) {
        return e.line();
    }
    return -1;
}

TEST(TagScan, FaultsAreFoundAtTheSameLine) {
    std::string good = drawing_text(1000, false);
    struct Case {
        const char* name;
        std::string text;
    };
    std::string bad_real = good;
    // The + 1 steps over the line end that anchors the search. The replacement is as long as the
    // original, so nothing after it moves.
    bad_real.replace(bad_real.find("\n600.5\n") + 1, 5, "600,5");
    // Searches from the back because the header section has an ENDSEC too. The cut takes away the
    // last ENDSEC and the EOF after it.
    std::string no_endsec = good.substr(0, good.rfind("  0\nENDSEC\n"));
    std::string bad_code = good;
    // Starts at the middle of the text, so the fault lies well away from the first part.
    bad_code.replace(bad_code.find("\n 20\n", good.size() / 2) + 1, 3, " 2x");
    const Case cases[] = {{"bad real", bad_real}, {"no ENDSEC", no_endsec}, {"bad code", bad_code}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The largest threshold is never reached, so this reads in one piece; 0 below makes even a
        // small text be read in parts.
        long line = fault_line(c.text, std::size_t(-1));
        // Without this, two readings that both found no fault would agree on -1 and pass.
        EXPECT_GT(line, 0);
        EXPECT_EQ(fault_line(c.text, 0), line);
    }
}

// More parts than lines: parts are empty or a line long, and every cut of a
// small file must read (or fail) as it does in one piece.
TEST(TagScan, EveryCutOfASmallFileInManyParts) {
    const std::string text = "999\nnote\n    0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n1F\n 10\n1.5\n  0\nENDSEC\n  0\nEOF\n";
    // Turns a reading into text that can be compared: "read 1" when the bytes come back unchanged,
    // "read 0" when they do not, otherwise the error message with its line. "read 0" is no failure
    // in itself; what counts is that both ways give the same.
    auto outcome = [](const std::string& bytes, std::size_t parallel_from) {
        try {
            auto store = load_store(bytes, "t.dxf", {.parallel_from = parallel_from, .threads = 8});
            std::string out;
            write_store(*store, out);
            return "read " + std::to_string(out == bytes);
        } catch (const dxf::DxfError& e) {
            return std::string(e.what());
        }
    };
    // Goes up to the full size, so the complete file is among the cases.
    for (std::size_t cut = 1; cut <= text.size(); ++cut) {
        std::string bytes = text.substr(0, cut);
        EXPECT_EQ(outcome(bytes, 0), outcome(bytes, std::size_t(-1))) << "cut at " << cut;
    }
}

// A file large enough to be read in parts from the disk as well.
TEST(TagScan, LargeFileReadFromDiskComesBackTheSame) {
    std::string small = drawing_text(2000, false);
    // The body runs from the first entity, which is a TEXT because 0 % 3 is 0, to just before the
    // ENDSEC of the entities; the header's ENDSEC comes earlier, hence rfind.
    auto body_begin = small.find("  0\nTEXT"), body_end = small.rfind("  0\nENDSEC");
    std::string body = small.substr(body_begin, body_end - body_begin);
    std::string text = small.substr(0, body_begin);
    while (text.size() < (std::size_t(9) << 20)) text += body;
    // Whole bodies were added until the text reached 9 MiB, so the end of the section follows a
    // complete entity.
    text += small.substr(body_end);
    test::TempDir dir;
    test::write_file(dir / "large.dxf", text);
    auto d = dxf::Drawing::read(dir / "large.dxf");
    EXPECT_EQ(d->type(*d->first_entity()), "TEXT");
    // The handles 100 to 2099 repeat with each copy of the body. The last entity must still show
    // 2099, and the repeated ones must be saved as they were read.
    EXPECT_EQ(d->handle(*d->last_entity()), std::to_string(100 + 2000 - 1));
    d->save(dir / "out.dxf");
    EXPECT_TRUE(test::file_bytes(dir / "out.dxf") == text);
}

TEST(TagScan, BytesAfterEofAreKeptUnread) {
    // The zeros and the word after EOF are no group codes. A part that comes upon them ahead of
    // the reading must not turn them into a fault.
    std::string text = drawing_text(300, false) + std::string(5000, '\0') + "junk\n";
    for (std::size_t parallel_from : {std::size_t(-1), std::size_t(0)}) {
        auto store = load_store(text, "t.dxf", {.parallel_from = parallel_from});
        std::string out;
        write_store(*store, out);
        EXPECT_TRUE(out == text);
    }
}

}  // namespace
}  // namespace qrv::dxf
