#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf/tag_reader.h"

namespace {

using qrv::dxf::RawTag;
using qrv::dxf::TagReader;

struct Seen {
    int code;
    std::string value;
    std::uint64_t begin;
    std::uint64_t end;
    bool operator==(const Seen&) const = default;
};

std::string shown(const std::vector<Seen>& tags) {
    std::string text;
    for (const Seen& t : tags) text += std::to_string(t.code) + "[" + t.value + "]" + std::to_string(t.begin) + "-" + std::to_string(t.end) + " ";
    return text;
}

// A record read again without its checks gives what the checking reader
// gives, in every form of line the reader takes.
TEST(KnownTags, ReadAgainAsTheReaderReadThem) {
    const char* lead = "  0\nSECTION\n  2\nENTITIES\n";  // a record before: never at the file's start
    const char* records[] = {
        "  0\nLINE\n  8\n0\n 10\n1.5\n 20\n-2.25\n 11\n3\n 21\n4\n",
        "0\r\nTEXT\r\n1\r\nN 45%%d30'\r\n40\r\n2.5\r\n72\r\n     4\r\n",
        "  0\nTEXT\n  1\n\n  1\n  two  blanks  \n 40\n 2.5 \n",  // empty value, blanks kept, a real with blanks
        "\t0 \nPOINT\n 10 \n1e3\n1001\nQRV\n1000\nx\n",          // blanks and a tab around codes, xdata
        "  0\nEOF",                                              // the last value without its line end
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        const std::string bytes = std::string(lead) + record;
        const std::uint64_t start = std::string(lead).size();
        std::vector<Seen> checked;
        TagReader reader(bytes, "known.dxf", qrv::dxf::Encoding::Ascii, start);
        RawTag tag;
        while (reader.next(tag)) checked.push_back({tag.code, std::string(tag.value), tag.begin, tag.end});
        std::vector<Seen> known;
        qrv::dxf::for_each_known_ascii_tag(bytes, start, [&](const RawTag& t) {
            known.push_back({t.code, std::string(t.value), t.begin, t.end});
        });
        EXPECT_EQ(shown(known), shown(checked));
    }
}

}  // namespace
