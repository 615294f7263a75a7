#include <gtest/gtest.h>

#include "render/text_codes.h"

namespace qrv::render {
namespace {

struct CodeCase {
    const char* stored;
    const char* shown;
};

TEST(DisplayText, ResolvesTheHostsControlCodes) {
    const CodeCase cases[] = {
        {"N 45%%d30'15\"", "N 45\u00b030'15\""},
        {"45%%D", "45\u00b0"},  // codes ignore case
        {"%%c12", "\u230012"},
        {"%%p0.05", "\u00b10.05"},
        {"100%%%", "100%"},
        {"%%uunder%%u and %%Oover", "under and over"},
        {"%%176", "\u00b0"},  // by character number
        {"%%128", "\u20ac"},  // numbers read in the drawing's code page
        {"%%065%%010x", "Ax"},
        {"%%65", "%%65"},      // a number has three digits
        {"%%999", "%%999"},
        {"50%", "50%"},
        {"%%", "%%"},  // no code letter: kept as typed
        {"%%x", "%%x"},
        {"%%%%d", "%%d"},  // "%%%" is one percent sign; "%d" is no code
        {"", ""},
    };
    for (const CodeCase& c : cases) EXPECT_EQ(display_text(c.stored), c.shown) << c.stored;
}

TEST(DisplayText, GivesValidUtf8ForAnyStoredBytes) {
    const CodeCase cases[] = {
        {"\\U+00B0 and \\U+2300", "\u00b0 and \u2300"},
        {"\\U+D800", "\ufffd"},           // a lone surrogate cannot be written
        {"\\U+00G0", "\\U+00G0"},         // not an escape
        {"caf\xe9", "caf\u00e9"},         // a single-byte drawing's Latin text
        {"\x93quoted\x94", "\u201cquoted\u201d"},
        {"caf\xc3\xa9", "caf\u00e9"},     // already UTF-8
        {"\xc3(", "\u00c3("},             // a broken sequence is read byte by byte
        {"\xed\xa0\x80", "\u00ed\u00a0\u20ac"},  // encoded surrogate: not UTF-8
        {"a\tb\x01" "c\x7f", "a bc"},     // no glyphs for control characters
    };
    for (const CodeCase& c : cases) EXPECT_EQ(display_text(c.stored), c.shown) << c.stored;
}

TEST(DisplayText, CountsCharactersNotBytes) {
    EXPECT_EQ(character_count("N45\u00b030'"), 7u);
    EXPECT_EQ(character_count(""), 0u);
}

}  // namespace
}  // namespace qrv::render
