// New entities whose reals come as numbers are spelt later, in batches on
// another thread: whatever is read, changed or saved in between must be as
// if each had been spelt the moment it was made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "dxf_test_files.h"
#include "dxf/drawing.h"
#include "dxf/real_text.h"

namespace qrv {
namespace {

std::string head(const char* version) {
    return std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n") + version +
           "\n  9\n$HANDSEED\n  5\n20\n  0\nENDSEC\n";
}
const std::string kEntities = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n1F\n  8\n0\n  0\nENDSEC\n  0\nEOF\n";

// More than two batches, and a part batch at the end.
constexpr int kTexts = 20000;

// The reals of text i: awkward ones among them (long shortest forms, a
// negative zero, tiny and huge values).
double real_of(int i, int axis) {
    static const double awkward[] = {0.1, -0.0, 1e-300, 123456789.123456789, 1.0 / 3.0, -2.5e17};
    if (i % 7 == 0) return awkward[(i + axis) % 6];
    return std::ldexp(static_cast<double>(i) * 0.7071067811865476 + axis, (i % 40) - 20);
}

// Text i as views: its reals as numbers or spelt, as `numbers` says.
std::vector<dxf::GroupView> text_views(int i, bool numbers, std::deque<std::string>& keep) {
    std::vector<dxf::GroupView> views = {{0, "TEXT"}, {8, "0"}};
    for (int code : {10, 20, 30, 40, 50}) {
        const double real = real_of(i, code);
        if (numbers) {
            views.push_back({code, {}, true, true, real});
        } else {
            char text[dxf::kRealTextSize];
            keep.emplace_back(text, dxf::spell_real(real, text));
            views.push_back({code, keep.back(), true});
        }
    }
    keep.push_back("text " + std::to_string(i));
    views.push_back({1, keep.back()});
    return views;
}

// A text file of a version (R2000: subclass markers and owners; R12: none),
// or the binary sample.
struct Source {
    const char* name;
    bool binary;
    const char* version = "";
};
void PrintTo(const Source& source, std::ostream* os) { *os << source.name; }

class RealsAsNumbers : public ::testing::TestWithParam<Source> {
protected:
    std::unique_ptr<dxf::Drawing> open() {
        if (!GetParam().binary) {
            test::write_file(dir / "in.dxf", head(GetParam().version) + test::default_tables_text() + kEntities);
            return dxf::Drawing::read(dir / "in.dxf");
        }
        auto samples = test::sample_drawings();
        auto found = std::find_if(samples.begin(), samples.end(),
                                  [](const auto& p) { return p.filename() == "ixmilia_diamond-bin.dxf"; });
        if (found == samples.end()) return nullptr;
        return dxf::Drawing::read(*found);
    }
    // Makes the texts, reading, changing and erasing some on the way, as
    // the plug-in does with what it has just made.
    std::vector<std::string> make_texts(dxf::Drawing& d, bool numbers) {
        std::vector<std::string> seen;
        std::deque<std::string> keep;
        for (int i = 0; i < kTexts; ++i) {
            const dxf::RecordId id = d.append_entity_view(text_views(i, numbers, keep));
            if (i % 4999 == 3) {
                for (const dxf::Group& g : d.groups(id)) seen.push_back(std::to_string(g.code) + "=" + g.value);
            }
            if (i % 6007 == 5) {
                dxf::GroupList changed = d.groups(id);
                changed.back().value = "changed";
                d.replace_groups(id, changed);
            }
            if (i % 9001 == 8) d.erase_entity(id);
            if (keep.size() > 64) keep.clear();
        }
        return seen;
    }
    test::TempDir dir;
};

TEST_P(RealsAsNumbers, SaveAndReadAsIfSpeltAtOnce) {
    auto spelt = open();
    auto numbers = open();
    if (!spelt) GTEST_SKIP() << "no binary sample drawing";
    EXPECT_EQ(make_texts(*numbers, true), make_texts(*spelt, false));
    // Read on several threads after settling, as the closing count does.
    numbers->settle();
    EXPECT_EQ(test::saved_bytes(*numbers), test::saved_bytes(*spelt));
}

INSTANTIATE_TEST_SUITE_P(Files, RealsAsNumbers, ::testing::Values(Source{"ascii", false, "AC1015"}, Source{"r12", false, "AC1009"},
                                                          Source{"binary", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qrv
